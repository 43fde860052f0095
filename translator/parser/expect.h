// The parser's look at the current token, and its check.
#pragma once

#include "translator/run/messages.h"
#include "translator/run/run_state.h"

namespace qtav {

inline int token_code(const CompileRun& run) { return run.lex.token.code; }

// Ends the run with `message` unless the current token has code `token`.
void expect(CompileRun& run, int token, Msg message);
// Reads the next token and expects it.
void expect_next(CompileRun& run, int token, Msg message);

}  // namespace qtav
