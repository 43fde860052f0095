// The stack of open compile-time conditionals (COMPILE IF ... ENDIF).
#pragma once
#include <cstdint>

namespace qtav {

constexpr int MAX_OPEN_CONDITIONALS = 20;

struct IfEntry {
    int16_t level = 0;
    int16_t taken = -1;
};

struct CifState {
    int16_t cif_level = 0;
    IfEntry if_stack[MAX_OPEN_CONDITIONALS + 1];
    int top = 0;  // entry 0 is the base: no group open
    // Set while the condition of a COMPILE IF is read, before its group is
    // pushed: a Ctrl-Z line met then ends the file one token later.
    bool reading_if_condition = false;
};

}  // namespace qtav
