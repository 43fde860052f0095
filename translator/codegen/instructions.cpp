// The instruction table and the one decoder of instruction bytes, shared by
// the emitter's callers and by the module reader, so that both read the
// same codes, mnemonics and operand layouts.
#include "translator/codegen/instructions.h"

#include <array>
#include <string>

#include "translator/run/reserved_names.h"

namespace qtav {

const InstructionInfo fixed_instructions[] = {
#define INSTRUCTION(code, enum_name, mnemonic, operands) {code, mnemonic, operands},
#include "instructions.def"
#undef INSTRUCTION
};
const int fixed_instruction_count = static_cast<int>(sizeof(fixed_instructions) / sizeof(fixed_instructions[0]));

namespace {

// How many arguments a statement's mode byte admits: a comma after the
// k-th argument is refused when the byte shifted k times is 0x80.
int statement_argument_limit(uint8_t mode) {
    for (int k = 1; k < 8; ++k)
        if (static_cast<uint8_t>(mode << k) == 0x80) return k;
    return 8;
}

struct InstructionTable {
    std::array<InstructionShape, INSTRUCTION_CODE_COUNT> shapes{};
    std::array<std::string, INSTRUCTION_CODE_COUNT> builtin_names;

    InstructionTable() {
        for (int i = 0; i < fixed_instruction_count; ++i) {
            const InstructionInfo& info = fixed_instructions[i];
            InstructionShape& s = shapes[info.code];
            s.code = info.code;
            s.mnemonic = info.mnemonic;
            s.operands = info.operands;
            s.known = true;
        }
        // A built-in's mnemonic is its reserved name; of synonyms the first
        // in table order names the code. Fixed instructions keep their own
        // entry (ARG and CALL share their codes with them and agree on the
        // layout).
        for (int token = 32; token < TOKEN_COUNT; ++token) {
            const ReservedName& r = reserved_names[token];
            if (!(r.kind & (FUNCTION | PROCEDURE))) continue;
            int code = instruction_code(token);
            if (code <= 0 || code >= INSTRUCTION_CODE_COUNT) continue;
            InstructionShape& s = shapes[code];
            if (s.known) {
                // Statements sharing a code (PAGE_UP and BACKWARD) may take
                // different argument lists: the one that admits the most
                // arguments also reads every shorter list the same way.
                if (s.builtin && s.statement && (r.kind & PROCEDURE) &&
                    statement_argument_limit(r.aux) > statement_argument_limit(s.mode))
                    s.mode = r.aux;
                continue;
            }
            builtin_names[code].assign(r.name());
            for (char& c : builtin_names[code])
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            s.code = static_cast<uint16_t>(code);
            s.mnemonic = builtin_names[code];
            s.known = true;
            s.builtin = true;
            s.count_byte = min_arguments(token) != max_arguments(token);
            s.statement = (r.kind & PROCEDURE) != 0;
            s.mode = r.aux;
            s.max_args = static_cast<uint8_t>(max_arguments(token));
        }
    }
};

const InstructionTable& table() {
    static const InstructionTable t;
    return t;
}

uint32_t read_le(const uint8_t* p, int width) {
    uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

const InstructionShape* find_instruction(int code) {
    if (code < 0 || code >= INSTRUCTION_CODE_COUNT) return nullptr;
    const InstructionShape& s = table().shapes[code];
    return s.known ? &s : nullptr;
}

int operand_width(char shape) {
    switch (shape) {
        case 'b':
        case 'f':
        case COUNT_OPERAND: return 1;
        case 'w':
        case 'j':
        case 's':
        case 'v':
        case 'l': return 2;
        case 'd': return 4;
        default: return 0;
    }
}

int reference_operand_count(uint8_t mode, int count) {
    int refs = 0;
    for (int i = 0; i < count; ++i)
        if (i >= 8 || !(mode & (0x80 >> i))) ++refs;
    return refs;
}

bool decode_instruction(const uint8_t* bytes, size_t pos, size_t end, DecodedInstruction& out) {
    if (pos >= end) return false;
    size_t at = pos;
    int code = bytes[at++];
    if (code <= WIDE_PREFIX_LIMIT) {
        if (at >= end) return false;
        code = (code << 8) | bytes[at++];
        if (code < WIDE_CODE_START) return false;  // the emitter never writes this
    }
    const InstructionShape* shape = find_instruction(code);
    if (!shape) return false;
    out.offset = static_cast<uint32_t>(pos);
    out.code = static_cast<uint16_t>(code);
    out.shape = shape;
    out.operands.clear();
    auto take = [&](char letter) {
        int width = operand_width(letter);
        if (end - at < static_cast<size_t>(width)) return false;
        out.operands.push_back({letter, read_le(bytes + at, width)});
        at += width;
        return true;
    };
    if (!shape->builtin) {
        for (char letter : shape->operands)
            if (!take(letter)) return false;
    } else {
        int count = shape->max_args;
        if (shape->count_byte) {
            if (!take(COUNT_OPERAND)) return false;
            count = static_cast<int>(out.operands.back().value);
        }
        if (shape->statement) {
            for (int i = reference_operand_count(shape->mode, count); i > 0; --i)
                if (!take('v')) return false;
        }
    }
    out.length = static_cast<uint32_t>(at - pos);
    return true;
}

void encode_instruction(const DecodedInstruction& instruction, std::vector<uint8_t>& out) {
    if (instruction.code >= WIDE_CODE_START) out.push_back(static_cast<uint8_t>(instruction.code >> 8));
    out.push_back(static_cast<uint8_t>(instruction.code & 0xFF));
    for (const InstructionOperand& op : instruction.operands) {
        int width = operand_width(op.shape);
        for (int i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(op.value >> (8 * i)));
    }
}

}  // namespace qtav
