// The code buffer of one definition, the emission primitives and jump chains.
#pragma once
#include <cstdint>

namespace qtav {

struct CompileRun;

// Checks the limit (message 266) and returns the n bytes just reserved.
uint8_t* reserve_code(CompileRun& run, int n);
void emit_byte(CompileRun& run, uint8_t byte);
void emit_opcode(CompileRun& run, int code);
void emit_word(CompileRun& run, uint16_t value);
void emit_dword(CompileRun& run, uint32_t value);
void emit_bytes(CompileRun& run, const uint8_t* bytes, int n);
void emit_op_word(CompileRun& run, int code, uint16_t w);
void emit_op_byte(CompileRun& run, int code, uint8_t b);
void emit_op_byte_word(CompileRun& run, int code, uint8_t b, uint16_t w);
void emit_op_word_byte(CompileRun& run, int code, uint16_t w, uint8_t b);
void emit_op_word_word(CompileRun& run, int code, uint16_t w1, uint16_t w2);
// Reads and writes a 16-bit word already in the buffer.
uint16_t code_word_at(const CompileRun& run, uint16_t offset);
void patch_word(CompileRun& run, uint16_t offset, uint16_t value);
// The same for a 32-bit field (offsets of a DEF's key entries lie beyond 64 KB).
uint32_t code_dword_at(const CompileRun& run, uint32_t offset);
void patch_dword(CompileRun& run, uint32_t offset, uint32_t value);
// Resolves the jump chain whose newest pending operand is at `head`.
void apply_patch(CompileRun& run, uint16_t head);
// Emits a backward jump to `target` in the current definition.
void emit_jump_back(CompileRun& run, uint16_t target);
// Module position at which the next instruction will be emitted.
uint32_t code_position(const CompileRun& run);
// Appends the buffer to the module image (message 261 past the limit).
void flush_definition(CompileRun& run);

}  // namespace qtav
