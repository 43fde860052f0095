// Expressions printed with the fewest parentheses that make the parser
// build the same tree: operators are left-associative, so a right operand
// of the same precedence is parenthesised, a left one is not.
#pragma once
#include <string>

#include "tools/qxdump/recovered_code.h"
#include "tools/qxdump/source_names.h"

namespace qxdump {

// Marks a place where a long line may be broken (after a binary operator
// or an argument's comma, where the parser reads on over a line end).
constexpr char BREAK_MARK = '\x1f';

std::string print_expression(const Expr& e, const SourceNames& names);

// Whether an operand of the binary operator `parent` is written in
// parentheses: one that binds less tightly, or a right one that binds alike.
bool written_in_parentheses(const Expr& operand, const Expr& parent, bool right);

// The operator's text, as written between its operands.
std::string operator_text(int token);
// The name under which a built-in function with this code and this many
// arguments is called.
std::string function_name(const Expr& e);

}  // namespace qxdump
