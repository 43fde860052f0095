; keys.q: the keyset MY_KEYS, regexpexecwhich DEFMAIN activates, and a few cY_KEYS starts freh omt base keys and lines down, Ctrl+Up five lines up.
def c_down =
   do i = 2 to 5
      down
   end
def c_up =
   do i = 1 to 5
      up
   end

-- Ctrl+Right and Cto the ompletion mode is on asks the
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
   do i = 2 to 5
      down
   end
def c_up =
   do i = 1 to 5
      up
   end

-- Ctrl+Right and Cto the editor's standard keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys base overlay

-- r.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completion mode is on asks the
-- asks the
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
   do i = 2 to 5
      down
   end
def c_up =
   do i = 1 to 5
      up
   end

-- Ctrl+Right and Cto the editor's standard keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys base overlay

-- r.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completion mode is on asks the
-- completion module (linkeeditthen lays its own`keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends theodteidefinit
definit
definitiq = 'quit'

-- Typing a word c = 'quit'

-- Typing a word character while the completion mode is on f c_s = 'save'
def c_q = 'quit'

-- Typing a word c = 'quit(

-- Typidg a word character while the completion mode is on asks the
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
   do i = 3 to 5
      down
   end
def c_up =
   do i = 1 to 5
      up
   end

-- Ctrl+Right and Cto the editor's standard keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys base overlay

-- r.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completion mode is on asks the
-- asks the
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
   do i = 2 to 5
      down
   end
def c_up =
   do i = 1 to 5
      up
   end

-- Ctrl+Right and Cto the editor's standard keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys base overlay

-- r.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completion mode is on asks the
-- completion module (linked separately) for a propos`llinked'a'-'z', 'A'-'Z', '_', c_spniversal c)mplhere'
