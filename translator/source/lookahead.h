// The lexer's look-ahead: mark the current token, read on, then keep what
// was read or go back to the mark.
#pragma once
#include <cstddef>
#include <cstdint>

#include "translator/run/event_records.h"
#include "translator/run/lex_state.h"

namespace qtav {

struct CompileRun;

// The lexer's position and token where the mark was taken.
struct LexerMark {
    Token token;
    uint16_t line;
    char* cursor;
    char* line_start;
    bool substitution_active;
    char* substitution_cursor;  // source position behind a '$' substitution
    char* substitution_line_start;
    int16_t include_depth;
    // The events recorded so far and the current token's place in them.
    size_t event_count, token_count;
    SourceSpan token_span, previous_span;
};

LexerMark mark_lexer(const CompileRun& run);
// A Ctrl-Z at the start of the line after the statement ends an included
// file at once, so the look-ahead may have closed the file the mark stands
// in; the lexer cannot go back into it.
bool look_ahead_left_file(const CompileRun& run, const LexerMark& mark);
// True when reading on refilled the window: the bytes the mark points at
// have moved. The text behind a token up to its line end stays in the
// window, so that line end is now at the window's start.
bool window_refilled(const CompileRun& run, const LexerMark& mark);
// Puts the lexer back where `mark` was taken; after a refill reading
// resumes at the window's start, with the line start there too.
void restore_lexer(CompileRun& run, const LexerMark& mark);
// Makes the marked token current again, leaving the reading position where
// it is (for a look-ahead that cannot be undone).
void restore_token(CompileRun& run, const LexerMark& mark);

}  // namespace qtav
