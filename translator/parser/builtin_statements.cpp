// Built-in procedures used as statements (TOP, GETLINE, SAYERROR ...), all
// compiled by one rule driven by the reserved-name attributes: the
// instruction code, the argument range and the argument-mode byte (one bit
// per argument from bit 7 down, 1 = by value, 0 = a variable that receives a
// result).
//
// Emitted form: the loads of the value arguments in source order, the code,
// the argument count when the range is not a single number, then the
// variable numbers of the reference arguments.
#include "translator/codegen/code_buffer.h"
#include "translator/codegen/instructions.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/parser/expect.h"
#include "translator/parser/expressions.h"
#include "translator/parser/statements.h"
#include "translator/run/reserved_names.h"
#include "translator/run/run_state.h"
#include "translator/source/lexer.h"

namespace qtav {

namespace {

// A nonzero mode byte other than 0x80 allows at most eight arguments before
// the shift test stops the list; every procedure's byte is such a byte.
constexpr int MAX_BUILTIN_ARGUMENTS = 8;
constexpr uint8_t MODE_LIST_END = 0x80;

struct ReferenceArguments {
    uint16_t refs[MAX_BUILTIN_ARGUMENTS];
    int count = 0;
};

// One argument; the COMMA of an omitted one stays current.
void compile_builtin_argument(CompileRun& run, bool by_value, ReferenceArguments& references) {
    run.symbols.must_exist = by_value;
    const bool omitted = token_code(run) == TK_COMMA;
    if (omitted) {
        Operand& placeholder = push_operand(run);
        placeholder.kind = OperandKind::Var;
        placeholder.ref = PLACEHOLDER_REF;
    } else {
        parse_expression(run);
    }
    if (by_value) {
        if (omitted) {
            drop_operand(run);
            emit_opcode(run, OP_PUSH_OMITTED);
        } else {
            emit_operand(run);
        }
        return;
    }
    if (run.expr.operand_top == 0) compile_error(run, Msg::InternalErrorInPops);
    const Operand& target = top_operand(run);
    if (target.kind != OperandKind::Var) compile_error(run, Msg::NotAssignable);
    if (references.count == MAX_BUILTIN_ARGUMENTS) compile_error(run, Msg::InvalidParameterCount);
    references.refs[references.count++] = target.ref;
    drop_operand(run);
}

}  // namespace

// builtin_statement := PROCEDURE_NAME [argument { ',' [argument] }]
void compile_builtin_statement(CompileRun& run) {
    const int name = token_code(run);
    const int code = instruction_code(name);
    const int minimum = min_arguments(name);
    const int maximum = max_arguments(name);
    uint8_t mode = reserved_names[name].aux;

    if (maximum == 0) {
        emit_opcode(run, code);
        next_token(run);  // what follows on the line is left to the statement list
        return;
    }
    ReferenceArguments references;
    int count = 0;
    next_token(run);
    if (token_code(run) != TK_END_OF_STATEMENT && !(token_kind(token_code(run)) & ENDS_STATEMENTS)) {
        for (;;) {
            ++count;
            compile_builtin_argument(run, (mode & 0x80) != 0, references);
            if (token_code(run) != TK_COMMA) break;
            mode = static_cast<uint8_t>(mode << 1);
            if (mode == MODE_LIST_END) compile_error(run, Msg::InvalidParameterCount);
            next_token(run);
            skip_statement_ends(run);
        }
    }
    if (count < minimum) compile_error(run, Msg::ExpectingComma);
    emit_opcode(run, code);
    if (minimum != maximum) emit_byte(run, static_cast<uint8_t>(count));
    for (int i = 0; i < references.count; ++i) emit_word(run, references.refs[i]);
}

}  // namespace qtav
