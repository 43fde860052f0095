// Definitions: the top-level loop of the translator.
#pragma once

namespace qtav {

struct CompileRun;

// Compiles definitions until END_OF_FILE (the current token is the first one).
void compile_definitions(CompileRun& run);
// Compiles the /D text the lexer now points at as a CDEFINE definition.
void compile_option_definition(CompileRun& run);

}  // namespace qtav
