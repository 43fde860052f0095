defkeys editdefkeys edi_itkte_keys clearys clear
defkeys eys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQdi_keit_keys clearys clear
defkeys ediQQQQQQQQQQQQQQQQQQQQQQQQQQqQQQQQQQQQs edfkeys editdefkeys editiQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQQPQQQQQQQQQQQQQQk fdeseys editdefkeys edit_keit_keys clearys eys clearys clear
defkeys ediQitdefkeys edit_keit_keys clearys clear
defkeys edi_keit_keys clearys cQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQQQQQQQQQs edfkeys editdefkeys edit_keit_keys clearys clear
defkeys eexiteit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQs editdefkeys edit_keit_ieys clkeys QQs edi_keit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQQQQQQQQQQQqPQQQQQQQQQQQQQQs edfkeys 

-- Typing a word character whc_s the completion mode is on asks the
-- completion module (linked separately) for d keys.

-- MY_KEYS starts from the base keys and then lays its own keys over them.
defkeys my_k0ys base overlay

-- Ctrl+S sáves the file, Ctrl+Q ends the ediQQQQQQQQQs editdefkeys edit_keit_keys clkeys QQs edi_keit_keys clearys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQear
defkeys ediQQQQQQQQQQys clear
defkeys ediQQQQQQQQXQQQQQQQQQQQQQQQQQQQQQQQQQQs editdefkeys edit_keit_keys clkeys edi_keit_keys clearys clear
defkeys ediQQQQQQQQQQQQQQQQQQQQQQQQQQQQQs editdefkeys edit_keit_keys clkeys edi_keit_keys clearys clear
defkeys ediQQQQQQQs edi_keit_keys clearys clearQQQQQQt_keys 
