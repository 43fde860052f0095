// The end of a compile run: the string area and the link table are laid out
// behind the code, the header totals are filled, the size statistics are
// reported, and the module file is written with its extended attributes
// (the driver puts it in place once nothing else of the run can fail).
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/module_file.h"
#include "translator/codegen/module_image.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/run/module_records.h"
#include "translator/run/run_state.h"
#include "translator/source/files_read.h"

namespace qtav {

namespace {

constexpr int STATISTICS_WIDTH = 6;

constexpr uint32_t TYPE_LIST_SIZE = 32;
constexpr uint32_t FEA2_NAME_AT = 12;  // list length, next offset, flags, name length, value length

struct ModuleSizes {
    uint32_t code;         // header and code area
    uint32_t string_area;  // S
    uint32_t link_table;   // L
    uint32_t total;        // T
};

void put16(std::vector<uint8_t>& v, size_t at, uint16_t value) { store_le16(v.data() + at, value); }

void put32(std::vector<uint8_t>& v, size_t at, uint32_t value) { store_le32(v.data() + at, value); }

// One-entry FEA2 list: list length, next offset 0, flags 0, name length,
// value length, the name and its NUL, then the value: type, length, text.
std::vector<uint8_t> build_fea2_list(std::string_view name, std::string_view text, uint32_t list_length) {
    std::vector<uint8_t> list(list_length, 0);
    put32(list, 0, list_length);
    list[9] = static_cast<uint8_t>(name.size());
    put16(list, 10, static_cast<uint16_t>(text.size() + 4));
    std::memcpy(list.data() + FEA2_NAME_AT, name.data(), name.size());
    size_t value_at = FEA2_NAME_AT + name.size() + 1;
    put16(list, value_at, EA_ASCII_TYPE);
    put16(list, value_at + 2, static_cast<uint16_t>(text.size()));
    if (!text.empty()) std::memcpy(list.data() + value_at + 4, text.data(), text.size());
    return list;
}

void write_statistic(CompileRun& run, std::string_view label, uint32_t value) {
    int handle = run.driver.message_handle;
    write_text(run, handle, label);
    write_number(run, handle, static_cast<int32_t>(value), STATISTICS_WIDTH);
}

// Gap1 and Gap2 are the distances between the parts, which lie back to back.
void write_statistics(CompileRun& run, const ModuleSizes& sizes) {
    uint32_t string_area_offset = image_dword(run, HDR_STRING_AREA_OFFSET);
    write_statistic(run, "\r\n Code Size:        ", sizes.code);
    write_statistic(run, "\r\n Gap1 Size:        ", string_area_offset - sizes.code);
    write_statistic(run, "\r\n String Area Size: ", sizes.string_area);
    write_statistic(run,
                    "\r\n Gap2 Size:        ", run.image.module_offset - sizes.string_area - string_area_offset);
    write_statistic(run, "\r\n Link Table Size:  ", sizes.link_table);
    write_text(run, run.driver.message_handle, "\r\n ------------------------------");
    write_statistic(run, "\r\n Total:            ", sizes.total);
    write_text(run, run.driver.message_handle, "\r\n\r\n");
}

// The link table is stored as its 8-byte entries 0..count, little-endian.
void copy_link_table(CompileRun& run, uint32_t at) {
    const UniversalLinkTable& links = run.links;
    for (uint32_t i = 0; i <= links.count; ++i, at += LinkEntry::SIZE) {
        LinkEntry e = links.entries && i < links.capacity ? links.entries[i] : LinkEntry{};
        set_image_dword(run, at + LinkEntry::VALUE, e.value);
        set_image_word(run, at + LinkEntry::NAME, e.name);
        run.image.bytes[at + LinkEntry::KIND] = e.kind;
        run.image.bytes[at + LinkEntry::MARK] = e.mark;
    }
}

void set_attribute_list(ModuleFile& file, const std::vector<uint8_t>& list) {
    set_module_attributes(file, list.data(), list.size());  // a refusing file system is no error
}

void write_module(CompileRun& run, uint32_t total) {
    const std::string target = run.embedding.host_path(run.driver.output_name);
    OutputLook look = look_at_output(target);
    guard_output_identity(run, look.identity);
    ModuleFile& file = run.files.module;
    // A failure leaves no temporary file behind, whatever becomes of the run.
    auto fail = [&](Msg message) {
        discard_module_file(file);
        compile_error(run, message);
    };
    if (!create_module_file(file, target, look)) fail(Msg::OutputNotCreated);
    const uint8_t* bytes = run.image.bytes;
    for (uint32_t piece : module_pieces(total)) {
        if (!write_module_file(file, bytes, piece)) fail(Msg::OutputNotWritten);
        bytes += piece;
    }
    try {
        set_attribute_list(file, build_type_list());
        if (run.image.comment) {
            set_attribute_list(file, build_comments_list(*run.image.comment));
            run.image.comment.reset();
        }
    } catch (const std::bad_alloc&) {
        fail(Msg::SymbolTableFull);
    }
    if (!close_module_file(file)) fail(Msg::OutputNotWritten);
}

}  // namespace

std::vector<uint32_t> module_pieces(uint32_t total) {
    std::vector<uint32_t> pieces;
    for (; total > static_cast<uint32_t>(WRITE_PIECE); total -= WRITE_PIECE) pieces.push_back(WRITE_PIECE);
    pieces.push_back(total);
    return pieces;
}

std::vector<uint8_t> build_type_list() {
    return build_fea2_list(TYPE_ATTRIBUTE_NAME, TYPE_ATTRIBUTE_TEXT, TYPE_LIST_SIZE);
}

// The list length is the entry's 26 + n bytes rounded up to a multiple of 4.
std::vector<uint8_t> build_comments_list(std::string_view comment) {
    uint32_t used = FEA2_NAME_AT + static_cast<uint32_t>(COMMENTS_ATTRIBUTE_NAME.size()) + 1 + 4 +
                    static_cast<uint32_t>(comment.size());
    return build_fea2_list(COMMENTS_ATTRIBUTE_NAME, comment, (used + 3) & ~3u);
}

void finish_module(CompileRun& run) {
    ModuleImage& image = run.image;
    ModuleSizes sizes;
    sizes.code = image.module_offset;
    sizes.string_area = POOL_SIZE - run.pool.free;
    sizes.link_table = (static_cast<uint32_t>(run.links.count) + 1) * LinkEntry::SIZE;

    set_image_dword(run, HDR_STRING_AREA_OFFSET, image.module_offset);
    image.module_offset += sizes.string_area;
    sizes.total = image.module_offset + sizes.link_table;

    if (run.driver.verbose) write_statistics(run, sizes);
    if (sizes.total > MODULE_LIMIT) compile_error(run, Msg::ModuleTooLarge);

    if (sizes.string_area > 0)
        std::memcpy(image.bytes + sizes.code, run.pool.area + run.pool.free, sizes.string_area);
    copy_link_table(run, image.module_offset);

    set_image_word(run, HDR_STRING_BASE, run.pool.free);
    set_image_dword(run, HDR_LINK_TABLE_OFFSET, image.module_offset);
    set_image_word(run, HDR_LINK_COUNT, static_cast<uint16_t>(run.links.count + 1));
    set_image_word(run, HDR_RESERVED_350, 0);

    image.total_size = sizes.total;
    if (!run.embedding.in_memory) write_module(run, sizes.total);
}

}  // namespace qtav
