// Names as the parser meets them: the symbol table takes a name and its
// bucket, and these pass the current token's.
#include "translator/parser/names.h"
#include "translator/source/run_events.h"

#include "translator/diagnostics/diagnostics.h"
#include "translator/parser/expressions.h"
#include "translator/run/run_state.h"
#include "translator/source/lexer.h"
#include "translator/symbols/symbol_table.h"

namespace qtav {

namespace {

// Binds names to variables and constants while a body is parsed. begin_body first restarts the
// local numbering and reads the UNIVERSAL lines, where a '*' sets universal_by_default and so
// changes how later unknown names are bound. resolve_name then looks a name up, creates a variable
// when none is visible, and leaves one operand on the compile-time stack. The flag must_exist,
// kept in the shared symbol table, decides whether a new local is an error.
bool is_ignored_setting(int code) {
    return code == TK_CENTER_SEARCH || code == TK_CENTERSEARCH || code == TK_JOIN_AFTER_WRAP ||
           code == TK_JOINAFTERWRAP || code == TK_TWO_SPACES || code == TK_TWOSPACES;
}

// universal_line := UNIVERSAL item { ',' {EOS} item }
// item := IDENTIFIER | '*' | one of the ignored setting names
// Returns false when a '*' ended the declarations.
bool compile_universal_line(CompileRun& run) {
    next_token(run);
    for (;;) {
        const int code = run.lex.token.code;
        if (code == TK_STAR) {
            // From here on resolve_name also accepts variables one level further out, and an
            // unknown name no longer gets a local number.
            run.symbols.universal_by_default = true;
            next_token(run);
            return false;
        }
        if (code == TK_IDENTIFIER) {
            if (recording(run)) record_event(run, EventType::UniversalDeclared, {}, token_as_written(run));
            declare_universal(run, run.lex.token.view(), run.lex.token.bucket);
        } else if (!is_ignored_setting(code)) {
            compile_error(run, Msg::ExpectingIdentifier);
        }
        if (next_token(run) != TK_COMMA) return true;
        next_token(run);
        // A comma at a line end continues the list on the next line.
        skip_statement_ends(run);
    }
}

// The NameUsed event of a name resolved to a variable or constant.
void note_name_used(CompileRun& run, std::string_view name, const Operand& operand, const SourceSpan& where) {
    // Refs lie in ascending ranges, so the limits must be tested from the lowest up.
    const char* kind = operand.kind == OperandKind::Const  ? USED_CONSTANT
                       : operand.ref <= LAST_UNIVERSAL_REF ? USED_UNIVERSAL
                       : operand.ref <= LAST_LOCAL_REF     ? USED_LOCAL
                                                           : USED_PARAMETER;
    record_event_at(run, EventType::NameUsed, kind, name, {}, operand.kind == OperandKind::Const ? 0 : operand.ref,
                    where);
}

}  // namespace

Symbol* find_token_symbol(CompileRun& run) { return find_symbol(run, run.lex.token.view(), run.lex.token.bucket); }

Symbol* create_token_symbol(CompileRun& run, SymbolKind kind, bool promote, std::string_view constant_value) {
    return create_symbol(run, kind, promote, run.lex.token.view(), run.lex.token.bucket, constant_value);
}

void resolve_name(CompileRun& run, std::string_view name, uint16_t bucket, bool accept_constant,
                  const SourceSpan& where) {
    Operand& operand = push_operand(run);
    SymbolTable& table = run.symbols;
    Symbol* symbol = find_symbol(run, name, bucket);
    // With table.level 1, a level 0 variable fails 0 >= 1 and stays hidden, so its name becomes a
    // new local; under universal_by_default the test is 0 >= 0 and it is found. Constants are
    // visible from any level.
    const bool visible = symbol && (symbol->level >= table.level - (table.universal_by_default ? 1 : 0) ||
                                    symbol->kind == SymbolKind::Constant);
    if (visible) {
        if (symbol->kind == SymbolKind::Constant) {
            // Callers that need a variable's ref, such as PARSE targets, pass false, since a
            // constant operand carries text and no ref.
            if (!accept_constant) compile_error(run, Msg::AlreadyDefined);
            operand.kind = OperandKind::Const;
            operand.text.assign(symbol->value);
        } else if (symbol->kind == SymbolKind::Variable) {
            operand.kind = OperandKind::Var;
            operand.ref = symbol->ref;
        } else {
            compile_error(run, Msg::AlreadyDefined);
        }
    } else if (table.universal_by_default) {
        operand.kind = OperandKind::Var;
        operand.ref = create_symbol(run, SymbolKind::Variable, true, name, bucket)->ref;
    } else {
        Symbol* local = create_symbol(run, SymbolKind::Variable, false, name, bucket);
        if (table.last_local_ref >= LAST_LOCAL_REF) compile_error(run, Msg::TooManyLocals);
        // Counting starts at LAST_UNIVERSAL_REF, so the first local gets the ref just above the
        // universal range.
        local->ref = ++table.last_local_ref;
        if (recording(run)) record_event(run, EventType::LocalNumbered, {}, name, {}, local->ref);
        if (table.must_exist) compile_error(run, Msg::VariableNotInitialized);
        operand.kind = OperandKind::Var;
        operand.ref = local->ref;
    }
    // Permission to create a local lasts for one name: a caller must clear must_exist again before
    // each name that may be new.
    table.must_exist = true;
    if (recording(run)) note_name_used(run, name, operand, where);
}

void resolve_variable(CompileRun& run, bool accept_constant) {
    resolve_name(run, run.lex.token.view(), run.lex.token.bucket, accept_constant, run.events.token);
}

void begin_body(CompileRun& run) {
    SymbolTable& table = run.symbols;
    table.universal_by_default = false;
    table.last_local_ref = LAST_UNIVERSAL_REF;
    skip_statement_ends(run);
    make_rc_alias(run);
    while (run.lex.token.code == TK_UNIVERSAL) {
        // After a '*' the loop stops at once, so a further UNIVERSAL line is not read here.
        if (!compile_universal_line(run)) return;
        skip_statement_ends(run);
    }
}

}  // namespace qtav
