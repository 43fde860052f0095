// The state of the expression compiler: the compile-time operand and
// operator stacks.
#pragma once
#include <cstdint>

#include "translator/run/counted_text.h"
#include "translator/run/variable_numbers.h"

namespace qtav {

constexpr int MAX_OPERANDS = 39;
constexpr int OPERATOR_STACK_SIZE = 100;
constexpr uint16_t OPERATOR_FLOOR = 27;  // never produced by the lexer; precedence 0

enum class OperandKind : uint16_t { Const = 1, Var = 3, Computed = 4 };

// Written in full by push_operand before it is read (see CountedText).
struct Operand {
    OperandKind kind;
    uint16_t ref;
    CountedText text;
};

struct ExprState {
    Operand operands[MAX_OPERANDS + 1];  // entry 0 is the unused bottom
    int operand_top = 0;
    uint16_t operators[OPERATOR_STACK_SIZE];
    int operator_top = 0;         // slot 0 unused
    bool condition_mode = false;  // COMPILE IF: comparisons ignore case
};

}  // namespace qtav
