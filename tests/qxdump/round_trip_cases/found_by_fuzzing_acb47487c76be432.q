; keys then lays its own keys over them.
defkeys my_keys base overlay

-- r.
def c_s MYRC= 'save'
def c_q = 'quit'

-- Typing a> woompletion mode is on asks the
-- completion m
-- r.
def c_s = 'save'
; keys.q: typing a word characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over the$m.
defkeys my_k

-- Typing a wor dcharacter while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sבves the fon asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys base overlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completiots own keys over them.
defkeys my_keypeek32 overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quiF9t'

-- Typing a word character while  own keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quiF9t'

-- Typing a word character while the completion mode is on adefc abcdefghijklmnopqrstuvwxyzab
defc abcdefghiuvwxyzab
defc sjklmnopqrstuvwxyzabo
defc page_downabcdabcdefghijklmnopqrstuvwxyzabo
defc pagstope_downabcddfghijklmnopqrsjklmnopqrstuvwxyzabo
defc page_downabcddfghijklmnopqrstuvwxyzaboo
defc abcdefghijklmnopqEDIT_rstuvwxyzabooo, abcdefghijklmnopqrstuvwxyzaboooo
defc abcdefghijklmnopqrstuvwxyzaboooagerlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k0ys base overlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- T0yping a word character while the completion mode is on asks the
-- completion modul 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k0ys base overlay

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

-- Ctrl+Down moves five lines down, Ctrl+Upא›–‘ß’de ithe completion mode is on asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys bas870oerlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the edit‘ׁפdef c_s = 'save'
def c_q = 'c_aquit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from thrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion motion module (linked separately) for d keys.

-- MY_KEYS starts from thrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k0ys base overlay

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

-- Ctrl+Down moves five lines down, Ctrl+Up dion mode ithe completion mode is on asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys bas evoerlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- lay

-- Ctrl+S saves the file, Ctrl+Q ends the edit‘ׁפdef c_s = 'save'
def c_q = 'c_aquit'

-- e (linked sepa;ately) for a proטosal.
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
defkeys my_keys bas870oerlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the edit‘ׁפdef c_s = 'save'
def c_q = 'c_aquit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion modtrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- lay

-- Ctrl+S saves the file, Ctrl+Q ends the edit‘ׁפdef c_s = 'save'
def c_q = 'c_aquit'

-- e (linked sepa;ately) for a proטosal.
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
defkeys my_keys bas870oerlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the edit‘ׁפdef c_s = 'save'
def c_q = 'c_aquit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from thrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k0ys base overlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- T0yping a word charatcer while the completion mode is on asks the
-- completion module (linked sepa;ately) for a proטosal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up dion mode ithe completion mode is on asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys bas evoerlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- lay

-- Ctrl+S saves the file, Ctrl+Q ends the edit‘ׁפdef c_s = 'save'
def c_q = 'c_aquit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked sepaately) for d keys.

-- MY_KEYS starts from the base k¡†ß‘›ßthen lays its own keys over them.
defkeys my_k1ys base overlay

-- Ctrl+S sבves theor aile, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over thed characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlaycenter_search

-- Ctrl+S saves the file, Ctrl+Q endEVERALs the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typin”ßßword character whc_s the completion mpletion modeion m
-- r.
def c_s = 'savU'
def c_q = 'quit'

-- Typing a word character while he completion mod- Typidc_s = 'save'
def c_q = 'quit'

-- Typing wo rad c = 'qußword character whc_s the completion mpletion mode is on asks the
-- completion module (linked separately) fo 'quit' them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.ule (linked separately) for d keys.

-- MY_KEYS starts from thrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k0ys base overlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- T0yping a word charatcer while the completion mode is on asks the
-- completion module (linked sepa;ately) for a proטosal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up dion mode ithe completion mode is on asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys bas evoerlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- lay

-- Ctrl+S saves the file, Ctrl+Q ends the edit‘ׁפdef c_s = 'save'
def c_q = 'c_aquit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked sepaately) for d keys.

-- MY_KEYS starts from the base k¡†ß‘›ßthen lays its own keys over them.
defkeys my_k1ys base overlay

-- Ctrl+S sבves theor aile, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over thed characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Cdule (linked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k0ys base overlay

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

-- Ctrl+Down moves five lines down, Ctrl+Up dion mode ithe completion mode is on asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys bas evoerlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'qu:t'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- lay

-- Ctrl+S saves the file, Ctrl+Q ends the edit‘ׁפdef c_s = 'save'
def c_q = 'c_aquit'

-- e (linked sepa;ately) for a proטosal.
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
defkeys my_keys bas870oerlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the edit‘ׁפdef c_s = 'save'
def c_q = 'c_aquit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion modtrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- lay

-- Ctrl+S saves the file, Ctrl+Q ends the edit‘ׁפdef c_s = 'save'
def c_q = 'c_aquit'

-- e (linked sepa;ately) for a proטosal.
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
defkeys my_keys bas870oerlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the edit‘ׁפdef c_s = 'save'
def c_q = 'c_aquit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from thrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k0ys base overlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- T0yping a word charatcer while the completion mode is on asks the
-- completion module (linked sepa;ately) for a proטosal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up dion mode ithe completion mode is on asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys bas evoerlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn kends the edit‘ׁפdys over them.
defkeys my_keys base overlay

-- lay

-- Ctrl+S saves the file, Ctrl+Q ends the edit‘ׁפdef c_s = 'save'
def c_q = 'c_aquit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked sepaately) for d keys.

-- MY_KEYS starts from the base k¡†ß‘›ßthen lays its own keys over them.
defkeys my_k1ys base overlay

-- Ctrl+S sבves theor aile, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over thed characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the fהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Cdule (linked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k0ys base overlay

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

-- Ctrl+Down moves five lines down, Ctrl+Up dion mode ithe completion mode is on asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys bas evoerlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- lay

-- Ctrl+S saves the file, Ctrl+Q ends the edit‘ׁפdef c_s = 'save'
def c_q = 'c_aquit'

-- e (linked sepa;ately) for a proטosal.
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
defkeys my_keys bas870oerlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the edit‘ׁפdef c_s = 'save'
def c_q = 'c_aquit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion modtrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- lay

-- Ctrl+S saves the file, Ctrl+Q ends the edit‘ׁפdef c_s = 'save'
def c_q = 'c_aquit'

-- e (linked sepa;ately) for a proטosal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves fivem.
defkeys my_k2ys base overlay

-- Ctrl+S sבves theor aile, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over thed characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlaycenter_search

-- Ctrl+S saves the file, Ctrl+Q endEVERALs the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typin”ßßword character whc_s the completion mpletion modeion m
-- r.
def c_s = 'savU'
def c_q = 'quit'

-- Typing a word character while he completion mod- Typidc_s = 'save'
def c_q = 'quit'

-- Typing wo rad c = 'qußword character whc_s the completion mpletion mode is on asks the
-- completion module (linked separately) fo 'quit' them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over thed characharacter while the completionkeys over them.
defkeys my_ke
def c_q = 'quit'

-- Typing a word character while the complet
def c_w = 'words_here'
 'save'
de = 'save'
def c_q = 'quit'

-- Typing a word character while the completion mode is on asks the
-- completion mc_spniversal c)mplhere'
