// Statements of definition bodies.
#pragma once

namespace qtav {

struct CompileRun;

// compile_statement, repeated while the token after it is END_OF_STATEMENT;
// returns with the token that ended the list current.
void compile_statement_list(CompileRun& run);
// One statement, or nothing when the current token cannot begin one.
void compile_statement(CompileRun& run);
// A statement that begins with a built-in procedure name (the name current).
void compile_builtin_statement(CompileRun& run);
// PARSE ARG / PARSE VALUE ... WITH (the PARSE token current).
void compile_parse_statement(CompileRun& run);

}  // namespace qtav
