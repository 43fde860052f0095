// Calls in expressions: procedure calls, built-in functions with their
// argument lists, field access, and the compile-time DEFINED and SAYERROR.
#include <string>

#include "translator/codegen/code_buffer.h"
#include "translator/codegen/instructions.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/diagnostics/number_text.h"
#include "translator/parser/expect.h"
#include "translator/parser/expression_calls.h"
#include "translator/parser/expressions.h"
#include "translator/parser/names.h"
#include "translator/run/reserved_names.h"
#include "translator/run/run_state.h"
#include "translator/source/lexer.h"
#include "translator/source/run_events.h"
#include "translator/symbols/symbol_table.h"

namespace qtav {

namespace {

constexpr int MAX_CALL_ARGUMENTS = 255;  // the count travels as one byte

// Loads one argument: a variable passed by reference as its number, an
// omitted argument as push_omitted, anything else as its value.
void emit_argument(CompileRun& run, bool by_reference) {
    Operand& arg = top_operand(run);
    if (by_reference && arg.kind == OperandKind::Var) {
        emit_op_word(run, OP_PUSH_VAR_REF, arg.ref);
        drop_operand(run);
    } else if (arg.kind == OperandKind::Var && arg.ref == PLACEHOLDER_REF) {
        emit_opcode(run, OP_PUSH_OMITTED);
        drop_operand(run);
    } else {
        emit_operand(run);
    }
}

}  // namespace

// arguments := '(' [ [expr] { ',' {EOS} [expr] } ] ')'   (an empty argument
// is omitted; the last one may not be empty)
int parse_arguments(CompileRun& run, int operator_position, bool by_reference, bool must_exist_value) {
    bool saved_must_exist = run.symbols.must_exist;
    expect(run, TK_LEFT_PAREN, Msg::ExpectingLeftParen);
    next_token(run);
    int count = 0;
    if (run.lex.token.code != TK_RIGHT_PAREN) {
        for (;;) {
            run.symbols.must_exist = must_exist_value;
            if (run.lex.token.code == TK_COMMA) {
                Operand& gap = push_operand(run);
                gap.kind = OperandKind::Var;
                gap.ref = PLACEHOLDER_REF;
            } else {
                parse_subexpression(run, operator_position);
            }
            if (++count > MAX_CALL_ARGUMENTS) compile_error(run, Msg::InvalidParameterCount);
            emit_argument(run, by_reference);
            if (run.lex.token.code != TK_COMMA) break;
            next_token(run);
            skip_statement_ends(run);  // a comma at a line end continues the list
        }
        expect(run, TK_RIGHT_PAREN, Msg::ExpectingRightParen);
    }
    next_token(run);
    run.symbols.must_exist = saved_must_exist;
    return count;
}

// field := '.' IDENTIFIER, the DOT current and the object on top of the
// operand stack (its ref; 0 is the current file).
void parse_field(CompileRun& run) {
    next_token(run);
    expect(run, TK_IDENTIFIER, Msg::InvalidFieldName);
    int field = field_number(run.lex.token.view());
    if (field < 0) compile_error(run, Msg::InvalidFieldName);
    Operand& object = top_operand(run);
    emit_op_word_byte(run, OP_PUSH_FIELD, object.ref, static_cast<uint8_t>(field));
    object.kind = OperandKind::Computed;
    next_token(run);
}

void parse_procedure_call(CompileRun& run, int operator_position) {
    // Any symbol of the name that this body can see is called as it is;
    // an unknown name becomes a forward reference kept at module level.
    Symbol* symbol = find_token_symbol(run);
    if (symbol == nullptr || symbol->level < run.symbols.level - 1)
        symbol = create_token_symbol(run, SymbolKind::ProcRef, true);
    uint16_t link = symbol->ref;
    if (recording(run)) record_event(run, EventType::NameUsed, USED_PROCEDURE, run.lex.token.view());
    next_token(run);  // the '('
    int count = parse_arguments(run, operator_position, true, false);
    emit_op_byte_word(run, OP_CALL_LINK, static_cast<uint8_t>(count), link);
    push_computed(run);
}

void parse_function_call(CompileRun& run, int operator_position) {
    int token = run.lex.token.code;
    int minimum = min_arguments(token), maximum = max_arguments(token);
    int instruction = instruction_code(token);
    next_token(run);
    int count = parse_arguments(run, operator_position, false, true);
    if (count < minimum || count > maximum) compile_error(run, Msg::InvalidParameterCount);
    emit_opcode(run, instruction);
    if (minimum != maximum) emit_byte(run, static_cast<uint8_t>(count));
    push_computed(run);
}

void parse_defined(CompileRun& run) {
    next_token(run);
    expect(run, TK_LEFT_PAREN, Msg::ExpectingLeftParen);
    next_token(run);
    bool defined = false;
    if (run.lex.token.code == TK_IDENTIFIER) {
        const Symbol* symbol = find_token_symbol(run);
        defined = symbol != nullptr && symbol->kind == SymbolKind::Constant;
    }
    push_constant(run, defined ? "1" : "0");
    next_token(run);
    expect(run, TK_RIGHT_PAREN, Msg::ExpectingRightParen);
    next_token(run);
}

void parse_sayerror_number(CompileRun& run) {
    next_token(run);
    expect(run, TK_LEFT_PAREN, Msg::ExpectingLeftParen);
    next_token(run);
    expect(run, TK_STRING, Msg::ExpectingQuotedString);
    std::string text(run.lex.token.view());
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    int32_t number = 0;
    if (!editor_message_number(text, number)) compile_error(run, Msg::InvalidArgument);
    Operand& value = push_operand(run);
    value.kind = OperandKind::Const;
    int32_to_text(value.text, number);
    next_token(run);
    expect(run, TK_RIGHT_PAREN, Msg::ExpectingRightParen);
    next_token(run);
}

}  // namespace qtav
