/*
 * Expression trees are rebuilt here from the stack code of one statement. take() gets the
 * instructions in code order. It pushes a leaf for a load, and for an operator or call it pops the
 * operand trees, checks them and pushes one node holding them. Binary operators are looked up in a
 * table and joined by binary(), settings come from a shared table, and the other built-in
 * functions are known by their instruction shape. What remains on the stack at the end is handed
 * over by take_all(). Code that breaks a check ends in a ReadError giving the instruction's
 * offset.
 */
#include "tools/qxdump/expression_recovery.h"

#include <cstdio>

#include "tools/qxdump/module_reader.h"
#include "translator/run/reserved_names.h"
#include "translator/run/variable_numbers.h"

namespace qxdump {

using namespace qtav;

namespace {

// Never returns, so a caller may test a condition and go on without an else. The offset is padded
// to six hex digits: 6700 is shown as 0x001a2c.
[[noreturn]] void fail_at(uint32_t at, const std::string& what) {
    char where[32];
    std::snprintf(where, sizeof where, "0x%06x", at);
    throw ReadError{"code at " + std::string(where) + ": " + what};
}

// `reversed` means that the operand pushed first is the right one in the source.
struct OperatorCode {
    uint16_t code;
    int token;
    bool reversed;
};

// Every code an operator compiles to. The comparisons have no reversed
// form of their own: their mirror comparison stands in, and reads the same.
constexpr OperatorCode operator_codes[] = {
    {OP_OP_STAR_STAR, TK_STAR_STAR, false},
    {OP_OP_STAR_STAR_REV, TK_STAR_STAR, true},
    {OP_MULTIPLY, TK_STAR, false},
    {OP_DIVIDE, TK_SLASH, false},
    {OP_DIVIDE_REV, TK_SLASH, true},
    {OP_OP_PERCENT, TK_PERCENT, false},
    {OP_OP_PERCENT_REV, TK_PERCENT, true},
    {OP_OP_SLASH_SLASH, TK_SLASH_SLASH, false},
    {OP_OP_SLASH_SLASH_REV, TK_SLASH_SLASH, true},
    {OP_ADD, TK_PLUS, false},
    {OP_SUBTRACT, TK_MINUS, false},
    {OP_SUBTRACT_REV, TK_MINUS, true},
    {OP_CONCAT, TK_BAR_BAR, false},
    {OP_CONCAT_REV, TK_BAR_BAR, true},
    {OP_EQ, TK_EQUAL, false},
    {OP_NE, TK_LESS_GREATER, false},
    {OP_LT, TK_LESS, false},
    {OP_LE, TK_LESS_EQUAL, false},
    {OP_GT, TK_GREATER, false},
    {OP_GE, TK_GREATER_EQUAL, false},
    {OP_EQ_EXACT, TK_EQUAL_EQUAL, false},
    {OP_NE_EXACT, TK_SLASH_EQUAL_EQUAL, false},
    {OP_LT_EXACT, TK_LESS_LESS, false},
    {OP_LE_EXACT, TK_LESS_LESS_EQUAL, false},
    {OP_GT_EXACT, TK_GREATER_GREATER, false},
    {OP_GE_EXACT, TK_GREATER_GREATER_EQUAL, false},
    {OP_AND, TK_AND, false},
    {OP_OR, TK_OR, false},
    {OP_BITAND, TK_BITAND, false},
    {OP_BITOR, TK_BITOR, false},
    {OP_BITXOR, TK_BITXOR, false},
    {OP_SHL, TK_SHL, false},
    {OP_SHL_REV, TK_SHL, true},
    {OP_SHR, TK_SHR, false},
    {OP_SHR_REV, TK_SHR, true},
};

// The lookups below stop at the first row that matches, so where rows share a code, their order in
// settings.def decides which token is returned.
struct SettingCodes {
    int token;
    uint16_t read_code, assign_code;
};

// The shared settings table, read here for the first spelling of each.
constexpr SettingCodes setting_codes[] = {
#define SETTING(token, read_code, assign_code) {TK_##token, read_code, assign_code},
#include "translator/parser/settings.def"
#undef SETTING
};

}  // namespace

// The outputs are written only on a match, so a caller must test the result and not the token.
bool operator_token(uint16_t code, int& token, bool& reversed) {
    for (const OperatorCode& o : operator_codes) {
        if (o.code == code) {
            token = o.token;
            reversed = o.reversed;
            return true;
        }
    }
    return false;
}

int setting_token_for_read(uint16_t code) {
    for (const SettingCodes& s : setting_codes)
        if (s.read_code == code) return s.token;
    return 0;
}

int setting_token_for_assign(uint16_t code) {
    for (const SettingCodes& s : setting_codes)
        if (s.assign_code == code) return s.token;
    return 0;
}

// The entries come back in push order, so the first argument pushed becomes args[0]. With a, b, c
// on the stack, pop(2) returns b, c and leaves a; pop(0) returns an empty list, as a call without
// arguments needs.
std::vector<Expr> ExpressionStack::pop(size_t n, uint32_t at) {
    // Must come before the iterator arithmetic, which would otherwise reach below the start of the
    // stack.
    if (stack_.size() < n) fail_at(at, "an operand is missing");
    std::vector<Expr> out(std::make_move_iterator(stack_.end() - static_cast<std::ptrdiff_t>(n)),
                          std::make_move_iterator(stack_.end()));
    stack_.resize(stack_.size() - n);
    return out;
}

std::vector<Expr> ExpressionStack::take_all() {
    std::vector<Expr> out = std::move(stack_);
    // Leaves the stack empty, ready for another statement.
    stack_.clear();
    return out;
}

// [X, Y] on the stack, Y on top. In source order the parser loads both
// operands at the operator unless the left one is computed already; a
// computed right operand with a simple left one is loaded first, and the
// operator's reversed code (where it has one) takes them in that order.
void ExpressionStack::binary(int token, bool reversed, uint32_t at) {
    std::vector<Expr> xy = pop(2, at);
    Expr& x = xy[0];
    Expr& y = xy[1];
    Expr node;
    node.kind = Expr::Kind::Binary;
    node.token = token;
    if (x.kind == Expr::Kind::Const && y.kind == Expr::Kind::Const)
        fail_at(at, "an operator on two constants, which the translator folds");
    if (reversed) {
        // For a - b * c the product is computed first and a is loaded after it, so x is b * c and
        // y is a under OP_SUBTRACT_REV. Swapping them gives back a - b * c. Any other mix of
        // operands would have been loaded in source order and needs no reversed code.
        if (!x.computed() || y.computed()) fail_at(at, "a reversed operator on operands in source order");
        node.args = {std::move(y), std::move(x)};
    } else {
        if (!x.computed() && y.computed()) fail_at(at, "a loaded operand below a computed one");
        // Codes without a reversed row keep stack order: a + b * c comes back as b * c + a, which
        // turn_operands() can turn round later. From here on x and y are moved from, so later
        // checks must read node.args.
        node.args = {std::move(x), std::move(y)};
    }
    for (const Expr& a : node.args)
        if (a.kind == Expr::Kind::Ref || a.kind == Expr::Kind::Omitted)
            fail_at(at, "an argument placeholder as an operand");
    stack_.push_back(std::move(node));
}

// When the result is false the stack is unchanged. A ReadError, however, may come after operands
// were popped, so the stack must not be used further after one.
bool ExpressionStack::take(const DecodedInstruction& in) {
    auto operand = [&](size_t i) { return in.operands.at(i).value; };
    const uint32_t at = in.offset;
    Expr e;
    switch (in.code) {
        case OP_PUSH_STRING: {
            auto it = texts_.find(static_cast<uint16_t>(operand(0)));
            if (it == texts_.end()) fail_at(at, "push_string names no text");
            e.kind = Expr::Kind::Const;
            e.text = it->second;
            stack_.push_back(std::move(e));
            return true;
        }
        case OP_PUSH_VAR:
        case OP_PUSH_VAR_REF:
            // A Ref is accepted only as a procedure's argument; operators and built-in functions
            // reject it.
            e.kind = in.code == OP_PUSH_VAR ? Expr::Kind::Var : Expr::Kind::Ref;
            e.ref = static_cast<uint16_t>(operand(0));
            stack_.push_back(std::move(e));
            return true;
        // Stands for an argument left out of a built-in call. Procedure calls mark theirs with a
        // Ref to PLACEHOLDER_REF instead.
        case OP_PUSH_OMITTED:
            e.kind = Expr::Kind::Omitted;
            stack_.push_back(std::move(e));
            return true;
        case OP_PUSH_FIELD:
            e.kind = Expr::Kind::Field;
            e.ref = static_cast<uint16_t>(operand(0));
            e.field = static_cast<uint8_t>(operand(1));
            stack_.push_back(std::move(e));
            return true;
        case OP_CALL_LINK:
            e.kind = Expr::Kind::Call;
            e.ref = static_cast<uint16_t>(operand(1));
            // Operand 0 is the argument count, operand 1 the procedure's link.
            e.args = pop(operand(0), at);
            for (size_t i = 0; i < e.args.size(); ++i) {
                const Expr& a = e.args[i];
                if (a.kind == Expr::Kind::Var || a.kind == Expr::Kind::Omitted)
                    fail_at(at, "a procedure argument loaded by value");
                // A gap is allowed before a later argument: with two arguments, a placeholder at
                // index 0 passes and one at index 1 fails.
                if (a.kind == Expr::Kind::Ref && a.ref == PLACEHOLDER_REF && i + 1 == e.args.size())
                    fail_at(at, "a procedure call whose last argument is left out");
            }
            stack_.push_back(std::move(e));
            return true;
        case OP_ARG:
            e.kind = Expr::Kind::Function;
            e.token = TK_ARG;
            e.args = pop(operand(0), at);
            // Leaves the switch instead of returning, so that the argument checks below it apply
            // here too.
            break;
        case OP_NEGATE:
        case OP_NOT:
        case OP_BITCOMP:
            e.kind = Expr::Kind::Unary;
            e.token = in.code == OP_NEGATE ? TK_MINUS : in.code == OP_NOT ? TK_NOT : TK_BITCOMP;
            e.args = pop(1, at);
            if (!e.args[0].computed() && e.args[0].kind != Expr::Kind::Var)
                fail_at(at, "a unary operator on a constant, which the translator folds");
            if (e.args[0].kind == Expr::Kind::Ref || e.args[0].kind == Expr::Kind::Omitted)
                fail_at(at, "an argument placeholder as an operand");
            stack_.push_back(std::move(e));
            return true;
        default: {
            bool reversed = false;
            int token = 0;
            if (operator_token(in.code, token, reversed)) {
                binary(token, reversed, at);
                return true;
            }
            if (int token = setting_token_for_read(in.code)) {
                e.kind = Expr::Kind::Setting;
                e.token = token;
                stack_.push_back(std::move(e));
                return true;
            }
            const InstructionShape* shape = in.shape;
            // Decided before anything is popped, which keeps the promise that a refused
            // instruction takes nothing.
            if (!shape || !shape->builtin || shape->statement) return false;
            e.kind = Expr::Kind::Function;
            e.token = 0;  // chosen by the printer from the code and the count
            e.ref = in.code;
            // The count is in the code only for functions with a count byte; for the others
            // max_args entries are popped.
            size_t count = shape->count_byte ? operand(0) : shape->max_args;
            e.args = pop(count, at);
            break;
        }
    }
    // A built-in function's arguments: values, or left out (not the last).
    for (size_t i = 0; i < e.args.size(); ++i) {
        const Expr& a = e.args[i];
        if (a.kind == Expr::Kind::Ref) fail_at(at, "a built-in argument passed by reference");
        if (a.kind == Expr::Kind::Omitted && i + 1 == e.args.size())
            fail_at(at, "a built-in call whose last argument is left out");
    }
    // Only the OP_ARG case arrives without a code in ref; the default case has set it already.
    if (e.ref == 0) e.ref = in.code;
    stack_.push_back(std::move(e));
    return true;
}

}  // namespace qxdump
