; keys then lays its own keys over them.
defkeys my_keys base overlay

-- rSHOW_COMPLETI 'save'
def c_q = 'quit'

-- Typing a> woompletion mode is on asks the
-- completion m
-- r.
def c_s = 'save'
; keys.q: typing a word characharag a> woompletion mode is on asks the
-- \ompletion m
-- r.
def c_s = 'save'
; keys.q: typing a word characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTk

-- Typing a wor dcharacter while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them'
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+׃ saves the file, Ctal.ÿÿÿÿÿÿÿÿ
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks the
-- completiof c_q = 'quit'

-- Typing a> woompletion moc_pgdnon asks q: typing a word characharacter while the completionkeys over them.
defkeys mywords base overlay

-- Ctrl+S s-- - r.
def c_s = 'save'
; keys.q: typing a word characharag a> woompletion mode is on asks the
-- \ompletion m
-- r.
def c_s = 'save'
; keys.q: typing a word characharacter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTk

-- Typing a wor dcharacter while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה over them'
defkeys my_keys base overlay

-- Ctrl+S saveter while the completionkeys over them.
defkeys my_keys base overlay

-- Ctrl+׃ saves the file, Ctal.ÿÿÿÿÿÿÿÿ
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complet
defkeys  mode is ol asks the
-- completiof c_q = 'quit'

-- Typing a> woompletion moc_pgdnon asks q: typing a word characharacter while the completionkeys over them.
defkeys mywords base overlay

-- Ctrl+S s-- Typing a word characharacter while the completionkeys over them.
defkeys my_k

-- Typing a wTyping a word characharacter while the completionkeys over them.
defkeys my_k

-- Typing a wor dcharacter while the completn keysההההההההההההההההההההההההההההההההההההההההההההההההההההההההההn module (linkej se'arateÿÿÿ the
-- completion mc_spniversal c)mplhere'
