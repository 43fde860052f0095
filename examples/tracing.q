; A debug build and a release build of the same commands, chosen when the
; module is compiled:
;
;   qtav tracing.q             the release build
;   qtav /DDEBUG=1 tracing.q   the debug build: the commands say what they do
;   qtav /DDEBUG=2 tracing.q   the debug build that also counts the calls
;
; /DDEBUG=1 defines the constant DEBUG with the value 1 before the first line
; is read. COMPILE IF tests it while compiling: the lines of a branch that is
; not taken are not compiled at all, so the release module carries none of
; the tracing code.
include 'common.q'

-- Without /D the constant is not defined yet: the release build.
compile if not defined(DEBUG)
   const DEBUG = 0
compile endif

compile if DEBUG >= 2
compiler_msg Debug build: tracing, and every call is counted
compile elseif DEBUG
compiler_msg Debug build: tracing
compile else
compiler_msg Release build
compile endif

-- trace text: shows a note in the debug build; in the release build the
-- procedure is empty.
defproc trace(text)
compile if DEBUG >= 2
   universal trace_calls
   trace_calls = trace_calls + 1
compile endif
compile if DEBUG
   sayerror 'trace:' text
compile endif

-- "swap_words" swaps the first two words of the current line.
defc swap_words
   getline line
   parse value line with first second rest
   call trace('swap_words: "'first'" and "'second'"')
   if second = '' then
      sayerror 'Only one word on this line'
      return
   endif
   replaceline trimmed(second first rest)

-- "number_lines" puts the line number in front of every line.
defc number_lines
   call trace('number_lines:' .last 'lines')
   for i = 1 to .last
      getline line, i
      replaceline i': 'line, i
   endfor

compile if DEBUG >= 2
-- Only in the counting build: "trace_count" shows how often trace ran.
defc trace_count
   universal trace_calls
   sayerror 'trace ran' trace_calls 'times'

definit
   universal trace_calls
   trace_calls = 0
compile endif
