// The first token of an expression statement. The statement parser takes
// an expression only from a name, a field, a number, a text or a built-in
// function; a sign, NOT, BITCOMP or a parenthesis there ends the statement
// list, a setting's name begins a setting assignment, and a name or a field
// followed by '=' an assignment. A recovered expression that would begin so
// is written with a simple operand first where an operator allows it.
#pragma once
#include <functional>

#include "tools/qxdump/recovered_code.h"

namespace qxdump {

// Whether the statement written from `e` compiles as this expression.
bool begins_an_expression_statement(const Expr& e);

// Says whether the simple operand `first` may be read before `rest`, as the
// statement would read it once they are swapped.
using MayReadFirst = std::function<bool(const Expr& first, const Expr& rest)>;

// Where `e` would not begin an expression statement, swaps the operands of
// one operator along its left edge so that it does: an operator that reads
// the same either way round, over a computed left operand and a simple
// right one, which it loads itself after the left one in either order, so
// the code stays the same. Left as it is where no operator can.
void begin_expression_statement(Expr& e, const MayReadFirst& may_read_first);

}  // namespace qxdump
