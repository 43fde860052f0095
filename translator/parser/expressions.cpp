// Expressions: operator precedence over a shared operator stack, implicit
// concatenation, unary operators, and folding of operations on constants.
// Whatever cannot be folded is emitted as stack-machine code.
#include <array>
#include <cstring>
#include <string>

#include "translator/codegen/code_buffer.h"
#include "translator/codegen/instructions.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/parser/expect.h"
#include "translator/parser/expression_calls.h"
#include "translator/parser/expressions.h"
#include "translator/parser/names.h"
#include "translator/run/reserved_names.h"
#include "translator/run/run_state.h"
#include "translator/source/lexer.h"
#include "translator/symbols/decimal.h"
#include "translator/symbols/symbol_table.h"

namespace qtav {

namespace {

constexpr int CONCAT_PRECEDENCE = 4;

// How a binary operator folds when both operands are constants.
enum class Fold : uint8_t { Power, Multiply, Divide, AddSub, Bits, Concat, Compare, Exact, And, Or };
enum Relation : uint8_t { EQ, NE, LT, LE, GT, GE };

struct BinaryOperator {
    uint16_t token;
    uint16_t reversed;  // instruction when the operands lie reversed; 0: none
    Fold fold;
    uint8_t mode;  // routine mode, or the Relation of a comparison
};

constexpr BinaryOperator binary_operators[] = {
    {TK_STAR_STAR, OP_OP_STAR_STAR_REV, Fold::Power, 0},
    {TK_STAR, 0, Fold::Multiply, 0},
    {TK_SLASH, OP_DIVIDE_REV, Fold::Divide, 0},
    {TK_PERCENT, OP_OP_PERCENT_REV, Fold::Divide, 1},
    {TK_SLASH_SLASH, OP_OP_SLASH_SLASH_REV, Fold::Divide, 2},
    {TK_PLUS, 0, Fold::AddSub, 0},
    {TK_MINUS, OP_SUBTRACT_REV, Fold::AddSub, 1},
    {TK_BAR_BAR, OP_CONCAT_REV, Fold::Concat, 0},
    {TK_EQUAL, 0, Fold::Compare, EQ},
    {TK_LESS_GREATER, 0, Fold::Compare, NE},
    {TK_LESS, OP_GT, Fold::Compare, LT},
    {TK_LESS_EQUAL, OP_GE, Fold::Compare, LE},
    {TK_GREATER, OP_LT, Fold::Compare, GT},
    {TK_GREATER_EQUAL, OP_LE, Fold::Compare, GE},
    {TK_EQUAL_EQUAL, 0, Fold::Exact, EQ},
    {TK_SLASH_EQUAL_EQUAL, 0, Fold::Exact, NE},
    {TK_LESS_LESS, OP_GT_EXACT, Fold::Exact, LT},
    {TK_LESS_LESS_EQUAL, OP_GE_EXACT, Fold::Exact, LE},
    {TK_GREATER_GREATER, OP_LT_EXACT, Fold::Exact, GT},
    {TK_GREATER_GREATER_EQUAL, OP_LE_EXACT, Fold::Exact, GE},
    {TK_AMPERSAND, 0, Fold::And, 0},
    {TK_AND, 0, Fold::And, 0},
    {TK_BAR, 0, Fold::Or, 0},
    {TK_OR, 0, Fold::Or, 0},
    {TK_BITAND, 0, Fold::Bits, 0},
    {TK_BITOR, 0, Fold::Bits, 1},
    {TK_BITXOR, 0, Fold::Bits, 2},
    {TK_SHL, OP_SHL_REV, Fold::Bits, 5},
    {TK_SHR, OP_SHR_REV, Fold::Bits, 4},
};

// The row of each token code in binary_operators, -1 for none: built from
// the table when the translator is compiled (a search per operator was a
// noticeable part of an expression's cost).
constexpr std::array<int8_t, TOKEN_COUNT> make_operator_rows() {
    std::array<int8_t, TOKEN_COUNT> rows{};
    rows.fill(-1);
    for (size_t i = sizeof binary_operators / sizeof binary_operators[0]; i-- > 0;)
        rows[binary_operators[i].token] = static_cast<int8_t>(i);  // the first row of a token wins
    return rows;
}

constexpr std::array<int8_t, TOKEN_COUNT> operator_rows = make_operator_rows();

const BinaryOperator* find_binary_operator(int token) {
    if (token < 0 || token >= TOKEN_COUNT || operator_rows[token] < 0) return nullptr;
    return &binary_operators[operator_rows[token]];
}

void push_operator(CompileRun& run, uint16_t code) {
    ExprState& e = run.expr;
    if (e.operator_top >= OPERATOR_STACK_SIZE - 1) compile_error(run, Msg::ExpressionTooComplex);
    e.operators[++e.operator_top] = code;
}

// Pops and applies operators above `floor` while their precedence is at
// least `min_precedence`.
void reduce_operators(CompileRun& run, int floor, int min_precedence) {
    ExprState& e = run.expr;
    while (e.operator_top > floor && precedence(e.operators[e.operator_top]) >= min_precedence) {
        int code = e.operators[e.operator_top--];
        apply_operator(run, code);
    }
}

std::string upper_cased(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Exact comparison: unsigned bytes, the first difference decides; a prefix
// is smaller than the longer text.
int compare_exact(std::string_view a, std::string_view b) {
    size_t common = a.size() < b.size() ? a.size() : b.size();
    int c = common ? std::memcmp(a.data(), b.data(), common) : 0;
    if (c != 0) return c < 0 ? -1 : 1;
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool relation_holds(int relation, int order) {
    switch (relation) {
        case EQ: return order == 0;
        case NE: return order != 0;
        case LT: return order < 0;
        case LE: return order <= 0;
        case GT: return order > 0;
        default: return order >= 0;
    }
}

int compare_constants(CompileRun& run, const BinaryOperator& op, std::string_view a, std::string_view b,
                      CountedText& scratch) {
    std::string ua, ub;
    if (run.expr.condition_mode) {
        ua = upper_cased(a);
        ub = upper_cased(b);
        a = ua;
        b = ub;
    }
    if (op.fold == Fold::Exact) return compare_exact(a, b);
    return dec_add_sub(scratch, a, b, 2);
}

// Both operands constant: the result replaces the left one's text.
void fold_constants(CompileRun& run, const BinaryOperator& op, Operand& left, const Operand& right) {
    std::string_view a = left.text.view(), b = right.text.view();
    int status = 0;
    switch (op.fold) {
        case Fold::Power: status = dec_power(left.text, a, b); break;
        case Fold::Multiply: status = dec_multiply(left.text, a, b); break;
        case Fold::Divide: status = dec_divide(left.text, a, b, op.mode); break;
        case Fold::AddSub: status = dec_add_sub(left.text, a, b, op.mode); break;
        case Fold::Bits: status = bit_op(left.text, a, b, op.mode); break;
        case Fold::Compare:
        case Fold::Exact: {
            int order = compare_constants(run, op, a, b, left.text);
            left.text.assign(relation_holds(op.mode, order) ? "1" : "0");
            break;
        }
        case Fold::And: left.text.assign(is_true(a) && is_true(b) ? "1" : "0"); break;
        case Fold::Or: left.text.assign(is_true(a) || is_true(b) ? "1" : "0"); break;
        case Fold::Concat:
            if (left.text.length + right.text.length > MAX_TEXT) compile_error(run, Msg::ExpressionTooComplex);
            std::memcpy(left.text.text + left.text.length, right.text.text, right.text.length);
            left.text.length = static_cast<uint16_t>(left.text.length + right.text.length);
            break;
    }
    if (status != 0) compile_error(run, Msg::ExpectingNumber);
}

// Unary -, NOT and BITCOMP on the operand on top of the stack.
void apply_unary(CompileRun& run, int token) {
    Operand& op = top_operand(run);
    if (op.kind == OperandKind::Const) {
        int status = 0;
        if (token == TK_MINUS)
            status = dec_add_sub(op.text, "0", op.text.view(), 1);
        else if (token == TK_NOT)
            op.text.assign(is_true(op.text.view()) ? "0" : "1");
        else
            status = bit_op(op.text, op.text.view(), {}, 3);
        if (status != 0) compile_error(run, Msg::InvalidNumber);
        return;
    }
    emit_operand(run);
    push_computed(run);
    emit_opcode(run, token == TK_MINUS ? OP_NEGATE : token == TK_NOT ? OP_NOT : OP_BITCOMP);
}

// name: a variable or constant, or a field of a variable (name.FIELD);
// name(args): a procedure call.
void parse_name(CompileRun& run, int operator_position) {
    char after = *run.source.current.cursor;
    if (after == '(') {
        parse_procedure_call(run, operator_position);
        return;
    }
    resolve_variable(run, true);
    next_token(run);
    if (after == '.' && run.lex.token.code == TK_DOT && top_operand(run).kind == OperandKind::Var) parse_field(run);
}

}  // namespace

// expression := subexpression, with an operator stack of its own
void parse_expression(CompileRun& run) {
    // The lexer may evaluate a COMPILE IF condition in the middle of an
    // expression (after a binary operator at a line end), so the stack of
    // the enclosing expression is kept aside rather than overwritten.
    ExprState& e = run.expr;
    uint16_t saved[OPERATOR_STACK_SIZE];
    int saved_top = e.operator_top;
    std::memcpy(saved, e.operators, sizeof saved);
    e.operator_top = 0;
    parse_subexpression(run, 0);
    std::memcpy(e.operators, saved, sizeof saved);
    e.operator_top = saved_top;
}

// subexpression := primary { binop {EOS} primary | [blank] primary }
void parse_subexpression(CompileRun& run, int operator_position) {
    ExprState& e = run.expr;
    e.operator_top = operator_position;
    push_operator(run, OPERATOR_FLOOR);
    const int floor = e.operator_top;
    for (;;) {
        parse_primary(run, e.operator_top);
        int token = run.lex.token.code;
        if (token_kind(token) & BINARY_OP) {
            reduce_operators(run, floor, precedence(token));
            push_operator(run, static_cast<uint16_t>(token));
            next_token(run);
            skip_statement_ends(run);  // an operator at a line end continues the expression
            continue;
        }
        if (!starts_joined_operand(token)) break;
        // Juxtaposition is concatenation; a blank or tab between the two
        // operands becomes one blank in the result.
        reduce_operators(run, floor, CONCAT_PRECEDENCE);
        push_operator(run, TK_BAR_BAR);
        if (blank_before_token(run)) {
            push_constant(run, " ");
            apply_operator(run, TK_BAR_BAR);
        }
    }
    reduce_operators(run, floor, 0);
    e.operator_top = operator_position;
}

// primary := {+ | - | NOT | BITCOMP} ( NUMBER | STRING | '(' subexpression ')'
//            | name | name '(' args ')' | name '.' field | '.' field
//            | DEFINED '(' name ')' | SAYERROR '(' STRING ')' | setting
//            | function '(' args ')' | key name )
void parse_primary(CompileRun& run, int operator_position) {
    int token = run.lex.token.code;
    switch (token) {
        case TK_PLUS:
            next_token(run);
            parse_primary(run, operator_position);
            return;
        case TK_MINUS:
        case TK_NOT:
        case TK_BITCOMP:
            next_token(run);
            parse_primary(run, operator_position);
            apply_unary(run, token);
            return;
        case TK_NUMBER:
        case TK_STRING:
            push_constant(run, run.lex.token.view());
            next_token(run);
            return;
        case TK_LEFT_PAREN:
            next_token(run);
            parse_subexpression(run, operator_position);
            expect(run, TK_RIGHT_PAREN, Msg::ExpectingRightParen);
            next_token(run);
            return;
        case TK_IDENTIFIER: parse_name(run, operator_position); return;
        case TK_DOT: {
            Operand& file = push_operand(run);  // object 0: the current file
            file.kind = OperandKind::Var;
            file.ref = 0;
            parse_field(run);
            return;
        }
        case TK_DEFINED: parse_defined(run); return;
        case TK_SAYERROR: parse_sayerror_number(run); return;
        case TK_END_OF_FILE:
            // Nothing could follow: never leave an operator without its operand.
            compile_error(run, Msg::InvalidExpression);
        default: break;
    }
    if (const Setting* setting = find_setting(token)) {
        next_token(run);
        emit_opcode(run, setting->read_code);
        push_computed(run);
        return;
    }
    if (token_kind(token) & FUNCTION) {
        parse_function_call(run, operator_position);
        return;
    }
    if (token_kind(token) & KEY) {
        // A key name is the two-byte text of its key byte and flag byte.
        uint16_t key = reserved_names[token].word;
        const char bytes[2] = {static_cast<char>(key & 0xFF), static_cast<char>(key >> 8)};
        push_constant(run, std::string_view(bytes, 2));
        next_token(run);
        return;
    }
    compile_error(run, Msg::InvalidExpression);
}

// Combines the two operands on top of the stack: left below, right on top.
void apply_operator(CompileRun& run, int code) {
    ExprState& e = run.expr;
    if (e.operand_top < 2) compile_error(run, Msg::InternalErrorInPops);
    Operand& left = e.operands[e.operand_top - 1];
    Operand& right = e.operands[e.operand_top];
    const BinaryOperator* op = find_binary_operator(code);
    if (op == nullptr) compile_error(run, Msg::InternalErrorInPops);
    if (left.kind == OperandKind::Const && right.kind == OperandKind::Const) {
        fold_constants(run, *op, left, right);
        --e.operand_top;
        return;
    }
    // When only the right operand is already on the run-time stack, the
    // loads put the left one above it: the reversed instruction (if the
    // operator has one) takes them in that order.
    bool reversed = left.kind != OperandKind::Computed && right.kind == OperandKind::Computed;
    emit_load(run, left);
    emit_load(run, right);
    e.operand_top -= 2;
    push_computed(run);
    int instruction = reversed && op->reversed ? op->reversed : reserved_names[code].op;
    emit_opcode(run, instruction);
}

}  // namespace qtav
