#include "tools/qxdump/statement_start.h"

#include <optional>
#include <utility>
#include <vector>

#include "tools/qxdump/expression_printer.h"
#include "tools/qxdump/link_order.h"
#include "translator/run/reserved_names.h"

namespace qxdump {

using namespace qtav;

namespace {

void swap_operands(Expr& e, int mirror) {
    std::swap(e.args[0], e.args[1]);
    e.token = mirror;
}

}  // namespace

bool begins_an_expression_statement(const Expr& e) {
    const Expr* first = &e;
    bool before_equal = false;  // an '=' is written right after `first`
    while (first->kind == Expr::Kind::Binary) {
        if (written_in_parentheses(first->args[0], *first, false)) return false;
        before_equal = first->token == TK_EQUAL;
        first = &first->args[0];
    }
    switch (first->kind) {
        case Expr::Kind::Unary:
        case Expr::Kind::Setting: return false;
        case Expr::Kind::Var:
        case Expr::Kind::Field: return !before_equal;
        default: return true;
    }
}

void begin_expression_statement(Expr& e, const NameOrder& order) {
    // Below an operator whose left operand is parenthesised, nothing can
    // come first.
    std::vector<Expr*> edge;
    for (Expr* n = &e; n->kind == Expr::Kind::Binary; n = &n->args[0]) {
        edge.push_back(n);
        if (written_in_parentheses(n->args[0], *n, false)) break;
    }
    // The simple right operand of edge[i] first, if that may be.
    auto put_first = [&](size_t i) {
        Expr& n = *edge[i];
        const std::optional<int> mirror = swapped_operator(n.token);
        if (!mirror || !n.args[0].computed() || n.args[1].computed() || !order.may_read_first(n.args[1], n.args[0]))
            return false;
        const int token = n.token;
        swap_operands(n, *mirror);
        if (begins_an_expression_statement(e)) return true;
        swap_operands(n, token);
        return false;
    };
    // The walk puts the first new name it is to read first at the start
    // itself, unless an '=' follows it there: an operator above then takes
    // its simple operand first, and the '=' is no longer at the start.
    for (size_t i = 0; i < edge.size(); ++i) {
        if (!order.wants_new_name_first(*edge[i])) continue;
        if (edge[i]->token != TK_EQUAL) return;
        for (size_t above = 0; above < i; ++above)
            if (put_first(above)) return;
    }
    if (begins_an_expression_statement(e)) return;
    for (size_t i = 0; i < edge.size(); ++i)
        if (put_first(i)) return;
}

}  // namespace qxdump
