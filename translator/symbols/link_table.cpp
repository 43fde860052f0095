// The universal link table: procedures, keysets, universal variables and
// event bodies, in the 8-byte form the module stores.
#include "translator/symbols/link_table.h"

#include <new>

#include "translator/run/compile_run.h"
#include "translator/run/diagnostics.h"
#include "translator/symbols/string_pool.h"

namespace qtav {

namespace {

constexpr uint8_t SEED_MARK = 99;  // entries 1 (RC) and 2 (".")
constexpr uint16_t LAST_SEED_ENTRY = 2;

// Grows the table to `entries` entries, all new ones zero.
bool resize_table(UniversalLinkTable& links, size_t entries) {
    try {
        links.entries.resize(entries, LinkEntry{0, 0, 0, 0});
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

void allocate_link_table(CompileRun& run) {
    run.links.entries.clear();
    run.links.count = 0;
    if (!resize_table(run.links, LINK_INITIAL_ENTRIES)) compile_error(run, Msg::LinkTableFull);
}

uint16_t add_link_entry(CompileRun& run, LinkKind kind, std::string_view name) {
    UniversalLinkTable& links = run.links;
    if (links.entries.empty()) allocate_link_table(run);
    const size_t index = size_t{links.count} + 1;
    if (index >= links.entries.size()) {
        const size_t grown = links.entries.size() + LINK_GROWTH_ENTRIES;
        if (grown * sizeof(LinkEntry) >= LINK_TABLE_BYTES_LIMIT) compile_error(run, Msg::LinkTableFull);
        if (!resize_table(links, grown)) compile_error(run, Msg::NotEnoughCore);
    }
    links.count = static_cast<uint16_t>(index);
    LinkEntry& entry = links.entries[index];
    entry.name = pool_string(run, name);
    entry.kind = static_cast<uint8_t>(kind);
    const bool seed = index <= LAST_SEED_ENTRY;
    entry.value = seed ? static_cast<uint32_t>(index) : 0;
    entry.mark = seed ? SEED_MARK : 0;
    return links.count;
}

void set_link_kind(CompileRun& run, uint16_t index, LinkKind kind) {
    if (index < run.links.entries.size()) run.links.entries[index].kind = static_cast<uint8_t>(kind);
}

void set_link_value(CompileRun& run, uint16_t index, uint32_t value) {
    if (index < run.links.entries.size()) run.links.entries[index].value = value;
}

}  // namespace qtav
