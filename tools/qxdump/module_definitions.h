// The definitions of a module in module order, as the source writes them:
// found through the header, the link table, the command chains and the
// keysets, and among the unreferenced parts of the code area the keysets
// that were defined again, with their key definitions.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/qxdump/control_flow_recovery.h"
#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/recovered_code.h"

namespace qxdump {

struct Definition {
    enum class Kind { Main, Event, Procedure, Command, Keyset, Key };
    Kind kind = Kind::Main;
    uint32_t start = 0;
    Body body;
    std::string keyword;          // of an event entry
    uint16_t link = 0;            // event entry, procedure, keyset
    std::vector<uint16_t> names;  // command names (pool offsets), in entry order
    std::vector<int> buckets;     // and the hash chain each entry is in
    std::vector<KeyEntry> keys;
    uint16_t flags = 1;    // keyset
    bool prelude = false;  // the keyset the prelude opens
    bool orphan = false;   // a keyset header defined again: `link` is a guess
    std::vector<Statement> statements;
    std::vector<uint16_t> universals;  // declared at the body's start
    bool star = false;                 // and then UNIVERSAL *: new names are universal
};

inline bool has_body(const Definition& d) { return d.kind != Definition::Kind::Keyset; }

// How notes name a definition.
std::string label(const Definition& d, const Module& m);

// Every definition that has code, sorted by the module offset of its first
// piece; ReadError for a part of the code area that belongs to none.
std::vector<Definition> collect_definitions(const Module& m);

// What RETURN and the body's end compile to in this kind of definition.
BodyFrame frame_of(const Definition& d, uint16_t empty_text);

// A module offset as notes and messages write it.
inline std::string offset_text(uint32_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06x", value);
    return buf;
}

}  // namespace qxdump
