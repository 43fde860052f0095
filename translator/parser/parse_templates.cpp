// PARSE ARG / PARSE VALUE expr WITH template: the template becomes a series
// of parsing instructions that the editor runs against the string.
#include "translator/codegen/code_buffer.h"
#include "translator/codegen/instructions.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/diagnostics/number_text.h"
#include "translator/parser/expect.h"
#include "translator/parser/expressions.h"
#include "translator/parser/names.h"
#include "translator/parser/statements.h"
#include "translator/run/run_state.h"
#include "translator/source/lexer.h"
#include "translator/symbols/string_pool.h"
#include "translator/symbols/symbol_table.h"

namespace qtav {

namespace {

constexpr uint16_t MAX_COLUMN = 32767;  // also the column "rest of the string"

// A target variable: a new name may be created here.
uint16_t resolve_target(CompileRun& run) {
    run.symbols.must_exist = false;
    resolve_variable(run, false);
    uint16_t ref = top_operand(run).ref;
    drop_operand(run);
    return ref;
}

// '(' IDENTIFIER ')', the '(' current: a pattern variable, which must exist.
uint16_t parse_pattern_variable(CompileRun& run) {
    expect_next(run, TK_IDENTIFIER, Msg::ExpectingVariableName);
    run.symbols.must_exist = true;
    resolve_variable(run, false);
    uint16_t ref = top_operand(run).ref;
    expect_next(run, TK_RIGHT_PAREN, Msg::ExpectingRightParen);
    drop_operand(run);
    return ref;
}

// The NUMBER current as a column or displacement; above 32767 is `error`.
uint16_t column_number(CompileRun& run, Msg error) {
    uint16_t n = text_to_uint16(run, run.lex.token.view());
    if (n > MAX_COLUMN) compile_error(run, error);
    return n;
}

// '+' NUMBER or '-' NUMBER, the sign current: the signed displacement.
uint16_t displacement(CompileRun& run) {
    bool negative = run.lex.token.code == TK_MINUS;
    expect_next(run, TK_NUMBER, Msg::ExpectingNumber);
    uint16_t n = column_number(run, Msg::ExpectingNumber);
    return negative ? static_cast<uint16_t>(-n) : n;
}

uint16_t pooled_literal(CompileRun& run) { return pool_string(run, run.lex.token.view()); }

// The source of the string: VALUE expr WITH, or ARG (the first argument).
void compile_parse_source(CompileRun& run) {
    int token = next_token(run);
    if (token == TK_VALUE) {
        next_token(run);
        parse_expression(run);
        emit_operand(run);
        expect(run, TK_WITH, Msg::ExpectingWith);
    } else if (token == TK_ARG) {
        emit_op_word(run, OP_PUSH_STRING, run.parser.one_text_offset);
        emit_op_byte(run, OP_ARG, 1);
    } else {
        compile_error(run, Msg::ExpectingValue);
    }
    emit_op_byte(run, OP_PARSE_BEGIN, 1);
}

}  // namespace

// parse := PARSE (ARG | VALUE expr WITH) { target | '.' | STRING | '(' var ')'
//          | NUMBER | '+' NUMBER | '-' NUMBER }
// A target waits for the item after it, which ends the target's part.
void compile_parse_statement(CompileRun& run) {
    compile_parse_source(run);
    bool pending = false;
    uint16_t target = 0;
    for (;;) {
        int token = next_token(run);
        if (!pending) {
            switch (token) {
                case TK_STRING: emit_op_word(run, OP_PARSE_FIND_STRING, pooled_literal(run)); break;
                case TK_LEFT_PAREN: emit_op_word(run, OP_PARSE_FIND_VAR, parse_pattern_variable(run)); break;
                case TK_NUMBER: {
                    uint16_t column = column_number(run, Msg::ColumnOutOfRange);
                    emit_op_word(run, OP_PARSE_COLUMN, column == 0 ? 1 : column);
                    break;
                }
                case TK_MINUS:
                case TK_PLUS: emit_op_word(run, OP_PARSE_RELATIVE, displacement(run)); break;
                case TK_DOT:
                    target = PLACEHOLDER_REF;
                    pending = true;
                    break;
                case TK_IDENTIFIER:
                    target = resolve_target(run);
                    pending = true;
                    break;
                case TK_END_OF_STATEMENT: emit_opcode(run, OP_CALL); return;
                default: compile_error(run, Msg::ExpectingSemicolon);
            }
            continue;
        }
        switch (token) {
            case TK_LEFT_PAREN: {
                uint16_t pattern = parse_pattern_variable(run);
                emit_op_word_word(run, OP_PARSE_VAR_FIND_VAR, pattern, target);
                break;
            }
            case TK_STRING: emit_op_word_word(run, OP_PARSE_VAR_FIND_STRING, pooled_literal(run), target); break;
            case TK_NUMBER:
                emit_op_word_word(run, OP_PARSE_VAR_COLUMN, target, column_number(run, Msg::ExpectingNumber));
                break;
            case TK_MINUS:
            case TK_PLUS: emit_op_word_word(run, OP_PARSE_VAR_RELATIVE, target, displacement(run)); break;
            case TK_DOT:
                emit_op_word(run, OP_PARSE_VAR_WORD, target);
                target = PLACEHOLDER_REF;
                continue;  // still pending
            case TK_IDENTIFIER: emit_op_word(run, OP_PARSE_VAR_WORD, target); break;
            case TK_END_OF_STATEMENT: emit_op_word_word(run, OP_PARSE_VAR_COLUMN, target, MAX_COLUMN); break;
            default: compile_error(run, Msg::ExpectingSemicolon);
        }
        // After the item that ended the target: a name is the next target,
        // the line end ends the template, anything else is read afresh.
        if (run.lex.token.code == TK_IDENTIFIER) {
            target = resolve_target(run);
        } else if (run.lex.token.code == TK_END_OF_STATEMENT) {
            emit_opcode(run, OP_CALL);
            return;
        } else {
            pending = false;
        }
    }
}

}  // namespace qtav
