; keys.q: the keyset MY_KEYS, which DEFMAIN activates, and a few changes
; to the editor's standard keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completion mode is on asks the
-- completion module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up five lines up.
def c_down =
   do i = 1 to 5
      down
   end
def c_up =
   do i = 1 to 5
      up
   end

-- Ctrl+Right and Ctrl+Left go to the next and the previous word.
def c_right =
   getline line
   col = next_word_start(line, .col + 1)
   if col = 0 then
      end_line
   else
      .col = col
   endif
def c_left =
   getline line
   col = .col - 1
   while col > 1 do
      if is_word_char(substr(line, col, 1)) then
         if not is_word_char(substr(line, col - 1, 1)) then
            leave
         endif
      endif
      col = col - 1
   endwhile
   .col = col

-- Alt+D deletes the current line and remembers it for Alt+U.
def a_d =
   universal deleted_line
   getline deleted_line
   deleteline
def a_u =
   universal deleted_line
   insertline deleted_line, .line
   up

-- Tab and Shift+Tab move by the tab width. TAB is a key in the key list;
-- at the start of a statement, as UP and DOWN above, it is the statement.
def tab =
   .col = .col + TAB_WIDTH - (.col - 1) // TAB_WIDTH
def s_tab =
   if .col > TAB_WIDTH then
      .col = .col - TAB_WIDTH
   else
      begin_line
   endif

-- F2 saves, F3 quits, F4 saves and quits: a list of keys, one body.
def f2 = 'save'
def f3 = 'quit'
def f4 =
   'save'
   'quit'

-- Alt+C switches the completion mode.
def a_c =
   universal complete_mode
   complete_mode = not complete_mode
   if complete_mode then
      sayerror 'Completion on'
   else
      sayerror 'Completion off'
   endif

-- F12 shows the status, with the same text as the command "status".
def f12 =
   include 'status_line.q'
   sayerror status

-- The editor's own keys get two more: the standard keyset is opened again,
-- starting from the keys it had.
defkeys edit_keys
def a_x = 'quit'
def c_w = 'words_here'
