// DEFKEYS and DEF: keysets and the keys defined in them. A keyset is a
// 6-byte KeysetHeader; each DEF places its KeyEntry records in front of its
// body, and all entries of a keyset form one list in source order, linked
// by 32-bit module offsets (-1 ends the list).
#include <string>

#include "translator/codegen/code_buffer.h"
#include "translator/codegen/instructions.h"
#include "translator/codegen/module_image.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/parser/definitions.h"
#include "translator/parser/expect.h"
#include "translator/parser/names.h"
#include "translator/run/module_records.h"
#include "translator/run/reserved_names.h"
#include "translator/run/run_state.h"
#include "translator/source/lexer.h"
#include "translator/source/run_events.h"
#include "translator/symbols/link_table.h"

namespace qtav {

namespace {

// Writes `value` into the link the key link points at.
void store_key_link(CompileRun& run, uint32_t value) {
    const KeyLink& link = run.parser.key_link;
    if (link.in_code)
        patch_dword(run, link.offset, value);
    else
        set_image_dword(run, link.offset, value);
}

// The keyset's name: a new KeysetDef, or an earlier KeysetDef/KeysetRef of
// the name that now names this keyset.
void register_keyset(CompileRun& run) {
    if (recording(run)) name_definition(run, "DEFKEYS");
    if (Symbol* found = find_token_symbol(run); found && found->level == 0) {
        if (found->kind != SymbolKind::KeysetDef && found->kind != SymbolKind::KeysetRef)
            compile_error(run, Msg::AlreadyDefined);
        found->kind = SymbolKind::KeysetDef;
        set_link_kind(run, found->ref, LinkKind::Keyset);
        set_link_value(run, found->ref, run.image.module_offset);
        return;
    }
    const Symbol* keyset = create_token_symbol(run, SymbolKind::KeysetDef, true);
    set_link_value(run, keyset->ref, code_position(run));
}

// Appends one KeyEntry: the link of the previous entry gets its CodeBuffer
// offset (turned into a module offset when the DEF ends).
void emit_key_entry(CompileRun& run, uint16_t key_word) {
    store_key_link(run, run.code.code_length);
    emit_word(run, key_word);
}

void emit_key_entry_end(CompileRun& run) {
    run.parser.key_link = {run.code.code_length, true};
    emit_dword(run, KeyEntry::END_OF_LIST);
}

bool is_single_character(const Token& token) {
    return token.code == TK_STRING && token.length == 1 && token.text[0] != '\0';
}

// key := KEY_NAME | STRING ['-' STRING]
void read_key(CompileRun& run) {
    const Token& token = run.lex.token;
    if (token_kind(token.code) & KEY) {
        if (recording(run)) name_definition(run, "DEF");
        emit_key_entry(run, reserved_names[token.code].word);
        emit_key_entry_end(run);
        next_token(run);
        return;
    }
    if (!is_single_character(token) || token.text[0] == ' ') compile_error(run, Msg::InvalidKeyName);
    const uint8_t first = static_cast<uint8_t>(token.text[0]);
    // A character key is named as written, its range as 'a'-'z'.
    const SourceSpan first_span = run.events.token;
    const std::string first_name = "'" + std::string(1, static_cast<char>(first)) + "'";
    if (next_token(run) == TK_MINUS) {
        emit_key_entry(run, static_cast<uint16_t>(KeyEntry::RANGE_MARK + first));
        next_token(run);
        if (!is_single_character(token)) compile_error(run, Msg::InvalidKeyName);
        if (recording(run))
            name_definition_as(run, "DEF", first_name + "-'" + std::string(1, token.text[0]) + "'",
                               {first_span.file, first_span.begin, run.events.token.end});
        emit_word(run, static_cast<uint8_t>(token.text[0]));
        emit_key_entry_end(run);
        next_token(run);
        return;
    }
    if (recording(run)) name_definition_as(run, "DEF", first_name, first_span);
    emit_key_entry(run, first);
    emit_key_entry_end(run);
}

// The links between this DEF's entries hold CodeBuffer offsets; make them
// module offsets, and move the key link into the module image with them.
void relocate_key_entries(CompileRun& run, uint32_t first_link) {
    const uint32_t base = run.image.module_offset;
    uint32_t entry = image_dword(run, first_link);  // CodeBuffer offset of the first entry
    for (;;) {
        entry += KeyEntry::next_field(code_word_at(run, static_cast<uint16_t>(entry + KeyEntry::WORD)));
        const uint32_t next = code_dword_at(run, entry);
        if (next == KeyEntry::END_OF_LIST) break;
        patch_dword(run, entry, next + base);
        entry = next;
    }
    run.parser.key_link = {base + run.parser.key_link.offset, false};
    set_image_dword(run, first_link, base);
}

}  // namespace

void begin_keyset(CompileRun& run, bool overlay, bool clear) {
    run.parser.key_link = {run.image.module_offset + KeysetHeader::FIRST_KEY, false};
    emit_word(run,
              static_cast<uint16_t>((overlay ? KeysetHeader::OVERLAY : 0) | (clear ? KeysetHeader::CLEAR : 0)));
    emit_dword(run, KeyEntry::END_OF_LIST);
}

// keyset := DEFKEYS IDENTIFIER { NEW | BASE | CLEAR | OVERLAY | IDENTIFIER }
void compile_keyset(CompileRun& run) {
    expect_next(run, TK_IDENTIFIER, Msg::ExpectingIdentifier);
    register_keyset(run);
    if (run.lex.token.view() == "EDIT_KEYS") set_image_dword(run, HDR_DEFAULT_KEYSET, run.image.module_offset);
    bool overlay = true, clear = false;
    while (next_token(run) == TK_IDENTIFIER || token_code(run) == TK_OVERLAY) {
        const std::string_view option = run.lex.token.view();
        if (token_code(run) == TK_OVERLAY)
            overlay = true;
        else if (option == "NEW" || option == "BASE")
            overlay = false;
        else if (option == "CLEAR")
            clear = true;
        // any other identifier is ignored
    }
    begin_keyset(run, overlay, clear);
    flush_definition(run);
}

// key_definition := DEF key { ',' key } ['='] body
void compile_key_definition(CompileRun& run) {
    run.parser.return_opcode = OP_RETURN;
    const uint32_t first_link = run.parser.key_link.offset;  // in the module image
    next_token(run);
    for (;;) {
        if (token_code(run) == TK_END_OF_STATEMENT) next_token(run);
        read_key(run);
        if (token_code(run) != TK_COMMA) break;
        next_token(run);
    }
    if (token_code(run) == TK_EQUAL) next_token(run);
    compile_body(run, 0);
    emit_body_end(run);
    relocate_key_entries(run, first_link);
    flush_definition(run);
}

}  // namespace qtav
