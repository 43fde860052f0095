// Driving the translator's parts without a source: the current token set
// by hand, and the message number a failing operation ends with.
#pragma once
#include <string_view>

#include "translator/diagnostics/diagnostics.h"
#include "translator/driver/compile_run.h"

namespace qtav::testing {

// Makes `name` (upper case, as the lexer leaves it) the current identifier
// token, with the hash and bucket the lexer gives it: the 16-bit sum of its
// codes, and that sum modulo the number of symbol buckets.
void set_identifier(CompileRun& run, std::string_view name);

// The message number of the CompileError that ends `operation`, or 0 when
// it returns.
template <typename F>
int error_of(F&& operation) {
    try {
        operation();
    } catch (const CompileError& e) {
        return e.number;
    }
    return 0;
}

}  // namespace qtav::testing
