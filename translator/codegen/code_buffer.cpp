// Emission into the code buffer of one definition, forward-jump chains and
// the move of a finished definition into the module image.
#include "translator/codegen/code_buffer.h"

#include <cstdio>
#include <cstring>

#include "translator/codegen/instructions.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/run/module_records.h"
#include "translator/run/run_state.h"

namespace qtav {

uint8_t* reserve_code(CompileRun& run, int n) {
    CodeBuffer& code = run.code;
    if (code.code_length + n > CODE_LIMIT) compile_error(run, Msg::CodeTooLarge);
    uint8_t* at = code.bytes + code.code_length;
    code.code_length = static_cast<uint16_t>(code.code_length + n);
    return at;
}

void emit_byte(CompileRun& run, uint8_t byte) { *reserve_code(run, 1) = byte; }

void emit_opcode(CompileRun& run, int code) {
    if (code >= WIDE_CODE_START) {
        uint8_t* p = reserve_code(run, 2);
        p[0] = static_cast<uint8_t>(code >> 8);
        p[1] = static_cast<uint8_t>(code);
    } else {
        emit_byte(run, static_cast<uint8_t>(code));
    }
}

void emit_word(CompileRun& run, uint16_t value) { store_le16(reserve_code(run, 2), value); }

void emit_dword(CompileRun& run, uint32_t value) { store_le32(reserve_code(run, 4), value); }

void emit_bytes(CompileRun& run, const uint8_t* bytes, int n) {
    if (n <= 0) return;
    std::memcpy(reserve_code(run, n), bytes, static_cast<size_t>(n));
}

void emit_op_word(CompileRun& run, int code, uint16_t w) {
    emit_opcode(run, code);
    emit_word(run, w);
}

void emit_op_byte(CompileRun& run, int code, uint8_t b) {
    emit_opcode(run, code);
    emit_byte(run, b);
}

void emit_op_byte_word(CompileRun& run, int code, uint8_t b, uint16_t w) {
    emit_opcode(run, code);
    emit_byte(run, b);
    emit_word(run, w);
}

void emit_op_word_byte(CompileRun& run, int code, uint16_t w, uint8_t b) {
    emit_opcode(run, code);
    emit_word(run, w);
    emit_byte(run, b);
}

void emit_op_word_word(CompileRun& run, int code, uint16_t w1, uint16_t w2) {
    emit_opcode(run, code);
    emit_word(run, w1);
    emit_word(run, w2);
}

uint16_t code_word_at(const CompileRun& run, uint16_t offset) { return load_le16(run.code.bytes + offset); }

void patch_word(CompileRun& run, uint16_t offset, uint16_t value) { store_le16(run.code.bytes + offset, value); }

uint32_t code_dword_at(const CompileRun& run, uint32_t offset) { return load_le32(run.code.bytes + offset); }

void patch_dword(CompileRun& run, uint32_t offset, uint32_t value) { store_le32(run.code.bytes + offset, value); }

// A pending forward jump holds, in its displacement operand, the offset of
// the previous pending operand of its chain (0 ends the chain), so every
// link is smaller than the offset that holds it. Each operand receives the
// distance from itself to the current end of the code. A link that is not
// smaller than its own offset means the chain is broken: the place is
// reported on standard output and nothing beyond it is touched, because
// following it could overwrite code that is no jump operand, or never end.
void apply_patch(CompileRun& run, uint16_t head) {
    int walked = 0;
    for (uint16_t c = head; c != 0; ++walked) {
        if (c + 2 > run.code.code_length) break;  // not an operand of this definition
        uint16_t link = code_word_at(run, c);
        patch_word(run, c, static_cast<uint16_t>(run.code.code_length - c));
        if (link >= c) {
            char line[64];
            int n = std::snprintf(line, sizeof line, "Error in apply_patch, %04x >= %04x, %d\n", c, link, walked);
            write_bytes(run, STDOUT_HANDLE, line, static_cast<uint16_t>(n));
            break;
        }
        c = link;
    }
}

// The displacement counts from the operand, which follows the one-byte
// code: target - (code_length + 1).
void emit_jump_back(CompileRun& run, uint16_t target) {
    uint16_t displacement = static_cast<uint16_t>(target - run.code.code_length - 1);
    emit_op_word(run, OP_JUMP, displacement);
}

uint32_t code_position(const CompileRun& run) { return run.image.module_offset + run.code.code_length; }

void flush_definition(CompileRun& run) {
    ModuleImage& image = run.image;
    CodeBuffer& code = run.code;
    if (image.module_offset + code.code_length > MODULE_LIMIT) compile_error(run, Msg::ModuleTooLarge);
    std::memcpy(image.bytes + image.module_offset, code.bytes, code.code_length);
    image.module_offset += code.code_length;
    code.code_length = 0;
}

}  // namespace qtav
