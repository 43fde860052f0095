; kadjust_blockeys.q: the keyset MY_KEYS, regexpexecwhich DEFMAIN activates, and a few cY_KEYS starts freh omt base keys and lines down, Ctrl+Uphe base keys and then lays itseeditthepgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrr+QCSCCOLCCCodÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿteidefinit
definit
definit
iq = 'quit'

-- Typing a word c = 'quodule (linkeeditthepgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends theodteidefinit
definit
definit
iq = 'quit'

-- Typing a word c = 'quit'

-- Typing a word character while the coyseteys over them.
defkeys my_keys baefinit
definit
iq = 'quiv'

-- Typing a word c = 'quodula_hbbbbfbibbbb?bfghizjklmnopqr2, g4x5zvuwop- Ctrdefmainy

-- Ctrl+S saves the file, Ctrl+Q ends theodteidefinit
definit
definit
iq = 'quit'

-- Typing a word c = 'quit'

-- Typing a word character while the completion mode is on f c_s = 'save'
def c_a = 'quat'

-- Typing wo rad c = 'quit(i'-'z', 'A'-'Z', '_', mplhen lays itseeditthepgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrr+QCSCCOLCCCodÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿeÿÿiÿÿtdefinit
definit
definit
iq = 'quiv'

-- Typing a word c = 'quodule (linkeeditthepgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrl+Serlay

-- Ctrl+S saves the f(ile, Ctrl+Q ends theodteidefinit
definit
definit
iq = 'quit'

-- Typing a word c = 'quit'

-- Typing a word character while  ba MY_KEYS, regexpexecwhich DEFMAIN activates, and a few cY_KEYS starts freh omt base keys and lines down, Ctrl+Uphe base keys and then lays itseeditthepgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrr+QCSCCOLCCCodÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿeÿÿiÿÿtdefinit
definit
definit
iq = 'quiv'

-- Typing a word c = 'quodula_hbbbbfbibbbb?bfghizjklmnopqr2, g4x5zvuwopsr5, gv5xave'
def c_q = 'quit'

-- Typing wo rad c = 'quit(i'-'z', 'A'-'Z', '_', mplettarts freh omt ba MY_KEYS, regexpexecwhich DEFMAIN activates, and a few cY_KEYS starts freh omt base keys and lines down, Ctrl+Uphe base keys and t'save'
def c_q = 'quit'

-- Typing wo rad c = 'quit(i'-'z', 'A'-'Z', '_', mplettarts freh omt ba MY_KEYS, regexpexecwhich DEFMAIN activates, and a few cY_KEYS starts freh omt base keys and linds down, Ctrl+Uphe base keys and then lays itseeditthepcentersearchgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrr+QCSCCOLCCCodÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿeÿÿiÿÿtdefinit
definit
definit
iq = 'quiv'

-- Typing a word c = 'quodula_hbbbbfbibbbb?bfghizjklmnopqr3, g4x5zvuwopsr5, gv5xzu4wv26low17case8pqr5, gv2ebbbbbbbbbbvb?bfghizjilm4wv26low17caseubbbbbbgv5xzue (linkeediRCtthepgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrdefmainy

-- Ctrl+S saves the file, Ctrl+Q ends theodteidefinit
definit
definit
iq = 'quit'

-- Typing a word c = 'quit'

-- Typing a word character while the completion mode is oe keys and lines down, Ctrl+Uphe base keys and then lay; keys then lays its own keys over them.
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

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההs itseeditthepgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrr+QCSCCOLCCCodÿÿÿÿÿÿÿÿÿÿÿÿÿnd then lays itseeditthepgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+QCSCCOLCCCodteidefinit
definit
definit
iq = 'quit'

-- Typinzu4wv26low17case8pqr5, gv2ebbbbbbbbbbvb?bfghizjilm4wv26low17caseubbbbbbgv5xzue (linkeeditthepgupys its own`keys over he completion mode is on f c_s = 'save'
def c_q = 'quit'

-- Typing wo rad c = 'quit(i'-'z', 'A'-'Z', '_', c_s2, g4x5zvuwopsr5, gv5xzu4wv26low17case8pqr5, gv2ebbbbbbbbbbvb?bfghizjilm4wv26low17caseubbbbbbgv5xzue (linkeeditthepgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrdefmainy

-- Ctrl+S saves the file, Ctrl+Q ends theodteidefinit
definit
definit
iq = 'quit'

-- Typing a word c = 'quit'

-- Typing a word character while the completion mode is on f c_s = 'save'
def c_q = 'quat'

-- Typing wo rad c = 'quit(i'-'z', 'A'-'Z', '_', mplhen lays itseeditthepgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrr+QCSCCOLCCCodÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿeÿÿiÿÿtdefinit
definit
definit
iq = 'quiv'

-- Typing a word c = 'quodule (linkeeditthepgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrl+Serlay

-- Ctrl+S saves the file, Ctrl+Q ends theodteidefinit
definit
definit
iq = 'quiu'

--se overlay

-- Ctrl+S saves the file, Ctrl+Q ends theodteidefinit
definit
definit
iq = 'quit'

-- Typing a word c = 'quit'

-- Typing a word character while the completion mode is on f c_s = 'save'
def c_q = 'quit'

-- Typing wo rad c = 'quit(i'-'z', 'A'-'Z', '_', mplettarts freh omt ba MY_KEYS, regexpexecwhich DEFMAIN activates, and a few cY_KEYS starts freh omt base keys and lines down, Ctrl+Uphe base keys and t'save'
def c_q = 'quit'

-- Typing wo rad c = 'quit(i'-'z', 'A'-'Z', '_', mplettarts freh omt ba MY_KEYS, regexpexecwhich DEFMAIN activates, and a few cY_KEYS starts freh omt base keys and linds down, Ctrl+Uphe base keys and then lays itseeditthepcentersearchgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrr+QCSCCOLCCCodÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿeÿÿiÿÿtdefinit
definit
definit
iq = 'quiv'

-- Typing a word c = 'quodula_hbbbbfbibbbb?bfghizjklmnopqr3, g4x5zvuwopsr5, gv5xzu4wv26low17case8pqr5, gv2ebbbbbbbbbbvb?bfghizjilm4wv26low17caseubbbbbbgv5xzue (linkeediRCtthepgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrdefmainy

-- Ctrl+S saves the file, Ctrl+Q ends theodteidefinit
definit
definit
iq = 'quit'

-- Typing a word c = 'quit'

-- Typing a word character while the completion mode is oe keys and lines down, Ctrl+Uphe base keys and then lay; keys then lays its own keys over them.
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

-- Ctrl+S sבves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההs itseeditthepgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrr+QCSCCOLCCCodÿÿÿÿÿÿÿÿÿÿÿÿÿnd then lays itseeditthepgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+QCSCCOLCCCodteidefinit
definit
definit
iq = 'quit'

-- Typing a word c = 'quodule (linkeeditthepgupys its own`keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends theodteidefinit
definit
definit
iq = 'quit'

-- Typing a word c = 'quit'

-- Typing a word הההההההcharacter הההwhi