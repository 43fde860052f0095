// The lexer's one-token look-ahead, for the statements that can only tell
// what they are from the token after their first.
#include "translator/source/lookahead.h"

#include "translator/run/compile_run.h"

namespace qtav {

LexerMark mark_lexer(const CompileRun& run) {
    const SourceState& source = run.source.current;
    const LexState& lex = run.lex;
    return {lex.token,           source.line,           source.cursor,
            source.line_start,   lex.substitution_active, lex.saved_cursor,
            lex.saved_line_start, run.source.include_depth, run.source.refills};
}

bool look_ahead_left_file(const CompileRun& run, const LexerMark& mark) {
    return run.source.include_depth != mark.include_depth;
}

// SourceInput::refills counts every move of the window's contents.
bool window_refilled(const CompileRun& run, const LexerMark& mark) { return run.source.refills != mark.refills; }

void restore_lexer(CompileRun& run, const LexerMark& mark) {
    SourceState& source = run.source.current;
    LexState& lex = run.lex;
    const bool refilled = window_refilled(run, mark);
    lex.token = mark.token;
    source.line = mark.line;
    lex.substitution_active = mark.substitution_active;
    if (mark.substitution_active) {
        source.cursor = mark.cursor;
        source.line_start = mark.line_start;
        lex.saved_cursor = refilled ? run.source.window : mark.substitution_cursor;
        lex.saved_line_start = refilled ? run.source.window : mark.substitution_line_start;
    } else {
        source.cursor = refilled ? run.source.window : mark.cursor;
        source.line_start = refilled ? run.source.window : mark.line_start;
    }
}

void restore_token(CompileRun& run, const LexerMark& mark) { run.lex.token = mark.token; }

}  // namespace qtav
