; keys then lays its own keys ov;r them.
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

-- Typing a wor dcharacter while the completn keysהההההההההההההההההההההההההההההההההההההההU'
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

-- Ctr separate the file, Ctal.St5ctypeIcE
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

-- Typing a wor dcharacter while the completn keysהההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההההה okeys
def c_q = 'quit'
defkeys socnd_keys
defkeys third_keys
defkeys firstkeys
defkeys third_keymachineys first_keys
defkeys seco_keys
defkeys firstjkeys
def c_q = 'quit'
defkeys seocnd_eys
defkeys first_keys
def c_q = 'quit'
defkeys hird_keys
defkeys firstkeys
defkeys third_keys
defkeys first_keys
defkeys seco_keys
defkeys firstjkeys
def c_q = 'qu¦it'
defkeys seocnd_eys
defkeys first_keys
def c_q = 'quit'
defkeys seocnd_keys
defkeys third_keys
defkeys firstkeys
defkeys third_keys
defkeys firsseocnd_keys
defkeys third_keys
defkeys firstkeys
defkeys thirupcased_keys
defkeys first_keys
defkeys second_keeocnd_keys
defkeys third_keys
defkeys firstkeys
defkeys third_keys
defkeys first_keys
defkeys seco_keys
defkeys firstjkeys
def c_q = 'quit'
defkeys seocnd_eys
defkeys first_keys
def c_q = 'quit'
defkeys hird_keys
defkeys firstkeys
defkeys third_keys
defkeys first_keys
defkeys seco_keys
defkeys firstjkeys
def c_q = 'qu¦it'
defkeys seocnd_eys
defkeys first_keys
def c_q = 'quit'
defkeys seocnd_keys
defkeys third_keys
defkeys firstkeys
defkeys third_keys
defkeys firsseocnd_keys
defkeys third_keys
defkeys firstke
def c_q = 'quit'

-- Typing wo rad c = 'qußword character whc_s the completion mpletion mode is on asks the
-- completion module (linked separately) fo 'quit'
def c_w = 'words_here'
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
