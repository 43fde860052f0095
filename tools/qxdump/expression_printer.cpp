#include "tools/qxdump/expression_printer.h"

#include "tools/qxdump/text_quoting.h"
#include "translator/run/reserved_names.h"
#include "translator/run/variable_numbers.h"

namespace qxdump {

using namespace qtav;

namespace {

constexpr int PRIMARY = 100;       // binds tighter than any operator
constexpr size_t TEXT_PIECE = 64;  // longer constants are written in pieces

int precedence_of(const Expr& e) { return e.kind == Expr::Kind::Binary ? precedence(e.token) : PRIMARY; }

// Where a constant stands decides how a long one may be written in pieces.
enum class Place {
    Alone,      // a whole expression, or the left operand of || or weaker: bare pieces fold first
    Leftmost,   // first in a statement under a stronger operator: no '(' may begin it
    Elsewhere,  // parenthesised pieces
};

// A long constant as a concatenation of its pieces: the parser folds it
// back into the one text, and no line grows too long.
std::string constant(const std::string& text, Place place) {
    if (text.size() <= TEXT_PIECE || place == Place::Leftmost) return constant_literal(text);
    std::string out;
    for (size_t at = 0; at < text.size(); at += TEXT_PIECE) {
        if (at) out += std::string(" ||") + BREAK_MARK + " ";
        out += quote_text(std::string_view(text).substr(at, TEXT_PIECE));
    }
    return place == Place::Alone ? out : "(" + out + ")";
}

std::string print(const Expr& e, const SourceNames& names, Place place = Place::Elsewhere);

std::string arguments(const std::vector<Expr>& args, const SourceNames& names) {
    std::string out = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += std::string(",") + BREAK_MARK + " ";
        out += print(args[i], names);
    }
    return out + ")";
}

std::string operand(const Expr& e, const Expr& parent, bool right, const SourceNames& names, Place place) {
    std::string s = print(e, names, place);
    return written_in_parentheses(e, parent, right) ? "(" + s + ")" : s;
}

std::string print(const Expr& e, const SourceNames& names, Place place) {
    switch (e.kind) {
        case Expr::Kind::Const: return constant(e.text, place);
        case Expr::Kind::Var: return names.variable(e.ref);
        case Expr::Kind::Ref: return e.ref == PLACEHOLDER_REF ? std::string() : names.variable(e.ref);
        case Expr::Kind::Omitted: return std::string();
        case Expr::Kind::Field:
            return (e.ref ? names.variable(e.ref) : std::string()) + "." + SourceNames::field_name(e.field);
        case Expr::Kind::Call:
            // The name called is whatever symbol the body sees under it: a
            // procedure's link entry mostly, a variable's number at times.
            return names.variable(e.ref) + arguments(e.args, names);
        case Expr::Kind::Function: return function_name(e) + arguments(e.args, names);
        case Expr::Kind::Setting: return SourceNames::lower(reserved_names[e.token].name());
        case Expr::Kind::Unary: {
            // The operand of a unary operator is a primary; another unary one
            // is parenthesised too, so that no "--" starts a comment.
            const Expr& a = e.args[0];
            std::string s = print(a, names);
            if (a.kind == Expr::Kind::Binary || a.kind == Expr::Kind::Unary) s = "(" + s + ")";
            return (e.token == TK_MINUS ? "-" : e.token == TK_NOT ? "not " : "bitcomp ") + s;
        }
        case Expr::Kind::Binary: {
            const int p = precedence(e.token);
            Place left = p <= precedence(TK_BAR_BAR) ? Place::Alone
                         : place == Place::Elsewhere ? Place::Elsewhere
                                                     : Place::Leftmost;
            return operand(e.args[0], e, false, names, left) + " " + operator_text(e.token) + BREAK_MARK + " " +
                   operand(e.args[1], e, true, names, Place::Elsewhere);
        }
    }
    return std::string();
}

}  // namespace

bool written_in_parentheses(const Expr& operand, const Expr& parent, bool right) {
    const int p = precedence_of(operand), q = precedence(parent.token);
    return p < q || (right && p == q);
}

std::string operator_text(int token) {
    switch (token) {
        case TK_STAR_STAR: return "**";
        case TK_STAR: return "*";
        case TK_SLASH: return "/";
        case TK_PERCENT: return "%";
        case TK_SLASH_SLASH: return "//";
        case TK_PLUS: return "+";
        case TK_MINUS: return "-";
        case TK_BAR_BAR: return "||";
        case TK_EQUAL: return "=";
        case TK_LESS_GREATER: return "<>";
        case TK_LESS: return "<";
        case TK_LESS_EQUAL: return "<=";
        case TK_GREATER: return ">";
        case TK_GREATER_EQUAL: return ">=";
        case TK_EQUAL_EQUAL: return "==";
        case TK_SLASH_EQUAL_EQUAL: return "/==";
        case TK_LESS_LESS: return "<<";
        case TK_LESS_LESS_EQUAL: return "<<=";
        case TK_GREATER_GREATER: return ">>";
        case TK_GREATER_GREATER_EQUAL: return ">>=";
        default: return SourceNames::lower(reserved_names[token].name());  // AND, OR, BITAND ...
    }
}

std::string function_name(const Expr& e) {
    const int n = static_cast<int>(e.args.size());
    for (int token = 32; token < TOKEN_COUNT; ++token) {
        const ReservedName& r = reserved_names[token];
        if (!(r.kind & FUNCTION) || (r.kind & PROCEDURE) || instruction_code(token) != e.ref) continue;
        if (n < min_arguments(token) || n > max_arguments(token)) continue;
        return SourceNames::lower(r.name());
    }
    throw ReadError{"built-in function " + std::to_string(e.ref) + " with " + std::to_string(n) +
                    " arguments has no name"};
}

std::string print_expression(const Expr& e, const SourceNames& names) { return print(e, names, Place::Alone); }

}  // namespace qxdump
