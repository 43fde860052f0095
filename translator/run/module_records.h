// The records a module holds, as bytes: the little-endian fields every
// reader and writer of modules uses, and the layouts of the records that
// definitions place in the code area, the link table's entries and the
// string area's size. The header's fields are in module_layout.h.
#pragma once
#include <cstdint>

namespace qtav {

// ---- little-endian fields

inline uint16_t load_le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t load_le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
inline void store_le16(uint8_t* p, uint16_t value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}
inline void store_le32(uint8_t* p, uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// ---- the link table and the string area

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

// The string area holds at most this many bytes, filled from the top.
constexpr int POOL_SIZE = 65500;

// ---- records of the code area

// In front of every body: the local count (its low 8 bits), the argument
// count and the mask of the parameters passed by value.
struct BodyHeader {
    uint8_t locals = 0;
    uint8_t args = 0;
    uint16_t mask = 0;
    static constexpr uint32_t LOCALS = 0, ARGS = 1, MASK = 2, SIZE = 4;
};

// One name of a DEFC: the next entry of its hash chain (a module offset; the
// chain bucket until the entries are linked), the pooled name, and the
// distance from the name field to the shared body.
struct CommandEntry {
    static constexpr uint32_t NEXT = 0, NAME = 4, DISTANCE = 6, SIZE = 8;
};

// A DEFKEYS: its flags and the link to its first KeyEntry.
struct KeysetHeader {
    static constexpr uint32_t FLAGS = 0, FIRST_KEY = 2, SIZE = 6;
    static constexpr uint16_t OVERLAY = 1, CLEAR = 2;
};

// One key of a DEF: the key word, for a range of characters (RANGE_MARK +
// first character) the last character's word, then the link to the next
// entry of the keyset; END_OF_LIST ends the list.
struct KeyEntry {
    static constexpr uint32_t WORD = 0, SIZE = 6, RANGE_SIZE = 8;
    static constexpr uint16_t RANGE_MARK = 0xFF00;
    static constexpr uint32_t END_OF_LIST = 0xFFFFFFFF;
    static constexpr bool is_range(uint16_t word) { return (word & 0xFF00) == RANGE_MARK; }
    // Where the link to the next entry lies, from the entry's start.
    static constexpr uint32_t next_field(uint16_t word) { return is_range(word) ? 4 : 2; }
};

// The stub of an event entry: a BodyHeader on the first stub of its kind,
// `call_link count link`, then `return dword 0`, or `chain_jump` with the
// module offset of the next stub of the kind.
struct EntryStub {
    static constexpr uint32_t CALL_SIZE = 4;     // call_link, count, link index
    static constexpr uint32_t CLOSE_SIZE = 5;    // return or chain_jump, and a dword
    static constexpr uint32_t CLOSE_TARGET = 1;  // the dword, from the closing instruction
};

}  // namespace qtav
