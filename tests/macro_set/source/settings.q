; settings.q: the module settings, the constants every other file of the
; macro set uses, and the choice between the release and the debug build.
;
; Compile the macro set with   qtav editor.q   for the release build, or
; with   qtav /DDEBUG=1 editor.q   (or =2 for more detail) for the debug build.

ea_comment 'Q macro set: commands, keys and entries for everyday editing'

-- The end-of-file mark setting and the insert state the editor starts with.
set eof 4
set insert_state = 0

const
   TRUE       = 1
   FALSE      = 0
   BLANK      = ' '
   COMMA      = ','
   MAX_UNDO   = 20 * 5
   TAB_WIDTH  = 8, INDENT = 3
   MAX_WIDTH  = MAXCOL - 1
   WORD_CHARS = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_'
   RING_LIMIT = 16

-- The same value again is accepted.
const TRUE = 1

-- DEFINE may give a name a new value: the last one counts.
define STYLE = 'plain'
define STYLE = 'boxed'

#define SET_NAME 'everyday'
#define EMPTY_NAME

compile if not defined(DEBUG)
   define DEBUG = 0
compile endif

compile if DEBUG >= 2
compiler_msg macro set: debug build, tracing every command
   define TRACE_LEVEL = 2
compile elseif DEBUG
compiler_msg macro set: debug build
   define TRACE_LEVEL = 1
compile else
compiler_msg macro set: release build
   define TRACE_LEVEL = 0
   -- Nothing in here is compiled when DEBUG is set, not even
   -- compile if UNKNOWN_NAME = 1
   -- since the word COMPILE does not start the line.
compile endif

compile if STYLE == 'BOXED'
   -- Exact comparisons in conditions ignore case.
   define FRAME = '+-+'
compile else
   define FRAME = '   '
compile endif
