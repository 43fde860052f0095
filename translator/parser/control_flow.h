// Control structures of statement bodies: IF, WHILE, LOOP, DO, FOR,
// ITERATE and LEAVE (each with its keyword current).
#pragma once

namespace qtav {

struct CompileRun;

void compile_if(CompileRun& run);
void compile_while(CompileRun& run);
void compile_loop(CompileRun& run);
void compile_do(CompileRun& run);
void compile_for(CompileRun& run);
void compile_iterate(CompileRun& run);
void compile_leave(CompileRun& run);

}  // namespace qtav
