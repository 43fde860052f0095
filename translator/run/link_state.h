// The universal link table, stored unchanged as the module's link table.
#pragma once
#include <cstdint>
#include <memory>

#include "translator/run/module_records.h"

namespace qtav {

constexpr int LINK_INITIAL_ENTRIES = 1024;
constexpr int LINK_GROWTH_ENTRIES = 256;
constexpr int LINK_TABLE_BYTES_LIMIT = 65535;  // a table of this size or more is refused

// The table lives in room for LINK_TABLE_ROOM entries (64 KB of address
// space), of which the first `capacity` make the table; it grows inside the
// room. Entry 0 stays zero; every other entry is written whole when it is
// added, and nothing past `count` is read.
constexpr int LINK_TABLE_ROOM = 65536 / sizeof(LinkEntry);

struct UniversalLinkTable {
    LinkEntry* entries = nullptr;  // the driver's block, or `owned`
    uint32_t capacity = 0;
    uint16_t count = 0;  // highest index in use
    // The room of a table set up without the driver's block.
    std::unique_ptr<LinkEntry[]> owned;
};

}  // namespace qtav
