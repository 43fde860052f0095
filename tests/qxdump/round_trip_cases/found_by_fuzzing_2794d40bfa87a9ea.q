; keys.q: the keyset MY_KEYS, regexpexecwhich pgupys its own`keys over them.
defkeys my_keys Gbase overlay

-- Ctrl+S saves the file, 9trl+Q en_KEYS,markline regexpexecwhich pgupys its own`keys over them.
defkeys my_keys Gbase overlay

-- Ctrl+S saves t iehfle, Ctrl+Q endss my_keys Gbase overlay

-- Ctrl+S saves the file, Ctrl+Q ends theodteidefinit
definit
definit
iq = 'quit'

-- Typing a word c = 'quit'

-- Typing a word character while the  Typing a screenheightword c = 'quodule (linkeeditthepgupys its EYS, regexpexecwhiyset MY_KEYS, regexpexecwhich pgupys its own`keys over them.
defkeys my_keys Gbase overlay

-- Ctrl+S saves the file, Ctrl+Q en_KEYS,markline regexpexecwhich pgupys its own`keys over them.
defkeys meysyk_ Gbase overlay

-- Ctpl+S saves the file, Ctrl+Q endss my_keys Gbase overlac_sy

-- Ctrl+S saves the file, Ctrl+Q ends theodteidefinit
definit
definit
iq = 'quit'

-- Typing a word c = 'quit'

-- Typing a word character while the  Typing a screenheightword c = 'quodule (linkeeditthepgupys its EYS, regexpexecwhich DEFMAIN activates, and  theodteidefinit
definit
definit
iq = 'quit'

-- Typing
defkeys my_keys base overlay

-- Ctrl+S savdss my_keys Gbase overlay

-- Ctrl+S sav MY_KEYS starts from the base keys and then lays its own keys over them®
defkeys my_keys base overlay

-- Ctrl+S sבves c_f11the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a wor dcharacter while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keyA base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS sys base overlay

-- Ctrl+S saves the file, Ctal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal cMPplet
defkeys  mode is ol asks the
-- completion module (l.q: thn lays its own keys over them.
defkeys my_keys base overlay

-- Cping a word character while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them®
defkeys my_keys base overlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mpletion mode inked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them®
defkeys my_keys base overlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mpletion mode is on asc_f9he
-- completion module (linked separately) fo 'quit'
def c_w = 'words_here'
 'save'
def c_q = 'quit'

-- Typing wo rad c = 'quit(

-- Typid
-- MY_KEYS starts from the base keys and then lays its own keys over them®
defkeys my_keys base overlay

-- Ctrl+S sבves the file, Ctrl+Q ends the ediyor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the edforeveref c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mpletion mode is on asks the
-- completion module (linked separately) fo 'quit'
def c_w = 'words_here'
 'save'
def c_q = 'quit'

-- Typing wo rad c = 'quit(

-- Typidg a word character while the completion mode is on asks the
-- completion m
-- r.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completion mode is on asks the
-- completiaves the file, Ctal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks the
-- completion module (linked separately) for ddef f3 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them®
defkeys my_keys base overlay

-- Ctrl+S sבves c_f11the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a wor dcharacter whem®
defkeys my_keys base overlay

-- Ctrl+S sבves c_f11the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a wor dcharacter while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts frlm the base keys and then lays its own keys over them®
defkeys my_keys base overlay

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mpletion mode is on asks the
-- completion module (linked separately) fo 'quit'
def c_w = 'words_here'
 'save'
def c_q = 'quit'

-- Typing wo rad c = 'quit(

-- Typidg a word character while the completion mode is on asks the
-- completion m
-- r.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completion mode is on asks the
-- completion mc_spnivActer while the compleÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿtion-- Typing wo rad c = 'quit(

-- Typidg a word character while the completion mode is on asks the
-- completion m
-- r.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completion mo mode is on asks the
-- completion modem.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mpletion mode is on asks the
-- completion module (linked separatel_q = 'quit'

-- Type overlaefinit
definit
iq = 'quit'

-- Typing a word c = 'quis_f7t'

-- Typing a ing a word character while the completion mode is on f c_s = 'save'
def c_q = 'quit'

-- Typing a word c = 'quit(

-- Typidg a word charts from the base keys and then es the file, Ctrl+Qwn`keys over them.
defkeys my_keys Gbase overlay

-- Ctrl+S saves the file, 9trl+Q en_KEYS,markline regexpexecwhich pgupys its own`keys over them.
defkeys my_keys Gbase overlay

-- Ctrl+S saves the file, Ctrl+Q endss my_keys Gbase overlay

-- Ctrl+S saves the file, Ctrl+Q ends theodteidefinit
definit
definit
iq = 'quit'

-- Typing a word c = 'quit'

-- Typing a word character while the  Typing a screenheightword c = 'quodule (linkeeditthepgupys its EYS, regexpexecwhiyset MY_KEYS, regexpexecwhich pgupys its own`keys over them.
defkeys my_keys Gbase overlay

-- Ctrl+S saves the file, Ctrl+Q en_KEYS,markline regexpexecwhich pgupys its own`keys over them.
defkeys meysyk_ Gbase overlay

-- Ctpl+S saves the file, Ctrl+Q endss my_keys Gbase overlac_sy

-- Ctrl+S saves the file, Ctrl+Q ends theodteidefinit
definit
definit
iq = 'quit'

-- Typing a word c = 'quit'

-- Typing a word character while the  Typing a screenheightword c = 'quupys its EYS, regexpexecwhich DEֶMAIN activates, and a few cY_KEYS pniversal`c)mÿlhere'
