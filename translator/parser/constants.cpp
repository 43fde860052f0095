// CONST, DEFINE and CDEFINE (also the form of a /D option): compile-time
// constants, folded into every expression that names them.
#include <string>

#include "translator/diagnostics/diagnostics.h"
#include "translator/parser/definitions.h"
#include "translator/parser/expect.h"
#include "translator/parser/expressions.h"
#include "translator/run/run_state.h"
#include "translator/source/lexer.h"
#include "translator/source/run_events.h"
#include "translator/symbols/symbol_table.h"

namespace qtav {

namespace {

// A CONST of a name already defined must repeat its value. The token after
// the value is current; the errors are the name's.
bool constant_already_defined(CompileRun& run, const Token& name_token, std::string_view value) {
    const std::string_view name = name_token.view();
    const uint16_t bucket = name_token.bucket;
    Symbol* found = find_symbol(run, name, bucket);
    if (!found || found->level != 0) return false;
    if (found->kind != SymbolKind::Constant) compile_error_about(run, Msg::AlreadyDefined, name_token.code);
    if (found->value != value) compile_error_about(run, Msg::ConstantRedefined, name_token.code);
    return true;
}

// One `name = value` (CDEFINE: `name value`, the value may be left out),
// the name token current. Returns with the token after the value current.
void define_constant(CompileRun& run, ConstantForm form) {
    const Token name = run.lex.token;
    const SourceSpan name_span = run.events.token;
    const std::string written = recording(run) ? token_as_written(run) : std::string();
    if (form != ConstantForm::Cdefine && next_token(run) != TK_EQUAL) compile_error(run, Msg::ExpectingEqual);
    next_token(run);
    const SourceSpan value_start = run.events.token;
    std::string value;
    const bool has_value = !(form == ConstantForm::Cdefine && token_code(run) == TK_END_OF_STATEMENT);
    if (has_value) {
        parse_expression(run);
        Operand& operand = top_operand(run);
        if (operand.kind != OperandKind::Const) compile_error(run, Msg::ExpectingConstant);
        value.assign(operand.text.view());
    }
    // The symbol is made for the name while the token after the value waits.
    if (form != ConstantForm::Const || !constant_already_defined(run, name, value))
        create_symbol(run, SymbolKind::Constant, false, name.view(), name.bucket, value)->ref = 1;
    if (has_value) drop_operand(run);
    if (recording(run)) {
        record_event_at(run, EventType::ConstantDefined, {}, written, value, 0, name_span);
        // The value as written: from its first token to the end of its last.
        const SourceSpan last = run.events.previous_token;
        if (has_value && value_start.file == last.file && last.end >= value_start.begin)
            run.events.events->back().body = {value_start.file, value_start.begin, last.end};
    }
}

}  // namespace

// constants := (CONST | DEFINE) name '=' value { [','] name '=' value }
//            | CDEFINE name [value]
void compile_constant_definition(CompileRun& run, ConstantForm form) {
    next_token(run);
    skip_statement_ends(run);
    if (token_code(run) != TK_IDENTIFIER) return;
    if (form == ConstantForm::Cdefine) {
        run.lex.long_suffix_mode = true;
        define_constant(run, form);
        run.lex.long_suffix_mode = false;
        return;
    }
    for (;;) {
        define_constant(run, form);
        skip_statement_ends(run);
        if (token_code(run) == TK_COMMA) {
            next_token(run);
            skip_statement_ends(run);
            expect(run, TK_IDENTIFIER, Msg::ExpectingIdentifier);
        } else if (token_code(run) != TK_IDENTIFIER) {
            return;
        }
    }
}

// The driver points the lexer at the text of a /D option (with the first
// '=' made a blank) and calls this; the end of that text is END_OF_FILE.
void compile_option_definition(CompileRun& run) { compile_constant_definition(run, ConstantForm::Cdefine); }

}  // namespace qtav
