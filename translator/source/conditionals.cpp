// Compile-time conditionals (COMPILE IF / ELSEIF / ELSE / ENDIF) and
// COMPILER_MSG, handled inside the lexer: the parser only ever sees the
// tokens of the branches that are compiled.
#include "translator/source/conditionals.h"

#include <string>

#include "translator/diagnostics/diagnostics.h"
#include "translator/run/run_state.h"
#include "translator/source/lexer.h"
#include "translator/source/skip_lines.h"

namespace qtav {

namespace {

constexpr std::string_view MESSAGE_PREFIX = "  Msg:  ";

void open_group(CompileRun& run, int16_t taken) {
    CifState& c = run.cif;
    if (c.top >= MAX_OPEN_CONDITIONALS) compile_error(run, Msg::IfStackLimit);
    IfEntry& entry = c.if_stack[++c.top];
    entry.level = c.cif_level;
    entry.taken = taken;
}

// Reads the directive word after COMPILE, which itself is no directive.
int read_directive_word(CompileRun& run) {
    run.lex.compile_keyword_active = false;
    int word = next_token(run);
    run.lex.compile_keyword_active = true;
    return word;
}

// The condition after IF or ELSEIF is a constant expression: the lexer
// hands it to the expression compiler through run.calls, one of the two
// calls the language makes against the layers (run/language_calls.h).
bool condition_holds(CompileRun& run) { return run.calls.condition_holds(run); }

// Passes over the branch and returns the directive word that ended it.
int skip_branch(CompileRun& run) {
    skip_conditional_block(run);
    return run.lex.token.code;
}

}  // namespace

void reset_conditionals(CompileRun& run) {
    CifState& c = run.cif;
    c.cif_level = 0;
    c.top = 0;
    c.if_stack[0].level = 0;
    c.if_stack[0].taken = -1;
    c.reading_if_condition = false;
}

// directive := COMPILE (IF cond | ELSEIF cond | ELSE | ENDIF)
// Returns the token the parser sees next: the first one of a compiled branch.
int compile_directive(CompileRun& run) {
    CifState& c = run.cif;
    int word = read_directive_word(run);
    for (;;) {
        IfEntry& top = c.if_stack[c.top];
        switch (word) {
            case TK_IF: {
                ++c.cif_level;
                // Kept rather than cleared, as the condition mode is.
                bool outer = c.reading_if_condition;
                c.reading_if_condition = true;
                bool holds = condition_holds(run);
                c.reading_if_condition = outer;
                if (holds) {
                    open_group(run, 1);
                    return next_token(run);
                }
                open_group(run, 0);
                word = skip_branch(run);
                break;
            }
            case TK_ELSEIF:
                if (top.taken == -1) compile_error(run, Msg::MissingCompileIfOrEndif);
                if (top.taken == 0 && condition_holds(run)) {
                    top.taken = 1;
                    return next_token(run);
                }
                word = skip_branch(run);
                break;
            case TK_ELSE:
                if (top.taken == -1) compile_error(run, Msg::MissingCompileIfOrEndif);
                // The group is not marked taken here, so a second ELSE of
                // a group whose branches were all false is compiled too.
                if (top.taken == 0) return next_token(run);
                word = skip_branch(run);
                break;
            case TK_ENDIF:
                if (c.top == 0) compile_error(run, Msg::MissingCompileIfOrEndif);
                --c.top;
                --c.cif_level;
                return next_token(run);
            default: compile_error(run, Msg::ExpectingDirectiveWord);
        }
    }
}

// Passes over tokens until the ELSE, ELSEIF or ENDIF that ends the branch;
// that word is left current. Nested groups are passed over whole; COMPILE
// is a directive here only at the start of a statement.
void skip_conditional_block(CompileRun& run) {
    LexState& lex = run.lex;
    const int level = run.cif.cif_level;
    int depth = level;
    for (;;) {
        lex.compile_keyword_active = false;
        lex.skipping = true;
        int previous = lex.token.code;
        if (previous == TK_END_OF_STATEMENT && lex.line_skipping) pass_plain_lines(run);
        int token = next_token(run);
        // The end of the input while skipping (normally caught at the end
        // of the file itself).
        if (token == TK_END_OF_FILE) compile_error(run, Msg::MissingCompileIfOrEndif);
        if (token != TK_COMPILE || previous != TK_END_OF_STATEMENT) continue;
        int word = next_token(run);
        bool ends = false;
        switch (word) {
            case TK_IF: ++depth; break;
            case TK_ELSE:
            case TK_ELSEIF: ends = depth == level; break;
            case TK_ENDIF:
                if (depth > 0) --depth;
                ends = depth == level - 1;
                break;
            default: compile_error(run, Msg::ExpectingDirectiveWord);
        }
        if (ends) break;
    }
    lex.compile_keyword_active = true;
    lex.skipping = false;
}

// COMPILER_MSG text: the rest of the line goes to standard output at once,
// also when messages are redirected to an error file.
int compiler_msg(CompileRun& run) {
    char*& cursor = run.source.current.cursor;
    // A message inside a substituted text must not run past its buffer.
    const char* limit = nullptr;
    LexState& lex = run.lex;
    if (cursor >= lex.substitution && cursor < lex.substitution + SUBSTITUTION_SIZE)
        limit = lex.substitution + SUBSTITUTION_SIZE - 1;
    while ((limit == nullptr || cursor < limit) && (*cursor == ' ' || *cursor == '\t')) ++cursor;
    const char* start = cursor;
    while ((limit == nullptr || cursor < limit) && *cursor != '\n' && *cursor != '\0') ++cursor;
    if (!lex.skipping) {
        std::string line(MESSAGE_PREFIX);
        line.append(start, static_cast<size_t>(cursor - start));
        line.append("\r\n");
        write_bytes(run, STDOUT_HANDLE, line.data(), static_cast<uint16_t>(line.size()));
    }
    return next_token(run);
}

}  // namespace qtav
