// The lexer: one current token, produced on demand by next_token.
#pragma once

namespace qtav {

struct CompileRun;

// Reads the next token into run.lex.token and returns its code.
int next_token(CompileRun& run);
// While the current token is END_OF_STATEMENT, read the next one.
void skip_statement_ends(CompileRun& run);
// True when the source byte just before the current token (before the
// opening quote of a string) is a blank or a tab.
bool blank_before_token(CompileRun& run);

}  // namespace qtav
