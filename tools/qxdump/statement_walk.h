// Walks over recovered statements in source order: every operand of an
// expression, and every name a statement list uses.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/qxdump/recovered_code.h"
#include "translator/run/variable_numbers.h"

namespace qxdump {

// Calls f on `e` and on each of its operands, outermost first.
template <typename F>
void each_expr(const Expr& e, const F& f) {
    f(e);
    for (const Expr& a : e.args) each_expr(a, f);
}

// Calls f(kind, ref) for every name a statement list uses, in source order:
// 'v' a variable, 'c' a procedure call, 'k' a KEYS keyset.
template <typename F>
void each_name(const std::vector<Statement>& list, const F& f) {
    auto expr = [&](const Expr& e) {
        each_expr(e, [&](const Expr& x) {
            if (x.kind == Expr::Kind::Var || x.kind == Expr::Kind::Ref || (x.kind == Expr::Kind::Field && x.ref))
                f('v', x.ref);
            if (x.kind == Expr::Kind::Call) f('c', x.ref);
        });
    };
    for (const Statement& s : list) {
        switch (s.kind) {
            case Statement::Kind::Assign:
            case Statement::Kind::FieldAssign:
                if (s.ref) f('v', s.ref);
                break;
            case Statement::Kind::For: f('v', s.ref); break;
            case Statement::Kind::Keys: f('k', s.ref); break;
            default: break;
        }
        for (const Expr& e : s.values) expr(e);
        for (const BuiltinArgument& a : s.arguments) {
            if (a.by_value)
                expr(a.value);
            else
                f('v', a.ref);
        }
        for (const ParseItem& item : s.items)
            if (item.kind == ParseItem::Kind::Target || item.kind == ParseItem::Kind::PatternVar) f('v', item.ref);
        for (const auto& block : s.blocks) each_name(block, f);
    }
}

// Whether a statement list uses a local variable (a body with locals
// cannot read UNIVERSAL *: every new name would be universal there).
inline bool has_locals(const std::vector<Statement>& list) {
    bool found = false;
    each_name(list, [&](char kind, uint16_t ref) {
        if (kind == 'v' && ref >= qtav::FIRST_LOCAL_REF && ref < qtav::FIRST_PARAMETER_REF) found = true;
    });
    return found;
}

}  // namespace qxdump
