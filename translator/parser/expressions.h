// Expressions: the compile-time operand stack, folding and emission.
#pragma once
#include <cstdint>
#include <string_view>

#include "translator/run/counted_text.h"
#include "translator/run/expr_state.h"

namespace qtav {

struct CompileRun;

// Name tables of expressions.
// Number of a field name (upper case), or -1 when it is none.
int field_number(std::string_view name);
struct Setting {
    uint16_t token;
    uint16_t read_code;    // instruction that yields the setting's value
    uint16_t assign_code;  // instruction that sets it from the stack
};
// The setting named by a token, or nullptr.
const Setting* find_setting(int token);
// Number of the editor message with exactly this (upper-cased) text; false
// when there is none.
bool editor_message_number(std::string_view upper_text, int32_t& number);
// Q truth: a text is false when it is empty or "0".
bool is_true(std::string_view text);

Operand& push_operand(CompileRun& run);  // error 35 when full
Operand& top_operand(CompileRun& run);
void drop_operand(CompileRun& run);  // pops without emitting
void push_constant(CompileRun& run, std::string_view text);
void push_computed(CompileRun& run);
// Emits the load of the top operand and pops it (38 when the stack is empty).
void emit_operand(CompileRun& run);
// Emits the load of an operand without popping it.
void emit_load(CompileRun& run, const Operand& operand);

void parse_expression(CompileRun& run);
void parse_subexpression(CompileRun& run, int operator_position);
void parse_primary(CompileRun& run, int operator_position);
void apply_operator(CompileRun& run, int code);
int parse_arguments(CompileRun& run, int operator_position, bool by_reference, bool must_exist_value);
void parse_field(CompileRun& run);

}  // namespace qtav
