// The instruction set: fixed codes from instructions.def; built-in codes come
// from the reserved-name table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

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

// Codes 256 and above are written as two bytes, high byte first; a first
// byte of WIDE_PREFIX_LIMIT or less is therefore always such a high byte.
constexpr int WIDE_CODE_START = 256;
constexpr uint8_t WIDE_PREFIX_LIMIT = 10;
constexpr int INSTRUCTION_CODE_COUNT = 512;  // every code in use lies below

// Operand shape of a built-in's argument-count byte (not used in the
// fixed table, which lists its count byte of ARG as a plain 'b').
constexpr char COUNT_OPERAND = 'n';

// How one instruction code is laid out. Fixed instructions carry their
// operand shapes; a built-in function or statement takes its layout from
// the reserved-name table: a count byte when its argument count varies,
// and for a statement one variable number per reference argument.
struct InstructionShape {
    uint16_t code = 0;
    std::string_view mnemonic;
    std::string_view operands;  // fixed instructions only
    bool known = false;
    bool builtin = false;
    bool count_byte = false;
    bool statement = false;  // built-in statement (reference operands follow)
    uint8_t mode = 0;        // argument-mode byte of a statement
    uint8_t max_args = 0;
};

// The layout of `code`, or nullptr when no instruction has that code.
const InstructionShape* find_instruction(int code);
// Bytes of one operand of the given shape letter (0 for an unknown letter).
int operand_width(char shape);
// Number of reference operands of a statement given `count` arguments:
// one per clear bit among the top `count` bits of the mode byte (shifted
// out bits count as clear, as the argument rule shifts the byte in 8 bits).
int reference_operand_count(uint8_t mode, int count);

struct InstructionOperand {
    char shape;
    uint32_t value;
};

struct DecodedInstruction {
    uint32_t offset = 0;  // position of the first code byte
    uint32_t length = 0;  // code and operand bytes
    uint16_t code = 0;
    const InstructionShape* shape = nullptr;
    std::vector<InstructionOperand> operands;
};

// Decodes the instruction at bytes[pos], reading nothing at or past `end`.
// Returns false (and leaves `out` unspecified) for an unknown code or an
// instruction that does not fit before `end`.
bool decode_instruction(const uint8_t* bytes, size_t pos, size_t end, DecodedInstruction& out);
// Appends the bytes of a decoded instruction, as the emitter writes them.
void encode_instruction(const DecodedInstruction& instruction, std::vector<uint8_t>& out);

}  // namespace qtav
