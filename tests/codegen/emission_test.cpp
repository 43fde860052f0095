// Emission primitives, the code limit, jump chains and flushing.
#include <gtest/gtest.h>

#include "tests/support/programs.h"
#include "tests/support/test_run.h"
#include "translator/codegen/code_buffer.h"
#include "translator/codegen/instructions.h"
#include "translator/codegen/module_image.h"
#include "translator/diagnostics/diagnostics.h"

namespace qtav {
namespace {

using testing::TestRun;
using Bytes = std::vector<uint8_t>;

// Pins the bytes that the emission primitives put in a run's code buffer and what later steps do
// to them. Forward jumps are threaded into a chain through their own operands until apply_patch
// turns these into displacements; flush_definition then moves the buffer to the end of the module
// image. The limit tests also check that a refused step leaves the length or offset as it was.
TEST(Emission, OpcodesBelow256AreOneByteAndWideCodesHighByteFirst) {
    TestRun t;
    emit_opcode(t.run, 255);
    emit_opcode(t.run, 256);
    emit_opcode(t.run, 266);
    emit_opcode(t.run, OP_PUSH_STRING);
    EXPECT_EQ(t.code(), (Bytes{255, 1, 0, 1, 10, 105}));
}

TEST(Emission, OperandsAreLittleEndianInTheOrderOfEachForm) {
    TestRun t;
    emit_byte(t.run, 0xAB);
    emit_word(t.run, 0x1234);
    emit_dword(t.run, 0xDEADBEEF);
    const uint8_t run_bytes[] = {7, 8, 9};
    emit_bytes(t.run, run_bytes, 3);
    emit_op_word(t.run, OP_PUSH_VAR, 0x2019);
    emit_op_byte(t.run, OP_ARG, 1);
    emit_op_byte_word(t.run, OP_CALL_LINK, 2, 0x0304);
    emit_op_word_byte(t.run, OP_PUSH_FIELD, 0x0506, 7);
    // This code is a wide one, so its own two bytes come out high first (1, 0) while both its
    // operands are low first: 0xFFE0 as E0 FF and 12 as 12, 0.
    emit_op_word_word(t.run, OP_SOURCE_LINE, 0xFFE0, 12);
    EXPECT_EQ(t.code(), (Bytes{0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 7, 8, 9, 106,  0x19, 0x20, 14, 1,
                               22,   2,    0x04, 0x03, 45,   0x06, 0x05, 7, 1, 0, 0xE0, 0xFF, 12,   0}));
}

TEST(Emission, DefinitionOf65279BytesFitsAndOneMoreIsMessage266) {
    TestRun t;
    std::vector<uint8_t> block(CODE_LIMIT - 1, 0x2A);
    emit_bytes(t.run, block.data(), static_cast<int>(block.size()));
    emit_byte(t.run, 36);
    EXPECT_EQ(t.run.code.code_length, CODE_LIMIT);
    try {
        emit_byte(t.run, 36);
        FAIL() << "no error past the code limit";
    } catch (const CompileError& e) {
        EXPECT_EQ(e.number, 266);
    }
    EXPECT_EQ(t.run.code.code_length, CODE_LIMIT);
    // A wide code that would straddle the limit is refused as a whole.
    t.run.code.code_length = CODE_LIMIT - 1;
    // One byte is free here and code 256 needs two. Writing the first before checking for the
    // second would leave half a code in the buffer.
    EXPECT_THROW(emit_opcode(t.run, 256), CompileError);
    EXPECT_EQ(t.run.code.code_length, CODE_LIMIT - 1);
}

// Emits a forward jump into `chain` the way loops and IF statements do:
// the operand holds the previous pending operand, the head moves to it.
void emit_chained(TestRun& t, int code, uint16_t& chain) {
    // The operand must be written before the head moves, since it stores the old head; 0 marks the
    // end of the chain. The new head is the offset of the operand word just emitted, hence the
    // length less 2.
    emit_op_word(t.run, code, chain);
    chain = static_cast<uint16_t>(t.run.code.code_length - 2);
}

int16_t displacement_at(const TestRun& t, uint16_t offset) {
    return static_cast<int16_t>(code_word_at(t.run, offset));
}

TEST(JumpChains, EveryOperandOfAChainLandsAtTheCurrentEnd) {
    TestRun t;
    emit_word(t.run, 0);  // a body header takes offset 0..3
    emit_word(t.run, 0);
    uint16_t chain = 0;
    emit_chained(t, OP_JUMP_IF_FALSE, chain);  // operand at 5
    emit_opcode(t.run, OP_NOT);
    emit_chained(t, OP_JUMP, chain);  // operand at 9
    emit_chained(t, OP_JUMP, chain);  // operand at 12
    emit_opcode(t.run, OP_RETURN);
    std::string out = testing::capture_fd(1, [&] { apply_patch(t.run, chain); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(t.run.code.code_length, 15);
    // A displacement counts from the operand's own offset, not from the next code: the end is 15,
    // so the operands at 5, 9 and 12 get 10, 6 and 3.
    EXPECT_EQ(displacement_at(t, 5), 10);
    EXPECT_EQ(displacement_at(t, 9), 6);
    EXPECT_EQ(displacement_at(t, 12), 3);
}

TEST(JumpChains, EmptyChainChangesNothing) {
    TestRun t;
    emit_dword(t.run, 0x11223344);
    Bytes before = t.code();
    apply_patch(t.run, 0);
    EXPECT_EQ(t.code(), before);
}

TEST(JumpChains, CorrectChainOfManyLinksIsPatchedSilently) {
    TestRun t;
    emit_dword(t.run, 0);
    uint16_t chain = 0;
    std::vector<uint16_t> operands;
    for (int i = 0; i < 150; ++i) {
        emit_chained(t, OP_JUMP, chain);
        operands.push_back(chain);
    }
    std::string out = testing::capture_fd(1, [&] { apply_patch(t.run, chain); });
    EXPECT_EQ(out, "");
    // Operands lie 3 bytes apart from 5 to 452 and the code ends at 454, so displacements run from
    // 449 down to 2 and the larger ones need both bytes of the word.
    for (uint16_t c : operands) EXPECT_EQ(code_word_at(t.run, c), t.run.code.code_length - c);
}

TEST(JumpChains, BrokenLinkIsReportedOnStandardOutputAndWalkingStops) {
    TestRun t;
    t.run.driver.message_handle = -1;  // the line does not go to the message output
    emit_dword(t.run, 0);
    uint16_t chain = 0;
    emit_chained(t, OP_JUMP, chain);  // operand at 5, link 0
    emit_chained(t, OP_JUMP, chain);  // operand at 8, link 5
    patch_word(t.run, 8, 0x000C);     // a link that is not smaller than its place
    emit_chained(t, OP_JUMP, chain);  // operand at 11, link 8
    std::string out = testing::capture_fd(1, [&] { apply_patch(t.run, chain); });
    EXPECT_EQ(out, "Error in apply_patch, 0008 >= 000c, 1\n");
    EXPECT_EQ(code_word_at(t.run, 11), 13 - 11);
    // The link is read before the displacement overwrites it. This place is patched although its
    // link is bad (12 is not below 8); the walk stops only after it.
    EXPECT_EQ(code_word_at(t.run, 8), 13 - 8);
    EXPECT_EQ(code_word_at(t.run, 5), 0) << "the operand behind the broken link is not touched";
}

TEST(JumpChains, BackwardJumpCountsFromItsOperand) {
    TestRun t;
    emit_dword(t.run, 0);
    emit_opcode(t.run, OP_FOR_NEXT);  // target 4
    emit_dword(t.run, 0);
    emit_byte(t.run, 0);
    emit_jump_back(t.run, 4);  // code at 10, operand at 11
    EXPECT_EQ(t.run.code.bytes[10], OP_JUMP);
    // The target lies before the operand, so the word holds -7 as 0xFFF9; displacement_at reads it
    // back as signed.
    EXPECT_EQ(displacement_at(t, 11), 4 - 11);
}

TEST(Flush, AppendsTheDefinitionAndEmptiesTheBuffer) {
    TestRun t;
    emit_dword(t.run, 0x04030201);
    EXPECT_EQ(code_position(t.run), HEADER_SIZE + 4);
    flush_definition(t.run);
    EXPECT_EQ(t.run.code.code_length, 0);
    EXPECT_EQ(t.run.image.module_offset, HEADER_SIZE + 4);
    EXPECT_EQ(image_dword(t.run, HEADER_SIZE), 0x04030201u);
    emit_byte(t.run, 9);
    flush_definition(t.run);
    EXPECT_EQ(t.run.image.bytes[HEADER_SIZE + 4], 9);
    EXPECT_EQ(code_position(t.run), HEADER_SIZE + 5);
}

TEST(Flush, ImageMayReachTheModuleLimitButNotPassIt) {
    TestRun t;
    t.run.image.module_offset = MODULE_LIMIT - 2;
    emit_word(t.run, 0x0101);
    flush_definition(t.run);
    EXPECT_EQ(t.run.image.module_offset, MODULE_LIMIT);
    emit_byte(t.run, 1);
    try {
        // The buffer takes the byte, as it has a limit of its own; the module limit is checked
        // when the definition is flushed, and the image offset then stays at the limit.
        flush_definition(t.run);
        FAIL() << "the image passed its limit";
    } catch (const CompileError& e) {
        EXPECT_EQ(e.number, 261);
    }
    EXPECT_EQ(t.run.image.module_offset, MODULE_LIMIT);
}

}  // namespace
}  // namespace qtav
