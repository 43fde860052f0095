// The parser's check of the current token.
#pragma once

#include "translator/run/messages.h"

namespace qtav {

struct CompileRun;

// Ends the run with `message` unless the current token has code `token`.
void expect(CompileRun& run, int token, Msg message);
// Reads the next token and expects it.
void expect_next(CompileRun& run, int token, Msg message);

}  // namespace qtav
