; the ';' is the first byte: the whole line is a comment
defc Hello = sayerror 'it''s' /* outer /* inner */ still outer */
def c_x = down  -- C_X is a key name, DOWN here a procedure
  x = length(\65\66) ; y = 0x1F + 1.5E-3 and Display
compile if $DEBUG
compiler_msg debug build
compile endif
#define LIMIT 10
 ; after a blank the ';' ends a statement
  if x then endif
  z = 'not closed
