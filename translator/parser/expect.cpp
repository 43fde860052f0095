#include "translator/parser/expect.h"

#include "translator/diagnostics/diagnostics.h"
#include "translator/run/run_state.h"
#include "translator/source/lexer.h"

namespace qtav {

void expect(CompileRun& run, int token, Msg message) {
    if (run.lex.token.code != token) compile_error(run, message);
}

void expect_next(CompileRun& run, int token, Msg message) {
    next_token(run);
    expect(run, token, message);
}

}  // namespace qtav
