defkeys editdefkeys edit_keit_keys clearys clear
defkeys edi_keit_keys clearys clear
defkeys ediQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQs edfkeys editdefkeys editiQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQQPQQQQQQQQQQQspaceQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXdefkeys editdefkeys edit_keit_keys clearys clear
defkeys edi_keit_keys clearys clear
defkeys ediQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQs edfkeys editdefkeys editiQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQQPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQs editdefkeys edit_keit_keys clearys clear
defkeys edi_keit_keys clearys clear
defkeys ediQitdefkeys edit_keit_keys clearys clear
defkeys edi_keit_keys clearys clear
defkeys ediQQQQQQQQQQQQQQs edfkeys editdefkeys editiQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQPQQQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQs edediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQQQQQQQQQs edfkeys elear
defkeys ediQQQQQQQs edi_keit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQPQQQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQs edediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQQQQQQQQQs edfkeys elear
defkeys ediQQQQQQQs edi_keit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQQQQQQQQQs edfkeys editdefkeys edioverlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word ]haracter while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from tje base keys and then lays its own keys over them.
defkeys my_k5ys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editoŽÑõdefload›š™ß“_s = 'save'
def c_q = 'quit'

-- Typing a word character while the complmtion mode is on asks the
-- completion module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up dion mode is on asks the
-- completion +module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lsatkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctr”ÐDown t_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQs editdefkeys edit_keit_keys clearys clear
defkeys edi_keit_keys cpguplearys clear
defkeys ediQitdefkeys edit_kQQQQQQQQQQQQQQQQQQQQQQQQQQs edediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQQQQQQQQQs edfkeys elear
defkeys ediQQQQQQQs edi_keit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQPQQQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQs edediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQQQQQQQQQs edfkeys elear
defkeys ediQQQQQQQs edi_keit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQQQQQQQQQs edfkeys editdefkeys edioverlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word ]haracter while the completn keys over them.
defkeys my_keys base overlay

-- Ctrl+S saves the file, Ctrl+Q ends the editor.
def c_s = 'save'
def c_q = 'quit'

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from tje base keys and then lays its own keys over them.
defkeys my_k5ys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the editoŽÑõdefload›š™ß“_s = 'save'
def c_q = 'quit'

-- Typing a word character while the complmtion mode is on asks the
-- completion module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lastkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctrl+Down moves five lines down, Ctrl+Up dion mode is on asks the
-- completion +module (linked separately) for a proposal.
def 'a'-'z', 'A'-'Z', '_', c_space =
   universal complete_mode
   k = lsatkey()
   keyin k
   if complete_mode then
      call show_completion()
   endif

-- Ctr”ÐDown t_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQs editdefkeys edit_keit_keys clearys clear
defkeys edi_keit_keys cpguplearys clear
defkeys ediQitdefkeys edit_keit_keys clearys clear
defkeys edi_keit_keys clearys clear
defkeys ediQQQQQQQQQQQQQQs edfkeys editdefkeys editiQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQPQQQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQs edediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQxQQQQQQQQs edfkeys elear
defkeys ediQQQQQQQs edi_keit_keys cleirys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQPQQQQQQQQQQQQQQQQs edfkeys editdefkeys edit_eit_keys clearys clear
defkeys edi_keit_keys clearys clear
defkeys ediQQQQQQQQQQQQQQs edfkeys editdefkeys editiQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQPQQQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQs edediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQxQQQQQQQQs edfkeys elear
defkeys ediQQQQQQQs edi_keit_keys cleirys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQPQQQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQs edediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQQQQQQQQQs edfkeys elear
defkeys ediQQQQQQQs edi_keit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQs editdefkeys edit_keit_keys clkeys QQs edi_keit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQYQQQQQGQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQs editdefkeys edit_keit_keys clkeys edi_keit_keys clearys clear
defkeys ediQQQQQQQs edi_keit_keys clearys clearQQQQQQt_keys 
