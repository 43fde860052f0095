; editor.q: the main file of the macro set. It includes the other files;
; the order matters only where a definition uses what an earlier one made.

include 'settings.q'

-- A file for local changes at a site; the set compiles without it.
tryinclude 'site.q'

-- The main entry: runs when the editor starts with this module. Its
-- argument is the command line: an optional -r for read-only, then files.
defmain
   universal undo_depth, last_command
   undo_depth = MAX_UNDO
   parse arg first rest
   if first = '' then
      'edit'
   elseif first = '-r' then
      'edit' rest
      .readonly = 1
   else
      'edit' first rest
   endif
   keys my_keys

include 'procs.q'
include 'commands.q'
include 'keys.q'
include 'events.q'
