// The instruction set: fixed codes from instructions.def; built-in codes come
// from the reserved-name table.
#pragma once
#include <cstdint>
#include <string_view>

namespace qtav {

enum Opcode : uint16_t {
#define INSTRUCTION(code, enum_name, mnemonic, operands) OP_##enum_name = code,
#include "instructions.def"
#undef INSTRUCTION
};

struct InstructionInfo {
    uint16_t code;
    std::string_view mnemonic;
    std::string_view operands;  // operand shapes, see instructions.def
};

extern const InstructionInfo fixed_instructions[];
extern const int fixed_instruction_count;

}  // namespace qtav
