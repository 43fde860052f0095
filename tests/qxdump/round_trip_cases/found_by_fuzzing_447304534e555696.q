; keys.q: thn lays its eys and then lays its own keys over them.
defkeys my_keys base overlay

-- Ctrl+S s·ves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character while the completn keys over them.
defkeys my_keys base overlay

--a_f6 Ctrl+Sê saves the file, Ctrl+Q ends tdefc abcdefghijklmnoqrstpuvwxyzab
defc abcdefghijklmna_arstuvwxyzabo
defc aefghijklmnopqrstuvwxyzaboooo
defc abcdefghijklmnopqrstuvwxyzabooooo

-- Ctrl+S s·ves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word üharacter while the completn keys over them.
defkeys my_keys base overlay

--a_f6 Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k0ys base overlay

-- Ctrl+S s·ves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a save character while the completion mode is on asks the
-- completion module (linked separat\ly) ompletion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k5ys base overlay

-- Ctrl+S s·ves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a save character while the completion mode is on asks the
-- completion module (linked separat\ly) for a proposall+Down moves five lines down, Ctrl+Up d.
defkeys edit_keys
def a_x = 'quit'
def c_w = 'words_here'
