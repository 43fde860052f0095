// DEFC: commands the user types on the editor's command line. Each name gets
// an 8-byte CommandEntry (next entry of its hash chain, pooled name,
// distance to the body) in front of the shared body; the entries are linked
// into the header's 79 hash chains when the body is done.
#include <string>
#include <string_view>

#include "translator/codegen/code_buffer.h"
#include "translator/codegen/instructions.h"
#include "translator/codegen/module_image.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/parser/definitions.h"
#include "translator/run/module_records.h"
#include "translator/run/reserved_names.h"
#include "translator/run/run_state.h"
#include "translator/source/lexer.h"
#include "translator/source/run_events.h"
#include "translator/symbols/string_pool.h"
#include "translator/symbols/symbol_table.h"

namespace qtav {

namespace {

// Command symbols are stored with the top bit of the first character
// inverted, so that no identifier can ever find them; the bucket is the
// name's own.
void register_command_name(CompileRun& run, std::string_view name, uint16_t bucket) {
    std::string stored(name);
    if (!stored.empty()) stored[0] = static_cast<char>(stored[0] ^ 0x80);
    if (find_symbol(run, stored, bucket)) compile_error(run, Msg::AlreadyDefined);
    create_symbol(run, SymbolKind::Command, false, stored, bucket)->ref = 0;
}

// Links the c entries at `start` into their hash chains, last name first;
// each entry's first field holds its bucket until then.
void link_command_entries(CompileRun& run, uint16_t start, int count) {
    for (int i = count - 1; i >= 0; --i) {
        const uint16_t entry = static_cast<uint16_t>(start + CommandEntry::SIZE * i);
        const uint32_t bucket_field =
            HDR_COMMAND_BUCKETS + 4 * (code_dword_at(run, entry + CommandEntry::NEXT) & 0xFF);
        patch_dword(run, entry + CommandEntry::NEXT, image_dword(run, bucket_field));
        set_image_dword(run, bucket_field, run.image.module_offset + entry);
    }
}

}  // namespace

// command := DEFC name { ',' name } ['='] body
void compile_command(CompileRun& run) {
    run.parser.return_opcode = OP_RETURN_VALUE_COMMAND;
    run.lex.defc_name_mode = true;
    const uint16_t start = run.code.code_length;
    uint16_t distance_chain = 0;
    int count = 0;
    do {
        next_token(run);
        if (token_kind(run.lex.token.code) & NOT_A_NAME) compile_error(run, Msg::ExpectingIdentifier);
        // The symbol table keeps only the first 28 characters of a name, so
        // a longer name is pooled cut; its bucket is still the hash of the
        // whole name. The editor looks a command up by the symbol table's
        // rule: bucket over the whole typed name, the first 28 characters
        // compared.
        const std::string_view name = run.lex.token.view();
        if (recording(run)) name_definition(run, "DEFC");
        register_command_name(run, name, run.lex.token.bucket);
        const uint16_t bucket = static_cast<uint16_t>(run.lex.token.hash % COMMAND_BUCKET_COUNT);
        emit_dword(run, bucket);
        emit_word(run, pool_string(run, name.substr(0, MAX_NAME)));
        emit_word(run, distance_chain);
        distance_chain = static_cast<uint16_t>(run.code.code_length - 2);
        ++count;
    } while (next_token(run) == TK_COMMA);
    run.lex.defc_name_mode = false;
    if (run.lex.token.code == TK_EQUAL) next_token(run);
    apply_patch(run, distance_chain);  // every distance field reaches the body
    compile_body(run, 1);
    emit_body_end(run);
    link_command_entries(run, start, count);
    flush_definition(run);
}

}  // namespace qtav
