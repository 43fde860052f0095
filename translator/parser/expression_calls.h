// Primaries of expressions that are calls or compile-time look-ups; used by
// parse_primary only.
#pragma once

namespace qtav {

struct CompileRun;

// name(args), the IDENTIFIER current and directly followed by '('.
void parse_procedure_call(CompileRun& run, int operator_position);
// A built-in function with its argument list, the function name current.
void parse_function_call(CompileRun& run, int operator_position);
// DEFINED(name): "1" when name is a constant, else "0".
void parse_defined(CompileRun& run);
// SAYERROR('text'): the number of the editor message with that text.
void parse_sayerror_number(CompileRun& run);

}  // namespace qtav
