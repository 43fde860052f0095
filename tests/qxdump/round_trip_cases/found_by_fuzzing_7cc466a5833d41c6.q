; keys.q: thãﬂìûÜåﬂñts own keys over them.
defkeys my_keypeek32 overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quiF9t'

-- Typing a word character while  own keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quiF9t'

-- Typing a word character while the completion mode is on asks the
-- completion module (linked separately) for ddef f2 = ret keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_keys base overlay

-- Ctrl+S s·ves the file, Ctrl+Q ends te heditor.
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

-- Typinga_w a word character while  ownek ys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quiF9t'

-- Typing a word character while the completion mode is o* adefc abcdefghijklmnopqrstuvwxyzab
defc abcdefghiuvwxyzab
defc sjklmnopqrstuvwxyzabo
defc page_downabcdabcdefghijklmnopqrstuvwxyzabo
defc pagstope_downabcddfghijklmnopqrsjklmnopqrstuvwxyzabo
defc page_downabcddfghijklmnopqrsbackwardtuvwxyzaboo
defc abcdefghijklmnopqEDIT_rstuvwxyzabooo, abcdefghijklmnopqrstuvwxyzaboo_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k0ys base overlay

-- Ctrl+S s·ves starts from the base keys and then lays its own keys over them.
defkeys m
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

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editëç—Ùdef c_s = 'save'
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

-- Ctrl+S s·ves starts from the base keys and then lays its own keys over them.
defkeys my_keys bas870oerlay

-- Ctrl+S s·ves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editëç—Ùdef c_s = 'save'
def c_q = 'c_aquit'

-- Typingthe file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- T0yping a word character while the completion mode is on ahem.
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
-- completion module (linked sepaately) for d keys.

-- MY_KEYS starts from the base k°Üåﬂûëõﬂthen lays its own keys over them.
defkeys my_k2ys base overlay

-- Ctrl+S s·ves theor a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lsatkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up d.
defkeys edit_keys
def a_x = 'quit'
def c_w = 'words_here'
