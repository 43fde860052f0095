defc abcdefghijklmnopqrstuvwxabcdefghijqrstuvwxyzaboooo
defc abcdefguvwxyzabooOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO4444444444444444444444444444444444444444444444444444444444444444444OOoooooooooooooooooooooooooooooooooooooooooooooooGV3A_RIGHT_BRACAINght_brooooooooooooooooooooooooooooooooxyzabooo, abcdefghijklmnopqrstuvwxyzaboooo
defc abcdefguvwxyzabooOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOoooooooooooooooooooooooooooooooooooooooooooooooGV3A_RIGHT_BRACAINght_bracket, gvdefmFLOMOUSEYADZ
   universal gv4a_rc_spoooooooooooooooooooooooooooA_RIGHT_BRACAINght_bracket, gvdefmFLOMOUSAEYD
   universal gv4a_rc_spoooooooooooooooooooooooooooooooooooooooooooooooooooooooooooGV4A_RIGdefmFLOMOUSEYAD
   universal gv4a_rc_spoooooooooooooooooooooooooooooooooooooxyzabooo, abcdefghijklmnopqrstuvwxyackeoooooooooA_REEEIGHT_BRACAINght_brasket, gvdefmFLOMOUSEYAD
   universal gv4a_rc_spoooooooooooooooooooooooooooooooooooooooooooooooooooooooooooGV4A_RIGdefmFLOMOUSEYAD
   universal gv4a_rc_spoooooooooooooooooooovdefmFLOMOUS4wvcentersearchelbbbbbbbbbbbREbbbbbbbbbbbbbbbbbfgh--jkl,nops_f3qr0, gv5xzu4wv26low17cas
defc bbbbbbbbbbbbblexambbbbbbbbbbbxzu4wv26low17caseubbbbbbbbbAbbREbb8zjklmnopqr5, gv5xzu4wv26lcase82ubbbbbbbV4A_RIGHc_nT_BRACAINght_bracket, gvdefmFLOMOUS4wv26lrw17cas_delbbbbbbbbbbbREbbbbbbbbbbbbbbbbbfghizjkl,nops_f3qr0, gv5xzu4wv26 'save'
def c_q = 'quiF9t'

-- Typing a word character while the completion mode is on asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typyng a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k0ys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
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
defkeys  mode is on asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the edit/r.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn ksubstrer them.
defkeys my_kpeek32se overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from tje base keys and then lays its own keys over them.
defkeys my_k0ys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editoŽÑõ›š™ß“_s = 'save'
def c_q = 'quit'

-- Typing a woarately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k0ys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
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
defkeys  mode is on asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the edit/r.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while tsave'
def c_q = 'quit'

-- Typing a word character whrd character while the complmtion mode is on asks the
-- completion module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_comc_dpletion()
   endif

-- Ctbackwardrl+Down moves five lines down, Ctrl+Up dion mode is on low17cas
defc bbbbbbbbbbbbbs_f10bbbbbbbbba_hbbbbbbibbbb?bfghooooooooooooooo
pa(,ooa3)DEFLOAD
   universal gv4a_rc_spooinsertstroooooooooosto0oooooooooooooooGV4A_RIGHT_ooooooooooooGV4A_RIGHT_BRACAINght_bracket, gvdefmFLOMOUS4wv26loooooooooooooooooxyzabooo, abcdefghijklmnopqrstuvwxyzaboooo
defc abcdefguvwxyzaboooo
defc abcdefghijklmnopqr??????????????????????????????????????????????????????????????????????????????????????????????????????????????????????stuvwxyzabooooo
