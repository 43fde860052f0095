// Reading a .qx module into a checked description of its parts: the
// header, every definition reachable from it or from the link table, the
// string area and the link table. Anything that does not fit together
// (an offset outside its area, a chain that loops, a truncated file) is a
// ReadError with a one-line message; nothing is read outside the file.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "translator/codegen/instructions.h"
#include "translator/run/module_records.h"

namespace qxdump {

struct ReadError {
    std::string message;
};

// The records as read keep where they were found; a body's header is the
// module's own record.
using BodyHeader = qtav::BodyHeader;

struct Body {
    uint32_t offset = 0;
    uint32_t end = 0;                 // behind its last return, at most the next piece
    std::vector<std::string> owners;  // what refers to the body
    BodyHeader header;
    std::vector<qtav::DecodedInstruction> code;  // offsets are module offsets
    uint32_t undecoded = 0;                      // first byte not decoded; == end when all were
};

struct CommandEntry {
    uint32_t offset = 0;
    int bucket = 0;
    uint32_t next = 0;
    uint16_t name = 0;
    uint16_t distance = 0;
    uint32_t body = 0;
};

struct KeyEntry {
    uint32_t offset = 0;
    uint16_t word = 0;
    std::optional<uint16_t> last;  // end of a character range
    uint32_t next = 0;             // 0xFFFFFFFF ends the list
    uint32_t body = 0;             // set on the last entry of a key definition
};

struct Keyset {
    uint32_t offset = 0;
    uint16_t flags = 0;
    uint32_t first = 0;
    std::vector<std::string> names;
    std::vector<KeyEntry> keys;
};

struct EntryStub {
    uint32_t offset = 0;
    bool has_header = false;
    BodyHeader header;
    uint8_t argc = 0;
    uint16_t link = 0;
    bool chains = false;  // ends in chain_jump to `next`, else in return
    uint32_t next = 0;
    uint32_t body = 0;
};

struct EventChain {
    std::string_view name;
    uint32_t field = 0;  // header offset of the chain's head
    uint8_t kind = 0;    // link kind of its entries
    std::vector<EntryStub> stubs;
};

struct Link {
    uint16_t index = 0;
    uint32_t value = 0;
    uint16_t name = 0;
    uint8_t kind = 0;
    uint8_t mark = 0;
};

struct Attribute {
    std::string name;  // without the "user." of the host
    std::vector<uint8_t> value;
};

struct Module {
    std::vector<uint8_t> bytes;
    uint32_t main_entry = 0;
    uint32_t string_area_offset = 0;
    uint16_t string_base = 0;
    uint32_t command_buckets[79] = {};
    uint16_t module_magic = 0;
    uint32_t link_table_offset = 0;
    uint16_t link_count = 0;
    uint16_t options_offset = 0;
    uint32_t default_keyset = 0;
    uint16_t universal_count = 0;
    uint16_t set_options = 0;
    std::vector<uint32_t> nonzero_reserved;  // header offsets of stray bytes

    std::map<uint16_t, std::string> texts;  // pool offset -> text
    std::vector<CommandEntry> commands;
    std::vector<EventChain> chains;
    std::vector<Keyset> keysets;
    std::vector<Link> links;
    std::map<uint32_t, Body> bodies;
    // Parts of the code area that nothing refers to (a keyset defined
    // again leaves its first header so): start, end.
    std::vector<std::pair<uint32_t, uint32_t>> unreferenced;
};

Module read_module(std::vector<uint8_t> bytes);
// Reads a whole file; a ReadError when it cannot.
std::vector<uint8_t> read_file(const std::string& path);
// The module's extended attributes (user..TYPE, user..COMMENTS).
std::vector<Attribute> read_attributes(const std::string& path);

// The body's bytes up to `undecoded`, rebuilt from its header and its
// decoded instructions as the emitter writes them.
std::vector<uint8_t> encode_body(const Body& body);

void print_module(const Module& module, const std::vector<Attribute>& attributes, std::ostream& out);

}  // namespace qxdump
