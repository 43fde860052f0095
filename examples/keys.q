; A keyset of its own with key definitions, and the module's entry points.
;
; Compile with   qtav keys.q
include 'common.q'

-- Runs once when the module is linked into the editor.
definit
   universal last_search
   last_search = ''
   keys my_keys

-- A keyset that starts from the editor's standard keys (NEW would start
-- empty) and changes a few of them.
defkeys my_keys

-- Alt+X ends the editor after asking nothing.
def a_x = 'quit'

-- Ctrl+D deletes the current line; Ctrl+Y too.
def c_d, c_y = deleteline

-- The cursor keys with Ctrl move five lines or columns at a time.
def c_up =
   do i = 1 to 5
      up
   end
def c_down =
   do i = 1 to 5
      down
   end

-- Tab moves to the next word instead of the next tab stop.
def tab =
   getline line
   col = .col
   loop
      col = col + 1
      if col > length(line) then
         end_line
         leave
      endif
      if not is_word_char(substr(line, col - 1, 1)) & is_word_char(substr(line, col, 1)) then
         .col = col
         leave
      endif
   endloop

-- Every lower-case letter typed goes in upper case while caps_mode is on.
def 'a'-'z' =
   universal caps_mode
   k = lastkey()
   if caps_mode = 1 then
      keyin upcase(k)
   else
      keyin k
   endif

-- F9 switches caps_mode.
def f9 =
   universal caps_mode
   if caps_mode = 1 then
      caps_mode = 0
      sayerror 'Capitals off'
   else
      caps_mode = 1
      sayerror 'Capitals on'
   endif

-- F11 repeats the last search, remembered in a universal variable.
def f11 =
   universal last_search
   if last_search = '' then
      sayerror 'No search yet'
   else
      'locate' last_search
   endif

-- The command "search text" searches and remembers the text.
defc search
   universal last_search
   last_search = arg(1)
   'locate' last_search

-- Runs when the editor loads a file into this keyset's window.
defload
   .margins = '1 254 1'
