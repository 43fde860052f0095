// The lexer's one-token look-ahead, for the statements that can only tell
// what they are from the token after their first.
#include "translator/source/lookahead.h"

#include "translator/run/run_state.h"

namespace qtav {

LexerMark mark_lexer(const CompileRun& run) {
    const SourceState& source = run.source.current;
    const LexState& lex = run.lex;
    return {
        .token = lex.token,
        .line = source.line,
        .cursor = source.cursor,
        .line_start = source.line_start,
        .substitution_active = lex.substitution_active,
        .substitution_cursor = lex.saved_cursor,
        .substitution_line_start = lex.saved_line_start,
        .include_depth = run.source.include_depth,
        .event_count = run.events.events ? run.events.events->size() : 0,
        .token_count = run.events.tokens ? run.events.tokens->size() : 0,
        .token_span = run.events.token,
        .previous_span = run.events.previous_token,
    };
}

bool look_ahead_left_file(const CompileRun& run, const LexerMark& mark) {
    return run.source.include_depth != mark.include_depth;
}

// A refill moves the unread text to the window's start, so the source
// position (behind a substitution, the one saved for it) then lies before
// the marked one. A refill inside the token read ahead (a block comment
// across the window's end) can leave it after the mark: not seen here, and
// the marked bytes are gone then; see restore_lexer.
bool window_refilled(const CompileRun& run, const LexerMark& mark) {
    const LexState& lex = run.lex;
    const char* now = lex.substitution_active ? lex.saved_cursor : run.source.current.cursor;
    const char* then = mark.substitution_active ? mark.substitution_cursor : mark.cursor;
    return now < then;
}

void restore_lexer(CompileRun& run, const LexerMark& mark) {
    SourceState& source = run.source.current;
    LexState& lex = run.lex;
    const bool refilled = window_refilled(run, mark);
    lex.token = mark.token;
    // What was read ahead is read again: its events are dropped.
    if (run.events.events) {
        run.events.events->resize(mark.event_count);
        if (run.events.tokens) run.events.tokens->resize(mark.token_count);
        run.events.token = mark.token_span;
        run.events.previous_token = mark.previous_span;
    }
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

void restore_token(CompileRun& run, const LexerMark& mark) {
    run.lex.token = mark.token;
    run.events.token = mark.token_span;
    run.events.previous_token = mark.previous_span;
}

}  // namespace qtav
