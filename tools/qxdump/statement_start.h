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

// What the order of the names made asks of a statement, as the walk in
// source order sees it at the statement's start.
struct NameOrder {
    // Whether the simple operand `first` may be read before `rest`, as the
    // statement would read them once swapped.
    std::function<bool(const Expr& first, const Expr& rest)> may_read_first;
    // Whether the walk is to swap this operator so that the new name right
    // of it is read first.
    std::function<bool(const Expr& e)> wants_new_name_first;
};

// Swaps the operands of one operator along the left edge of `e` so that
// the statement begins as an expression statement: an operator that reads
// the same either way round, over a computed left operand and a simple
// right one, which it loads itself after the left one in either order, so
// the code stays the same. That is done where `e` would not begin as one,
// and where a new name on the edge is to be read first but NAME = would
// begin the statement. Left as it is where no operator can.
void begin_expression_statement(Expr& e, const NameOrder& order);

}  // namespace qxdump
