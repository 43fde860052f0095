defc abcdefghijklmnopsrtuqvwxabcdefghijklmnopqrstuvwraoooooooooooooooooGV4A_RIGdefmFLOMOUSEYAD
   universal gv4a_rc_spoooooooooooooooooooooooooooooooooooo
defc abcdefghijklmnopqrstuvwxyzaboooagerlay

-- Ctrl+S saves te file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (תתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתתlinked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k0ys bitoaoverlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- T0yping a word character while the completion mode is on asks the
-- completion module (linked sepa;ately) for a proטosal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moa word characti_keit_keys clearys clear
defkeys ediQitdefkeys edit_keit_keys cle5rys clear
defkeys rightedi_keitQQQQQQQQQQQQQQQQQQQQs edfkeys eQQQQPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eextieit_keys clearys clear
defkeys ediQQQQQQQQQQQQXQQQQQQQQQQQQQQQQQQQleaveQQQs editdefkeys edipgdnit_keys ceree_nastrch
defkeys edi_keitQQQQQQQQQQQs edfkeys eQQQQPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keishleys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQs editdefkeys edit_keit_keys clearys clear
defkeys edi_keit_keys clearys clear
defkeys ediQitdefkeys edit_keit_keys cldefkeys ediQQQQQQQQQQQQQUQQQQQQQQQQQQQQQQQQQQQQs edfkeys eQQQQPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteitsel ky_cearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQs editdefkeys edit_keit_keys clearys clear
defkeys edi_keit_keys clearys clear
defkeys ediQitdefkeys edit_keit_keys cle5rys clear
defkeys rightedi_keitQQQQQQQQQQQQQQQQQQQQs edfkeys eQQQQPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eextieit_keys clearys clear
defkeys ediQQQQQQQQQQQQXQQQQQQQQQQQQQQQQQQQleaveQeys
defkeys first_keys
def c_q = 'quit'
defkeys second_keys
defkeys third_keys
defkeys first_keys
defkeys seQQs editdefkeys edipgdnit_keys clearys clear
defkeys edi_keit_keys clearys clear
defkeys ediQitdefkeys edit_keit_keys clearys clear
defkeys edietk__ikeysit_keys clearys clear
defkeys ediQQQQQQQys rightedi_keitQQQQQQQQQQQQQQQQQQQQs edfkeys eQQQQPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eextieit_keys clearys clear
defkeys ediQQQQQQQQQQQQXQQQQQQQQQQQQQQQQQQQleaveQeys
defkeys fif2t_keys
def c_q = 'quit'
defkeys second_keys
defkeys third_keys
defkeys first_keys
defkeys seQQs editdefkeys edipgdnidt_keys clearys clear
defkeys edi_keit_keys clearys clear
defkeys ediQitdefkeys edit_keit_keys clearys clear
defkeys edietk__ikeysit_keys clearys clear
defkeys ediQQQQQQQQQQQQQQQQQQQ edi_keit_keys cleeys ediQQQQQQQQQQQQQUQQQQQQQQQQQQQQQQQQQQQQs edfkeys eQQQQPs clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQs editdefkeys edit_keit_keys clearys clear
defkeys edi_keit_keys clearys clear
defkeys ediQitdefkeys edit_keit_keys cldefkeys ediQQQQQQQQQQQQQUQQQQQQQQQQQQQQQQQQQQQQs edfkeys eQQQQPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQs editdefkeys edit_keit_keys clearys clear
defkeys edi_keit_keys clearys clear
defkeys ediQitdefkeys edit_keit_keys cle5rys clear
defkeys rightedi_keitQQQQQQQQQQQQQQQQQQQQs edfkeys eQQQQPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eextieit_keys clearys clear
defkeys ediQQQQQQQQQQQQXQQQQQQQQQQQQQQQQQQQleaveQeys
defkeys first_keys
def c_q = 'quit'
defkeys second_keys
defkeys third_keys
defkeys first_keys
defkeys seQQs editdefkeys edipgdnit_keys clearys clear
defkeys edi_keit_keys clearys clear
defkeys ediQitdefkeys edit_keit_keys clearys clear
defkeys edietk__ikeysit_keys clearys clear
defkeys ediQQQQQQQys rightedi_keitQQQQQQQQQQQQQQQQQQQQs edfkeys eQQQQPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eextieit_keys clearys clear
defkeys ediQQQQQQQQQQQQXQQQQQQQQQQQQQQQQQQQleaveQeys
defkeys first_keys
def c_q = 'quit'
defkeys second_keys
defkeys third_keQQQQQQQQQQQQs edfkeys eQQQQPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eextieit_keys clearys clear
defkeys edQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQs editdefkeys edit_keit_keys clearys clear
defkeys edi_keit_keys clearys clear
defkeys ediQitdefkeys edit_keit_keys cle6rys clear
defkeys rightes clear
defkeys edi_keit_keys clearys clear
defkeys ediQitdefkeys edit_keit_keys cle5rys clear
defkeys rightedi_keitQQQQQQQQQQQQQQQQQQQQs edfkeys eQQQQPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eextieit_keys clearys clear
defkeys ediQQQQQQQQQQQQXQQQQQQQQQQQQQQQQQQQleaveQQQs editdefkeys edipgdnit_keys clearys clear
defkeys edi_keit_keys cle
defkeys eextieit_keys clearys clear
defkeys ediQQQQQQQQQQQQXQQQQQQQQQQQQQQQQQQQleaveQQQs editder whc_s the cokpletion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from thrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k1ys base overlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- T0yping a word$character while the completion mode is on ahem.
defkeys my_k0ys base overlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- T0yping a word character while the completion mode is on asks the
-- c™’“‹–n module (linked sepa;ately) for a proטosal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Upא›–‘ß’de ithe completion mode is on asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_eeys bas870oerlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

defmain
  universal *
  sayerror 'hello'
  x = 1
etion mode is on asks the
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
