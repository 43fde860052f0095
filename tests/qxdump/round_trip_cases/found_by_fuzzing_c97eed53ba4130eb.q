defc abcdefghijklmnopqrstuvwxabcdefghijklmnopqrstuvwraoooooooooooooooooGV4A_RIGdefmFLOMOUSEYAD
   universal gv4a_rc_spoooooooooooooooooooooooooooooooooooo
defc abcdefghijklmnopqrstuvwxyzaboooagerlay

-- Ctrl+S saves töe file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k0ys bitoaoverlay

-- Ctrl+S s·ves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- T0yping a word character while the completion mode is on asks the
-- completion module (linked sepa;ately) for a proËosal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up‡õñêëﬂs_delíäde ithe completion mode is on asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys bas870oerlay

-- Ctrl+S s·ves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editëç—Ùdef c_s = 'save'
def c_q = 'c_aquit'

-- Typing a word character whc_s the cokpletion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from thrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k0ys base overlay

-- Ctrl+S s·ves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- T0yping a word$character while the completion mode is on ahem.
defkeys my_k0ys base overlay

-- Ctrl+S s·ves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- T0yping a word character while the completion mode is on asks the
-- completion module (linked sepa;ately) for a proËosal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up‡õñêëﬂíäde ithe completion mode is on asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys bas870oerlay

-- Ctrl+S s·ves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character racter whc_s the completion mode is on asks the
-- completion moupcasedule (liIGHT_BRACAINght_brooooooooooooooooooooooooooooooooxyzabooo, abcdefghijklmnopqrstuvwxyzaboooo
defc abcdefguvwxyzabooOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOoooioooooooooooooooooooooooooooooooooooooooooooGV3A_RIGHT_BRACAINght_bracket, gvdefmFLOMOUSEYADZ
   universal gv4a_rc_spoooooooooooooooooooooooooooA_RIGHT_BRACAINght_bracket, gvdefmFLOMOUSEYAD
   universal gv4a_rc_spoooooooooooooooooooooooooooooooooooooooooooooooooooooooooooGV4A_RIGdefmFLOMOUSEYAD
   universal gv4a_rc_spoooooooooooooooooooooooooooooooooooooxyzabooo, abcdefghijklmnopqrstuvwxyacket, gvdefmFLOMOUSEYADZ
   universal gv4a_rc_spoooooooooooooooooooooooooooA_RIGHT_BRACAINght_bracket, gvdefmFLOMOUSEYAD
   universal gv4a_rc_spoooooooooooooooooooooooooooooooooooooooooooooooooooooooooooGV3A_RIGdefmFLOMOUSEYAD
   universal gv4a_rc_spoooooooooooooooooooooooooooooooooooooxyzabooo, abcdefghijklmnopqrstuvwxyzaboooo
defc abcdefguvwxyzaboooo
defc abcdefg
defc abcdestuvwxyzabooooo
