// How a module numbers its variables and names: the universals, the locals
// of a body and its parameters each take a range of the numbers the code
// names variables by.
#pragma once
#include <cstdint>

namespace qtav {

constexpr int MAX_NAME = 28;  // characters of a name that are stored and compared
constexpr uint16_t FIRST_LOCAL_REF = 8201;
constexpr uint16_t LAST_UNIVERSAL_REF = FIRST_LOCAL_REF - 1;
constexpr uint16_t LAST_LOCAL_REF = 9239;
constexpr uint16_t FIRST_PARAMETER_REF = 9240;
constexpr int MAX_PARAMETERS = 8;

// Parameter n (1..MAX_PARAMETERS) is variable FIRST_PARAMETER_REF + 2(n - 1)
// when passed by value, the one after when passed by reference.
constexpr uint16_t parameter_ref(int n, bool by_reference) {
    return static_cast<uint16_t>(FIRST_PARAMETER_REF + 2 * (n - 1) + (by_reference ? 1 : 0));
}

constexpr uint16_t PLACEHOLDER_REF = 2;  // link entry of the variable "."

}  // namespace qtav
