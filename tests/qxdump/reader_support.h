// Modules for the reader's tests: one assembled by hand through the
// emission primitives, laid out as the definitions lay out theirs, and a
// check that every body decoded encodes back to its bytes.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/byte_notation.h"
#include "tests/support/programs.h"
#include "tests/support/temp_files.h"
#include "tests/support/test_run.h"
#include "tools/qxdump/module_reader.h"
#include "translator/codegen/code_buffer.h"
#include "translator/codegen/instructions.h"
#include "translator/codegen/module_image.h"
#include "translator/driver/run_files.h"

namespace qtav::testing {

// Builds a small compiled module by hand, writes it out and hands back its bytes with the offsets
// a reader should find in them. Each definition is emitted into the run's code buffer, its open
// links and jumps are filled in, and flush_definition moves it to the image, after which only
// image offsets reach it. A link is therefore patched in the buffer before the flush or in the
// image after it. The round-trip check works on a module already read: it encodes the decoded
// bodies again and compares them with the bytes they came from.
struct HandModule {
    std::string path;
    std::vector<uint8_t> bytes;
    // Offsets into the module, not into the code buffer, each taken from module_offset while that
    // definition is being built.
    uint32_t keyset = 0, key_body = 0, main_body = 0, command_body = 0, proc_body = 0;
    uint32_t command_entries = 0;
    // Parallel lists in chain order: stub i calls body i.
    std::vector<uint32_t> init_stubs, init_bodies;
};

// `at` counts from the start of the definition still in the code buffer; set_image_dword is the
// counterpart for what is already flushed.
inline void store_dword(CompileRun& run, uint16_t at, uint32_t value) { put32(run.code.bytes + at, value); }

// Four bytes stand before the first instruction. Bit n of the mask marks parameter n, counted from
// 0, as VAR: SHOW(a, VAR b) has mask 2.
inline void emit_body_header(CompileRun& run, uint8_t args, uint16_t mask) {
    emit_byte(run, 0);
    emit_byte(run, args);
    emit_word(run, mask);
}

// Keyset EDIT_KEYS with one key definition ('a'-'z', F1), a main body with
// branches, a loop, built-in statements and a procedure call, a command of
// two names, three chained DEFINIT stubs, and the procedure.
inline HandModule build_hand_module(TestRun& t, const std::string& path) {
    CompileRun& run = t.run;
    HandModule m;
    m.path = path;
    run.driver.output_name = path;
    uint16_t rc = t.link(LinkKind::Universal, "RC", 1, 99);
    t.link(LinkKind::Universal, ".", 2, 99);
    uint16_t empty = t.text("");
    uint16_t one = t.text("1");

    m.keyset = run.image.module_offset;
    t.link(LinkKind::Keyset, "EDIT_KEYS", m.keyset);
    set_image_dword(run, HDR_DEFAULT_KEYSET, m.keyset);
    emit_word(run, 1);
    emit_dword(run, 0xFFFFFFFF);
    // The link dword follows the count word. It stays 0xFFFFFFFF until the key definition's offset
    // is known, and is then set in the image, since the keyset is flushed by that time.
    uint32_t key_link = m.keyset + 2;
    flush_definition(run);

    uint32_t def_at = run.image.module_offset;
    emit_word(run, 0xFF61);
    emit_word(run, 'z');
    uint16_t first_link = run.code.code_length;
    emit_dword(run, 0xFFFFFFFF);
    // The first key's link holds the module offset just past itself, def_at + 8, where the second
    // key starts. The second link keeps 0xFFFFFFFF as the end, and the body follows at def_at +
    // 14.
    store_dword(run, first_link, def_at + run.code.code_length);
    emit_word(run, 0x0220);
    uint16_t last_link = run.code.code_length;
    emit_dword(run, 0xFFFFFFFF);
    m.key_body = def_at + run.code.code_length;
    emit_body_header(run, 0, 0);
    emit_op_word(run, OP_PUSH_STRING, t.text("key"));
    emit_opcode(run, 121);
    emit_opcode(run, OP_RETURN);
    set_image_dword(run, key_link, def_at);
    flush_definition(run);
    (void)last_link;

    // The call below needs a link index before SHOW exists, so a reference is entered now and
    // turned into the definition at the end.
    uint16_t proc = t.link(LinkKind::ProcRef, "SHOW");
    m.main_body = run.image.module_offset;
    emit_body_header(run, 1, 0);
    emit_op_word_word(run, OP_SOURCE_LINE, t.text("t.q"), 3);
    emit_op_word(run, OP_PUSH_VAR, rc);
    emit_op_word(run, OP_PUSH_STRING, one);
    emit_opcode(run, OP_EQ);
    emit_op_word(run, OP_JUMP_IF_FALSE, 0);
    uint16_t else_jump = static_cast<uint16_t>(run.code.code_length - 2);
    emit_op_word(run, OP_PUSH_STRING, t.text("Hi"));
    emit_opcode(run, 121);
    emit_op_word(run, OP_JUMP, 0);
    uint16_t end_chain = static_cast<uint16_t>(run.code.code_length - 2);
    // A displacement counts from its own operand word: an operand at 20 with the ELSE part at 30
    // holds 10.
    patch_word(run, else_jump, static_cast<uint16_t>(run.code.code_length - else_jump));
    emit_op_word(run, OP_PUSH_STRING, one);
    emit_opcode(run, 47);  // GETLINE var, 1
    emit_byte(run, 2);
    emit_word(run, FIRST_LOCAL_REF);
    apply_patch(run, end_chain);
    for (int i = 0; i < 3; ++i) emit_op_word(run, OP_PUSH_STRING, one);
    uint16_t for_at = run.code.code_length;
    // The opcode byte and three words take 7 bytes, so for_at + 7 is the offset of OP_FOR_NEXT,
    // which the jump back also targets.
    emit_op_word_word(run, OP_FOR_INIT, FIRST_LOCAL_REF + 1, static_cast<uint16_t>(for_at + 7));
    emit_word(run, 0);
    uint16_t leave_chain = static_cast<uint16_t>(run.code.code_length - 2);
    emit_opcode(run, OP_FOR_NEXT);
    emit_op_word(run, OP_PUSH_VAR, FIRST_LOCAL_REF + 1);
    emit_opcode(run, OP_EXECUTE);
    // Until it is patched, an exit's operand holds the position of the exit before it, and 0 ends
    // the chain. This jump links to the third word of OP_FOR_INIT, and one apply_patch sends both
    // to OP_FOR_END.
    emit_op_word(run, OP_JUMP, leave_chain);
    leave_chain = static_cast<uint16_t>(run.code.code_length - 2);
    emit_jump_back(run, static_cast<uint16_t>(for_at + 7));
    apply_patch(run, leave_chain);
    emit_opcode(run, OP_FOR_END);
    emit_op_word_byte(run, OP_PUSH_FIELD, 0, 1);
    emit_op_word_byte(run, OP_ASSIGN_FIELD, rc, 6);
    emit_op_word(run, OP_PUSH_VAR_REF, rc);
    emit_op_byte_word(run, OP_CALL_LINK, 1, proc);
    emit_opcode(run, OP_EXECUTE);
    for (int i = 0; i < 3; ++i) emit_op_word(run, OP_PUSH_STRING, one);
    emit_opcode(run, 257);  // PEEK32
    emit_opcode(run, OP_EXECUTE);
    emit_op_byte(run, OP_ARG, 0);
    emit_opcode(run, OP_RETURN);
    set_image_dword(run, HDR_MAIN_ENTRY, m.main_body);
    flush_definition(run);

    // DEFC A, B: entries, then the body; distances through one chain.
    m.command_entries = run.image.module_offset;
    uint16_t distances = 0;
    for (std::string_view name : {"A", "B"}) {
        // The bucket number is parked in the entry's link dword until the loop below replaces it.
        emit_dword(run, static_cast<uint32_t>(name[0]) % COMMAND_BUCKET_COUNT);
        emit_word(run, t.text(name));
        emit_word(run, distances);
        // The distance words sit at 6 and 14, so the chain runs 14, 6, 0 before it is patched to
        // the shared body at 16.
        distances = static_cast<uint16_t>(run.code.code_length - 2);
    }
    apply_patch(run, distances);
    m.command_body = run.image.module_offset + run.code.code_length;
    emit_body_header(run, 1, 0);
    emit_op_word(run, OP_PUSH_STRING, t.text("done"));
    emit_opcode(run, OP_RETURN_VALUE_COMMAND);
    emit_opcode(run, OP_RETURN);
    // Each entry is put at the head of its bucket: it takes over the old head, and the header then
    // points to it. This has to happen before the flush, while the entries still start at byte 0
    // of the buffer.
    for (int i = 1; i >= 0; --i) {
        uint8_t bucket = run.code.bytes[8 * i];
        uint32_t field = HDR_COMMAND_BUCKETS + 4u * bucket;
        store_dword(run, static_cast<uint16_t>(8 * i), image_dword(run, field));
        set_image_dword(run, field, m.command_entries + 8u * i);
    }
    flush_definition(run);

    uint32_t chain_pointer = 0;
    for (int i = 0; i < 3; ++i) {
        uint32_t stub = run.image.module_offset;
        m.init_stubs.push_back(stub);
        if (chain_pointer) {
            // The previous stub's return becomes a jump to this one, so only the last stub still
            // returns. Later stubs are entered by that jump and have no body header.
            run.image.bytes[chain_pointer] = OP_CHAIN_JUMP;
            set_image_dword(run, chain_pointer + 1, stub);
        } else {
            set_image_dword(run, HDR_INIT_CHAIN, stub);
            emit_body_header(run, 0, 0);
        }
        uint16_t index = t.link(LinkKind::Init, "INIT");
        emit_op_byte_word(run, OP_CALL_LINK, 0, index);
        chain_pointer = run.image.module_offset + run.code.code_length;
        emit_opcode(run, OP_RETURN);
        // Spare room: return and dword together are the five bytes a chain jump with its target
        // needs.
        emit_dword(run, 0);
        flush_definition(run);
        m.init_bodies.push_back(run.image.module_offset);
        emit_body_header(run, 0, 0);
        // Texts of different length, 'i', 'ii' and 'iii', tell the three bodies apart.
        emit_op_word(run, OP_PUSH_STRING, t.text(std::string(static_cast<size_t>(i + 1), 'i')));
        emit_opcode(run, 121);
        emit_opcode(run, OP_RETURN);
        // module_offset is still the body's start here; the flush moves it on.
        run.links.entries[index].value = run.image.module_offset;
        flush_definition(run);
    }

    // DEFPROC SHOW(a, VAR b): completes the earlier reference.
    m.proc_body = run.image.module_offset;
    // The entry is changed in place, so the index already emitted in the main body's call stays
    // valid.
    run.links.entries[proc].kind = static_cast<uint8_t>(LinkKind::Proc);
    run.links.entries[proc].value = m.proc_body;
    emit_body_header(run, 2, 2);
    emit_op_word(run, OP_PUSH_VAR, FIRST_PARAMETER_REF);
    emit_op_word(run, OP_PUSH_VAR, FIRST_PARAMETER_REF + 3);
    emit_opcode(run, OP_CONCAT);
    emit_opcode(run, OP_RETURN_VALUE_PROC);
    emit_op_word(run, OP_PUSH_STRING, empty);
    emit_opcode(run, OP_RETURN_VALUE_PROC);
    flush_definition(run);

    // Matches the two universals linked at the top, RC and '.'.
    set_image_word(run, HDR_UNIVERSAL_COUNT, 2);
    run.image.comment = "built by hand";
    finish_module(run);
    place_outputs(run);
    m.bytes = file_bytes(path);
    return m;
}

// Every body, decoded and encoded again, gives the module's bytes back.
inline void expect_bodies_round_trip(const qxdump::Module& m) {
    for (const auto& [offset, body] : m.bodies) {
        // Needed beside the comparison below, which stops at `undecoded` and would pass a body
        // whose tail was never decoded.
        EXPECT_EQ(body.undecoded, body.end) << "body at " << offset << " has bytes that are no instruction";
        std::vector<uint8_t> original(m.bytes.begin() + offset, m.bytes.begin() + body.undecoded);
        EXPECT_EQ(qxdump::encode_body(body), original) << "body at " << offset;
    }
}

}  // namespace qtav::testing
