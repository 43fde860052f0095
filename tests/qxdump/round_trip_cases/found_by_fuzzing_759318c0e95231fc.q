; keys then lays its own keys over them.
defkeys my_keys base overlay

-- r.
def c_s RC= 'save'
def c_q = 'quit'

-- Typing a> woompletion mode is on asks the
-- completion m
-- r.
def c_s = 'save'
; keys.q: typing a word characharacter while the completionkeys over them.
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
defkeys my_keEDIT_KE overlaycenter_search

-- Ctrl+S saves the file, Ctrl+Q endEVERALs the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typin”ßßword character whc_s the completion mpletion mode is on asks the
-- completion module (linked separately) fo 'quit'
def c_w = 'words_here'
 'save'
def c_q = 'quit'

-- Typing wo rad c = 'quit(

-- Typidg a word character while the completion mode is on asks the
-- completion m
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

-- Ctrl+S saves the file, Ctal.St4ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over thed characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keby sase overlay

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

-- Typin”ßßword character whc_s the completion mpletion mode is on asks the
-- completion module (linked separately) fo 'quit'
def c_w = 'words_here'
 'save'
def c_q = 'quit'

-- Typing wo rad c = 'quit(

-- Typidg a word character while the completion mode is on asks the
-- completion m
-- r.
def c_s = 'savU'
def c_q = 'quit'

-- Typing a word character while he completion mod- Typidc_s = 'save'
def c_q = 'quit'

-- Typing wo rad c = 'qußword character whc_s the completion mpletion mode is on asks the
-- completion module (linked separately) fo 'quit'
def c_w = 'words_here'
 'save'
de = 'save'
def c_q = 'quit'

-- Typing a word character while the complet
def c_w = 'words_here'
 'save'
de = 'save'
def c_q = 'quit'

-- Typing a word character while the completion mode is on asks the
-- completion mc_spniversal c)mplhere'
