// DEFC: commands the user types on the editor's command line. Each name gets
// an 8-byte CommandEntry (next entry of its hash chain, pooled name,
// distance to the body) in front of the shared body; the entries are linked
// into the header's 79 hash chains when the body is done.
#include "translator/codegen/instructions.h"
#include "translator/driver/compile_run.h"
#include "translator/parser/definitions.h"

namespace qtav {

namespace {

constexpr int COMMAND_ENTRY_SIZE = 8;

// Command symbols are stored with the top bit of the first character
// inverted, so that no identifier can ever find them.
void flip_first_character(CompileRun& run) {
    run.lex.token.text[0] = static_cast<char>(run.lex.token.text[0] ^ 0x80);
}

void register_command_name(CompileRun& run) {
    flip_first_character(run);
    if (find_symbol(run)) compile_error(run, 151);
    create_symbol(run, SymbolKind::Command, false)->ref = 0;
    flip_first_character(run);
}

uint32_t code_dword_at(const CompileRun& run, uint16_t offset) {
    const uint8_t* p = run.code.bytes + offset;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void set_code_dword(CompileRun& run, uint16_t offset, uint32_t value) {
    uint8_t* p = run.code.bytes + offset;
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Links the c entries at `start` into their hash chains, last name first;
// each entry's first field holds its bucket until then.
void link_command_entries(CompileRun& run, uint16_t start, int count) {
    for (int i = count - 1; i >= 0; --i) {
        const uint16_t entry = static_cast<uint16_t>(start + COMMAND_ENTRY_SIZE * i);
        const uint32_t bucket_field =
            HDR_COMMAND_BUCKETS + 4 * (code_dword_at(run, entry) & 0xFF);
        set_code_dword(run, entry, image_dword(run, bucket_field));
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
        if (token_kind(run.lex.token.code) & NOT_A_NAME) compile_error(run, 160);
        // The symbol table keeps only the first 28 characters of a name and
        // cuts the token with it, so a longer name is pooled cut; its bucket
        // is still the hash of the whole name. The editor looks a command up
        // by the symbol table's rule: bucket over the whole typed name, the
        // first 28 characters compared.
        register_command_name(run);
        const uint16_t bucket = static_cast<uint16_t>(run.lex.token.hash % COMMAND_BUCKET_COUNT);
        emit_dword(run, bucket);
        emit_word(run, pool_string(run, run.lex.token.view()));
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
