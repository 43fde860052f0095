// DEFINIT, DEFEXIT, DEFLOAD, DEFSELECT, DEFMODIFY: bodies the editor runs on
// events. Each definition gets an entry stub (call its body, then go on to
// the next stub of its kind); the stubs of one kind form a chain that starts
// at the kind's header field, so all bodies of a kind run in source order.
#include <string_view>

#include "translator/codegen/code_buffer.h"
#include "translator/codegen/instructions.h"
#include "translator/codegen/module_image.h"
#include "translator/parser/definitions.h"
#include "translator/run/module_records.h"
#include "translator/run/run_state.h"
#include "translator/source/lexer.h"
#include "translator/source/run_events.h"
#include "translator/symbols/link_table.h"

namespace qtav {

namespace {

struct EventEntryRow {
    uint16_t keyword;
    EventKind kind;
    LinkKind link_kind;
    std::string_view entry_name;
    uint32_t header_field;
    uint8_t argument_count;  // of the stub header and of its call_link
    uint16_t mask;           // of the stub header
    uint16_t return_opcode;
};

constexpr EventEntryRow event_entry_rows[EVENT_KIND_COUNT] = {
    {TK_DEFINIT, EventKind::Init, LinkKind::Init, "INIT", HDR_INIT_CHAIN, 0, 0, OP_RETURN},
    {TK_DEFEXIT, EventKind::Exit, LinkKind::Exit, "EXIT", HDR_EXIT_CHAIN, 0, 0, OP_RETURN},
    {TK_DEFLOAD, EventKind::Load, LinkKind::Load, "LOAD", HDR_LOAD_CHAIN, 1, 0x0001, OP_RETURN_VALUE_PROC},
    {TK_DEFSELECT, EventKind::Select, LinkKind::Select, "SELECT", HDR_SELECT_CHAIN, 0, 0, OP_RETURN},
    {TK_DEFMODIFY, EventKind::Modify, LinkKind::Modify, "MODIFY", HDR_MODIFY_CHAIN, 0, 0, OP_RETURN},
};

const EventEntryRow& row_of(int keyword) {
    for (const EventEntryRow& row : event_entry_rows)
        if (row.keyword == keyword) return row;
    return event_entry_rows[0];  // not reached: the definition loop dispatches only these
}

// Joins the new stub to its kind: either the previous stub's closing
// `return` becomes `chain_jump` to the new stub, or the header field points
// at it and it gets the stub header.
void link_stub(CompileRun& run, const EventEntryRow& row) {
    uint32_t& chain = run.parser.chain_pointers[static_cast<int>(row.kind)];
    if (chain != 0) {
        run.image.bytes[chain] = static_cast<uint8_t>(OP_CHAIN_JUMP);
        set_image_dword(run, chain + EntryStub::CLOSE_TARGET, run.image.module_offset);
    } else {
        set_image_dword(run, row.header_field, run.image.module_offset);
        const BodyHeader header{0, row.argument_count, row.mask};
        emit_byte(run, header.locals);
        emit_byte(run, header.args);
        emit_word(run, header.mask);
    }
}

}  // namespace

// event_entry := (DEFINIT | DEFEXIT | DEFLOAD | DEFSELECT | DEFMODIFY) body
void compile_event_entry(CompileRun& run) {
    const EventEntryRow& row = row_of(run.lex.token.code);
    if (recording(run)) name_definition(run, run.lex.token.view());  // named by its keyword
    run.parser.return_opcode = row.return_opcode;
    link_stub(run, row);
    const uint16_t index = add_link_entry(run, row.link_kind, row.entry_name);
    emit_op_byte_word(run, OP_CALL_LINK, row.argument_count, index);
    run.parser.chain_pointers[static_cast<int>(row.kind)] = code_position(run);
    emit_opcode(run, OP_RETURN);
    emit_dword(run, 0);
    flush_definition(run);

    next_token(run);
    compile_body(run, 0);
    emit_body_end(run);
    set_link_value(run, index, run.image.module_offset);
    flush_definition(run);
}

}  // namespace qtav
