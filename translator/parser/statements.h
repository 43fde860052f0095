// Statements of definition bodies.
#pragma once

namespace qtav {

struct CompileRun;

// Compiles statements until a token that ends a statement list.
void compile_statements(CompileRun& run);

}  // namespace qtav
