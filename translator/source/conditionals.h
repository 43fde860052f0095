// Compile-time conditionals (COMPILE IF ... ENDIF) and COMPILER_MSG.
#pragma once

namespace qtav {

struct CompileRun;

void reset_conditionals(CompileRun& run);
int compile_directive(CompileRun& run);
void skip_conditional_block(CompileRun& run);
// Called by the identifier scanner on COMPILER_MSG; returns the token after it.
int compiler_msg(CompileRun& run);

}  // namespace qtav
