// The instruction table and the decoder the module reader uses.
#include <gtest/gtest.h>

#include "translator/codegen/instructions.h"

namespace qtav {
namespace {

using Bytes = std::vector<uint8_t>;

// The vector's size is the decoder's bound, so bytes cut off its end count as missing.
bool decode(const Bytes& bytes, DecodedInstruction& out) {
    return decode_instruction(bytes.data(), 0, bytes.size(), out);
}

Bytes reencode(const DecodedInstruction& in) {
    Bytes out;
    encode_instruction(in, out);
    return out;
}

TEST(InstructionTable, FixedInstructionsDecodeWithTheirOperandsAndReencode) {
    for (int i = 0; i < fixed_instruction_count; ++i) {
        const InstructionInfo& info = fixed_instructions[i];
        Bytes bytes;
        if (info.code >= 256) bytes.push_back(static_cast<uint8_t>(info.code >> 8));
        bytes.push_back(static_cast<uint8_t>(info.code));
        size_t operand_bytes = 0;
        for (char shape : info.operands) operand_bytes += static_cast<size_t>(operand_width(shape));
        // Operand bytes count up from 0x80, so each differs from its neighbours and a swapped or
        // skipped byte shows in the re-encoding.
        for (size_t k = 0; k < operand_bytes; ++k) bytes.push_back(static_cast<uint8_t>(0x80 + k));
        DecodedInstruction in;
        ASSERT_TRUE(decode(bytes, in)) << info.mnemonic;
        EXPECT_EQ(in.code, info.code);
        EXPECT_EQ(in.shape->mnemonic, info.mnemonic);
        EXPECT_EQ(in.length, bytes.size()) << info.mnemonic;
        EXPECT_EQ(in.operands.size(), info.operands.size());
        EXPECT_EQ(reencode(in), bytes) << info.mnemonic;
        // One byte short is no instruction.
        Bytes cut(bytes.begin(), bytes.end() - 1);
        // Cutting a one-byte code without operands leaves an empty buffer, which must be refused
        // as well.
        EXPECT_FALSE(decode(cut, in)) << info.mnemonic;
    }
}

TEST(InstructionTable, OperandShapesOfTheJumpAndLoopInstructions) {
    DecodedInstruction in;
    ASSERT_TRUE(decode({55, 0x01, 0x20, 0x10, 0x00, 0xFE, 0xFF}, in));
    EXPECT_EQ(in.shape->mnemonic, "for_init");
    ASSERT_EQ(in.operands.size(), 3u);
    EXPECT_EQ(in.operands[0].shape, 'v');
    EXPECT_EQ(in.operands[0].value, 0x2001u);
    EXPECT_EQ(in.operands[1].value, 0x10u);
    EXPECT_EQ(in.operands[2].shape, 'j');
    // Operands are decoded as raw unsigned values: the jump bytes FE FF give 0xFFFE, not -2.
    EXPECT_EQ(in.operands[2].value, 0xFFFEu);
    ASSERT_TRUE(decode({65, 1, 2, 3, 4}, in));
    EXPECT_EQ(in.operands[0].value, 0x04030201u);
}

// Built-ins take their layout from the reserved-name table: a count byte
// when the argument count varies, then a variable number for every
// reference argument among those given.
struct BuiltinCase {
    const char* what;
    Bytes bytes;
    // Empty where the case does not check the name.
    std::string_view mnemonic;
    // Decoded operands: the count byte, if the code has one, plus one for each reference argument.
    size_t operands;
};

// Value arguments leave no bytes behind the code, so 47 with count 2 has one variable number and
// with count 3 two, giving 2 and 3 operands. Code 234 with 4 arguments has only its third by
// reference, 0x2001: again 2 operands.
TEST(InstructionTable, BuiltinLayoutsFollowTheReservedNames) {
    const BuiltinCase cases[] = {
        {"statement without arguments", {245}, "top", 0},
        {"fixed count, value argument", {121}, "", 0},
        {"reference, value: count 2", {47, 2, 0x05, 0x20}, "getline", 2},
        {"reference, value, reference: count 3", {47, 3, 0x05, 0x20, 0x06, 0x20}, "getline", 3},
        {"count 0", {27, 0}, "deleteline", 1},
        {"function with a count byte", {14, 1}, "arg", 1},
        {"wide function, fixed count", {1, 1}, "peek32", 0},
        {"code of PAGE_UP and BACKWARD, 4 arguments: value, value, reference, value",
         {234, 4, 0x01, 0x20}, "page_up", 2},
    };
    for (const BuiltinCase& c : cases) {
        DecodedInstruction in;
        ASSERT_TRUE(decode(c.bytes, in)) << c.what;
        EXPECT_EQ(in.length, c.bytes.size()) << c.what;
        EXPECT_EQ(in.operands.size(), c.operands) << c.what;
        if (!c.mnemonic.empty()) {
            EXPECT_EQ(in.shape->mnemonic, c.mnemonic) << c.what;
        }
        EXPECT_EQ(reencode(in), c.bytes) << c.what;
    }
}

// A code below 256 has one spelling: 105 is an instruction as a single byte but not as 0, 105.
// Accepting both would break the rule that re-encoding gives back the bytes read.
TEST(InstructionTable, BytesThatAreNoInstruction) {
    DecodedInstruction in;
    EXPECT_FALSE(decode({}, in));
    EXPECT_FALSE(decode({0}, in)) << "a lone high byte";
    EXPECT_FALSE(decode({0, 105}, in)) << "a one-byte code written wide";
    EXPECT_FALSE(decode({1, 0xFF}, in)) << "no code 511";
    EXPECT_FALSE(decode({47, 3, 0x05, 0x20, 0x06}, in)) << "second reference cut off";
    EXPECT_EQ(find_instruction(0), nullptr);
    EXPECT_EQ(find_instruction(100000), nullptr);
}

// The mask is read from its top bit down, 1 for a value and 0 for a reference. 0x50 starts 0, 1,
// 0: two arguments hold one reference, three hold two. Past eight arguments zeros are shifted in,
// so 0xFF with 10 gives 2.
TEST(InstructionTable, ReferenceCountTreatsShiftedOutBitsAsReferences) {
    EXPECT_EQ(reference_operand_count(0x50, 2), 1);
    EXPECT_EQ(reference_operand_count(0x50, 3), 2);
    EXPECT_EQ(reference_operand_count(0xFF, 8), 0);
    EXPECT_EQ(reference_operand_count(0xFF, 10), 2);
}

}  // namespace
}  // namespace qtav
