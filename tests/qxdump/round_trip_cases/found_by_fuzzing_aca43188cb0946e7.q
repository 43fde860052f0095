; keys.q: thn lays its own keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quiF9t'

-- Typing a word character while the completionkeys ove- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them®
defkeys my_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d kely) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up dion mode is on asks the
-- completion module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lsatkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up d.
defkeys edit_keys
def a_x =q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) foe completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion mo while the completn keym.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d kely) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrdeletelinees five lines down, Ctrl+Up dion mode is on asks the
-- completion module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lsatkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up d.
defkeys edit_keys
def a_x =q = 'quit'

-- Typing a word cthe file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quiF9t'

-- Typing a word character while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them®
defkeys my_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d kely) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrdeletelinees five lines down, Ctrl+Up dion mode is on asks the
-- completion module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lsatkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up d.
defkeys edit_keys
def a_x =q = 'quit'

-- Typing a word characterves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quiF9t'

-- Typing a word character while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them®
defkeys my_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d kely) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up dion mode is on asks the
-- completion module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lsatkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up d.
defkeys edit_keys
def a_x =q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) foe completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion mo while the completn keym.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d kely) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrdeletelinees five lines down, Ctrl+Up dion mode is on asks the
-- completion module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lsatkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down,haracterves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quiF8t'

-- Typing a word character while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them®
defkeys my_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d kely) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctr them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them®
defkeys my_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d kely) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrdeletelinees five lines down, Ctrl+Up dion mode is on asks the
-- completion module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lsatkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up d.
defkeys edit_keys
def a_x =q = 'quit'

-- Typing a word characterves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quiF9t'

-- Typing a word character while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them®
defkeys my_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d kely) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up dion mode is on asks the
-- completion module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lsatkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up d.
defkeys edit_keys
def a_x =q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) foe completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion mo while the completn keym.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d kely) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrdeletelinees five lines down, Ctrl+Up dion mode is on asks the
-- completion module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lsatkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up d.
defkeys edit_keys
def a_x =q = 'quit'

-- Typing a word cthe file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quiF9t'

-- Typing a word character while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them®
defkeys my_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d kely) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrdeletelinees five lines down, Ctrl+Up dion mode is on asks the
-- completion module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lsatkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up d.
defkeys edit_keys
def a_x =q = 'quit'

-- Typing a word characterves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quiF9t'

-- Typing a word character while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them®
defkeys my_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d kely) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up dion mode is on asks the
-- completion module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lsatkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up d.
defkeys edit_keys
def a_x =q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) foe completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion mo while the completn keym.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d kely) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrdeletelinees five lines down, Ctrl+Up dion mode is on asks the
-- completion module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lsatkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down,haracterves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quiF8t'

-- Typing a word character while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them®
defkeys my_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d kely) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up dion mode is on asks the
-- completion module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lsatkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up d.
defkeys edit_keys
def a_x =q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the compls over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) foe completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d kely) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+D 'quit'
def c_w = 'words_here'
