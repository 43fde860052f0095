// Definitions: the top-level loop of the translator.
#pragma once
#include <cstdint>

namespace qtav {

struct CompileRun;

// Compiles definitions until END_OF_FILE (the current token is the first one).
void compile_definitions(CompileRun& run);
// Compiles the /D text the lexer now points at as a CDEFINE definition.
void compile_option_definition(CompileRun& run);

// Pieces shared by the definition handlers.

// Compiles a body from the current token on: BodyHeader, body start,
// statement list, local count. The caller then calls emit_body_end.
void compile_body(CompileRun& run, uint8_t argument_count);
// The instruction that closes a body, chosen by return_opcode.
void emit_body_end(CompileRun& run);
// Emits a KeysetHeader into the empty CodeBuffer and points the key link at
// its link field.
void begin_keyset(CompileRun& run, bool overlay, bool clear);

// The handlers, each with its keyword current; each leaves the token after
// its definition current.
void compile_main_entry(CompileRun& run);
void compile_event_entry(CompileRun& run);
void compile_procedure(CompileRun& run);
void compile_command(CompileRun& run);
void compile_keyset(CompileRun& run);
void compile_key_definition(CompileRun& run);
enum class ConstantForm : uint8_t { Const, Define, Cdefine };
void compile_constant_definition(CompileRun& run, ConstantForm form);
void compile_setting(CompileRun& run);  // the token after SET current
void compile_comment_attribute(CompileRun& run);

}  // namespace qtav
