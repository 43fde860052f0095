// The universal link table: procedures, keysets, universal variables and
// event bodies, in the 8-byte form the module stores.
#include "translator/symbols/link_table.h"
#include "translator/source/run_events.h"

#include <new>

#include "translator/diagnostics/diagnostics.h"
#include "translator/run/run_state.h"
#include "translator/symbols/string_pool.h"

namespace qtav {

namespace {

// Builds the link table as a flat array addressed by 16-bit index. Entry 0 is a blank, so real
// entries start at 1 and count is also the index of the newest one. add_link_entry appends and
// returns that index, which callers keep to change the kind or value later.
constexpr uint8_t SEED_MARK = 99;  // entries 1 (RC) and 2 (".")
constexpr uint16_t LAST_SEED_ENTRY = 2;

}  // namespace

void start_link_table(CompileRun& run, LinkEntry* room) {
    UniversalLinkTable& links = run.links;
    links.entries = room;
    links.capacity = LINK_INITIAL_ENTRIES;
    links.count = 0;
    // Only entry 0 needs clearing, because add_link_entry writes all four fields of each entry it
    // hands out.
    links.entries[0] = LinkEntry{0, 0, 0, 0};
}

void allocate_link_table(CompileRun& run) {
    run.links.owned.reset(new (std::nothrow) LinkEntry[LINK_TABLE_ROOM]);
    if (!run.links.owned) compile_error(run, Msg::LinkTableFull);
    start_link_table(run, run.links.owned.get());
}

uint16_t add_link_entry(CompileRun& run, LinkKind kind, std::string_view name) {
    UniversalLinkTable& links = run.links;
    if (!links.entries) allocate_link_table(run);
    // Computed as size_t so that a count of 65535 gives 65536 here instead of wrapping to 0.
    const size_t index = size_t{links.count} + 1;
    if (index >= links.capacity) {
        // The room is there already: growing cannot fail for memory.
        const size_t grown = links.capacity + LINK_GROWTH_ENTRIES;
        if (grown * sizeof(LinkEntry) >= LINK_TABLE_BYTES_LIMIT) compile_error(run, Msg::LinkTableFull);
        links.capacity = static_cast<uint32_t>(grown);
    }
    links.count = static_cast<uint16_t>(index);
    LinkEntry& entry = links.entries[index];
    entry.name = pool_string(run, name);
    entry.kind = static_cast<uint8_t>(kind);
    const bool seed = index <= LAST_SEED_ENTRY;
    // The first two entries carry their own index as value, 1 and 2; later ones start at 0 until
    // set_link_value.
    entry.value = seed ? static_cast<uint32_t>(index) : 0;
    entry.mark = seed ? SEED_MARK : 0;
    if (recording(run))
        record_event(run, EventType::LinkEntryMade, std::to_string(static_cast<int>(kind)), name, {}, links.count);
    return links.count;
}

void set_link_kind(CompileRun& run, uint16_t index, LinkKind kind) {
    // The bound is capacity, not count: a kind set beyond count is accepted, then overwritten when
    // add_link_entry reaches that index.
    if (index < run.links.capacity) run.links.entries[index].kind = static_cast<uint8_t>(kind);
}

void set_link_value(CompileRun& run, uint16_t index, uint32_t value) {
    if (index < run.links.capacity) run.links.entries[index].value = value;
}

}  // namespace qtav
