// What the parser compiles for the source input: INCLUDE lines, the
// conditions of COMPILE IF, and the line records of /T.
#pragma once

namespace qtav {

struct CompileRun;

// INCLUDE or TRYINCLUDE current: opens the named file on the include stack.
void include_directive(CompileRun& run, bool required);
// The SOURCE_LINE instruction of /T for the current line.
void emit_line_record(CompileRun& run);
// Reads the condition of a COMPILE IF or ELSEIF and folds it; true when the
// condition holds. The lexer calls it through run.calls.
bool compile_condition_holds(CompileRun& run);

}  // namespace qtav
