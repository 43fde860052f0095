// The universal link table, stored unchanged as the module's link table.
#pragma once
#include <cstdint>
#include <memory>

namespace qtav {

constexpr int LINK_INITIAL_ENTRIES = 1024;
constexpr int LINK_GROWTH_ENTRIES = 256;
constexpr int LINK_TABLE_BYTES_LIMIT = 65535;  // a table of this size or more is refused

enum class LinkKind : uint8_t {
    ProcRef = 2,
    Keyset = 4,
    KeysetRef = 5,
    Proc = 9,
    Universal = 10,
    Init = 13,
    Exit = 14,
    Load = 15,
    Select = 16,
    Modify = 17,
};

// One entry, as the module stores it: value, pooled name, kind, mark.
struct LinkEntry {
    uint32_t value;
    uint16_t name;  // string-pool offset
    uint8_t kind;
    uint8_t mark;
    static constexpr uint32_t VALUE = 0, NAME = 4, KIND = 6, MARK = 7, SIZE = 8;
};
static_assert(sizeof(LinkEntry) == 8, "link entries are stored as 8 bytes");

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
