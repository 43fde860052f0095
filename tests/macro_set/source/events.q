; events.q: the entries the editor calls on its own.

-- Runs when the module is linked: the universal variables get their first
-- values. A second DEFINIT further down runs after this one.
definit
   universal undo_depth, last_command, complete_mode
   last_command = ''
   complete_mode = FALSE
   if undo_depth = '' then
      undo_depth = MAX_UNDO
   endif

-- Runs when the module is unlinked.
defexit
   sayerror 'Macro set' SET_NAME 'unloaded'

-- Runs for every file loaded: the tabs and the margins.
defload
   .tabs = TAB_WIDTH
   .margins = '1 254 1'

-- Runs when a window becomes the current one.
defselect
   universal last_command
   if last_command <> '' then
      sayerror 'Last command:' last_command
   endif

-- Runs when a file is changed for the first time.
defmodify
   universal undo_depth
   if undo_depth > 0 then
      undo_depth = undo_depth - 1
   endif

-- The second DEFINIT: the greeting.
definit
   sayerror 'Macro set' SET_NAME '(' || STYLE || ')' 'ready'
compile if TRACE_LEVEL
   call trace('definit', 'debug build')
compile endif
