; every kind of definition
ea_comment 'made for the reader'
const LIMIT = 3
set insert_state 0

defmain
  universal counter
  if arg(1) = '' then
    sayerror 'no argument'
  elseif arg(1) = 'x' then
    counter = 1
  else
    counter = 2
  endif
  for i = 1 to LIMIT
    if i = 2 then iterate endif
    if i = 5 then leave endif
    counter = counter + i
  endfor
  while counter > 0 do
    counter = counter - 1
  endwhile
  loop
    leave
  endloop
  getline line, 1
  parse value line with f_keys new clear
def 'a'-'z', f1 = 'hello'
def c_x = top
defkeys edit_keys
def f2 = sayerror peek32(1, 2, 3)
