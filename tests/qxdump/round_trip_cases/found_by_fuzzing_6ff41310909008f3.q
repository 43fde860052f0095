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

-- Typing a wor dcharacter while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over thed characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends thver them.
defkeys my_keys base overlay

-- Ctrl+S save4er while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5on asks the
-- completion m
-- r.
def c_s = 'save'
; keys.q: typing a word characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over thed characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends thver them.
defkeys my_keys base overlay

-- Ctrl+S save4er while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over thed characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whi  mode is ol asks tmy_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over thed characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends thver them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over thed characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over them.
defkeys my_keys base overlaycenter_search

-- Ctrl+S saves the file, Ctrl+Q endEVERALs the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typin”ßžßword character whc_s the completion mpletion mode is on asks the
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

-- Typing wo rad c = 'quit(

-- Typidg a word character while the completion mode is on a>>= the
-- completion m
-- r.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whilm.
defkeys my_keys base overlaycenter_search

-- Ctrl+S saves the file, Ctrl+Q endEVERALs the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typin”ßžßword character whc_s the completion mpletion mode is on asks the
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

-- Typing a word character while he completioe editor.
def c_s = 'save'
def c_q = 'qËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËuit'

-- Typinf c_q = 'le the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over them.
defkeys my_keys base overlaycenter_search

-- Ctrl+S saves the file, Ctrl+Q endEVERALs the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typin”ßžßword character whc_s the completion mpletion mode is on asks the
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

-- Typing wo rad c = 'quit(

-- Typidg a word character while the completion mode is on a>>= the
-- completion m
-- r.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whilm.
defkeys my_keys base overlaycenter_search

-- Ctrl+S saves the file, Ctrl+Q endEVERALs the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typin”ßžctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over thed characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whi  mode is ol asks tmy_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over thed characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends thver them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over thed characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.St5ctypeIcE
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks tmy_keys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over them.
defkeys my_keys base overlaycenter_search

-- Ctrl+S saves the file, Ctrl+Q endEVERALs the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typin”ßžßword character whc_s the completion mpletion mode is on asks the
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

-- Typing wo rad c = 'quit(

-- Typidg a word character while the completion mode is on a>>= the
-- completion m
-- r.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whilm.
defkeys my_keys base overlaycenter_search

-- Ctrl+S saves the file, Ctrl+Q endEVERALs the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typin”ßžßword character whc_s the completion mpletion mode is on asks the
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

-- Typing a word character while he completioe editor.
def c_s = 'save'
def c_q = 'qËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËuit'

-- Typinf c_q = 'le the completn keysääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääääää over them.
defkeys my_keys base overlaycenter_search

-- Ctrl+S saves the file, Ctrl+Q endEVERALs the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typin”ßžßword character whc_s the completion mpletion mode is on asks the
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

-- Typing wo rad c = 'quit(

-- Typidg a word character while the completion mode is on a>>= the
-- completion m
-- r.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whilm.
defkeys my_keys base overlaycenter_search

-- Ctrl+S saves the file, Ctrl+Q endEVERALs the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typin”ßžßword character whc_s the completion mpletion mode is on asks the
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

-- Typing a word character while he completioe editor.
def c_s = 'save'
def c_q = 'qËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËËuit'

-- Typinf c_q = 'quit'

-- Typing wo rad c = 'quit(

-- Typidg a word character while the completion mode is on a>>= the
-- completion m
-- r.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completion mode is on asks the
-- completion mc_spniversal c)mplhere'
