/*
 * Turns the bytes of a module into a Module description, or throws a ReadError. A Reader goes
 * through the parts in a fixed order: the header gives the offsets, the string area and link table
 * give names and targets, and the walks over commands, event chains and keysets find the code that
 * these lead to. The walks share one map of pieces of the code area. Once it holds every known
 * start, it tells where each body ends and which stretches nothing refers to. Separate functions
 * load the file and its extended attributes from the host, and encode_body turns a decoded body
 * back into bytes.
 */
#include "tools/qxdump/module_reader.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "translator/run/module_layout.h"
#include "translator/run/module_records.h"

namespace qxdump {

using namespace qtav;

namespace {

std::string hex(uint32_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06x", value);
    return buf;
}

// Checks rely on this never coming back: the lines after a check use the value it tested.
[[noreturn]] void fail(const std::string& message) { throw ReadError{message}; }

// Fills a Module whose bytes are already set. Results are appended, so read() is for a fresh
// Module and a single call.
class Reader {
public:
    explicit Reader(Module& m) : m_(m) {}

    // Each step uses what earlier ones stored: link entries are checked against the texts, stubs
    // and keysets look into the links, and bodies can be bounded only when all pieces are known.
    // Gaps come last because reading a body may shorten it.
    void read() {
        read_header();
        read_string_area();
        read_link_table();
        read_commands();
        read_event_chains();
        read_keysets();
        collect_bodies();
        read_bodies();
        find_unreferenced();
    }

private:
    Module& m_;
    // First byte of every piece of the code area and, for the records of
    // fixed size, its end (bodies run to the next piece).
    std::map<uint32_t, uint32_t> starts_;

    // A start seen for the first time gets end 0 from the map, so the maximum sets it. For a known
    // start the larger end wins, which lets a body be entered first without a length and later
    // with its real end.
    void add_piece(uint32_t at, uint32_t end) {
        uint32_t& e = starts_[at];
        e = std::max(e, end);
    }

    uint32_t size() const { return static_cast<uint32_t>(m_.bytes.size()); }
    // These three accessors check no bounds. The caller must have tested the range before, by
    // need_code or by the checks on the header and the areas.
    uint8_t u8(uint32_t at) const { return m_.bytes[at]; }
    uint16_t u16(uint32_t at) const { return load_le16(m_.bytes.data() + at); }
    uint32_t u32(uint32_t at) const { return load_le32(m_.bytes.data() + at); }

    // A record of n bytes at `at` must lie inside the code area.
    void need_code(uint32_t at, uint32_t n, const std::string& what) const {
        // The start is tested before the subtraction, so that cannot go below zero. Adding instead
        // could wrap: 0xFFFFFFFE plus 6 gives 4 and would seem to fit.
        if (at < HEADER_SIZE || at >= m_.string_area_offset || m_.string_area_offset - at < n)
            fail(what + " at " + hex(at) + " lies outside the code area");
    }

    std::string text_name(uint16_t offset) const {
        auto it = m_.texts.find(offset);
        return it == m_.texts.end() ? std::string() : it->second;
    }

    // The length test must stay first, since the header fields are then read without further
    // checks.
    void read_header() {
        if (size() < HEADER_SIZE)
            fail("file of " + std::to_string(size()) + " bytes is too short for a module header");
        m_.module_magic = u16(HDR_MODULE_MAGIC);
        if (m_.module_magic != MODULE_MAGIC)
            fail("bad magic number " + std::to_string(m_.module_magic) + " (a module has " +
                 std::to_string(MODULE_MAGIC) + ")");
        m_.main_entry = u32(HDR_MAIN_ENTRY);
        m_.string_area_offset = u32(HDR_STRING_AREA_OFFSET);
        m_.string_base = u16(HDR_STRING_BASE);
        // Each bucket is a 4-byte offset, so bucket 3 is read 12 bytes into the table. The array
        // in Module has 79 places, which COMMAND_BUCKET_COUNT must not exceed.
        for (int i = 0; i < COMMAND_BUCKET_COUNT; ++i) m_.command_buckets[i] = u32(HDR_COMMAND_BUCKETS + 4 * i);
        m_.link_table_offset = u32(HDR_LINK_TABLE_OFFSET);
        m_.link_count = u16(HDR_LINK_COUNT);
        m_.options_offset = u16(HDR_OPTIONS_OFFSET);
        m_.default_keyset = u32(HDR_DEFAULT_KEYSET);
        m_.universal_count = u16(HDR_UNIVERSAL_COUNT);
        m_.set_options = u16(HDR_SET_OPTIONS);
        // A nonzero byte at one of these offsets is noted, not refused.
        for (uint32_t at : {10u, 11u, 330u, 331u, 338u, 339u, 350u, 351u, 370u, 371u, 374u, 375u})
            if (u8(at)) m_.nonzero_reserved.push_back(at);

        if (m_.options_offset != HDR_SET_OPTIONS)
            fail("options_offset is " + std::to_string(m_.options_offset) + ", not " +
                 std::to_string(HDR_SET_OPTIONS));
        // Together with the next check this fixes the order header, code area, string area, link
        // table. Equal offsets pass and mean an empty area.
        if (m_.string_area_offset < HEADER_SIZE || m_.string_area_offset > size())
            fail("string_area_offset " + hex(m_.string_area_offset) + " lies outside the file");
        if (m_.link_table_offset < m_.string_area_offset || m_.link_table_offset > size())
            fail("link_table_offset " + hex(m_.link_table_offset) + " lies outside the file");
        // The sum is made in 64 bits so that it cannot wrap and pass as small. The table must end
        // exactly where the file does: a byte too few or too many is an error.
        uint64_t end = m_.link_table_offset + uint64_t{LinkEntry::SIZE} * m_.link_count;
        if (end > size())
            fail("file ends inside the link table (" + std::to_string(size()) + " bytes, the header asks for " +
                 std::to_string(end) + ")");
        if (end < size()) fail(std::to_string(size() - end) + " bytes follow the link table");
    }

    // The texts lie back to back from string_base up to the top of the
    // pool, each a 16-bit length and its bytes.
    void read_string_area() {
        uint32_t area = m_.link_table_offset - m_.string_area_offset;
        // Testing the area against POOL_SIZE first keeps the subtraction from going negative. An
        // area of 10 bytes needs a string_base of POOL_SIZE - 10.
        if (area > static_cast<uint32_t>(POOL_SIZE) || m_.string_base != POOL_SIZE - area)
            fail("string_base " + std::to_string(m_.string_base) + " does not fit a string area of " +
                 std::to_string(area) + " bytes");
        uint32_t r = m_.string_base;
        while (r < static_cast<uint32_t>(POOL_SIZE)) {
            // Names in other records are pool offsets, so r counts in the pool and is turned into
            // a file offset here: a text 7 bytes above string_base lies 7 bytes into the string
            // area.
            uint32_t at = m_.string_area_offset + (r - m_.string_base);
            // Two bytes must be left before the length is read, which also keeps the subtraction
            // in the next check from wrapping.
            if (POOL_SIZE - r < 2) fail("text at pool offset " + std::to_string(r) + " is cut off");
            uint16_t length = u16(at);
            if (POOL_SIZE - r - 2 < length)
                fail("text at pool offset " + std::to_string(r) + " runs past the string area");
            m_.texts[static_cast<uint16_t>(r)] =
                std::string(reinterpret_cast<const char*>(m_.bytes.data() + at + 2), length);
            // A text of 5 bytes moves r by 7. An empty one still moves it by 2, so the loop ends.
            r += 2 + length;
        }
    }

    void read_link_table() {
        for (uint16_t i = 0; i < m_.link_count; ++i) {
            uint32_t at = m_.link_table_offset + LinkEntry::SIZE * i;
            Link link{i, u32(at + LinkEntry::VALUE), u16(at + LinkEntry::NAME), u8(at + LinkEntry::KIND),
                      u8(at + LinkEntry::MARK)};
            m_.links.push_back(link);
            // Entry 0 is stored so that an entry's index is also its place in links, but its
            // contents go unchecked. The later steps pass over it or refuse it.
            if (i == 0) continue;
            if (!m_.texts.count(link.name))
                fail("link entry " + std::to_string(i) + " names no text (pool offset " +
                     std::to_string(link.name) + ")");
            switch (static_cast<LinkKind>(link.kind)) {
                case LinkKind::Proc:
                case LinkKind::Keyset:
                case LinkKind::Init:
                case LinkKind::Exit:
                case LinkKind::Load:
                case LinkKind::Select:
                // One byte is enough to show that the code starts inside the area; its real length
                // is tested when the record or body is read.
                case LinkKind::Modify: need_code(link.value, 1, "code of link entry " + std::to_string(i)); break;
                // The value of these kinds is not checked, and no later step of the Reader uses it
                // as a code offset.
                case LinkKind::ProcRef:
                case LinkKind::KeysetRef:
                case LinkKind::Universal: break;
                default:
                    fail("link entry " + std::to_string(i) + " has the unknown kind " + std::to_string(link.kind));
            }
        }
    }

    void read_commands() {
        // One set serves all buckets, so an entry reached from two buckets fails just like a chain
        // that loops.
        std::set<uint32_t> seen;
        for (int bucket = 0; bucket < COMMAND_BUCKET_COUNT; ++bucket) {
            // Offset 0 ends a chain, and a bucket holding 0 is empty.
            for (uint32_t at = m_.command_buckets[bucket]; at != 0;) {
                need_code(at, qtav::CommandEntry::SIZE, "command entry");
                if (!seen.insert(at).second)
                    fail("command chain of bucket " + std::to_string(bucket) + " reaches the entry at " + hex(at) +
                         " again");
                CommandEntry e;
                e.offset = at;
                e.bucket = bucket;
                e.next = u32(at + qtav::CommandEntry::NEXT);
                e.name = u16(at + qtav::CommandEntry::NAME);
                e.distance = u16(at + qtav::CommandEntry::DISTANCE);
                // The distance counts from its own field, not from the start of the entry: a
                // distance of 2 puts the body right behind that two-byte field.
                e.body = at + qtav::CommandEntry::DISTANCE + e.distance;
                if (!m_.texts.count(e.name))
                    fail("command entry at " + hex(at) + " names no text (pool offset " + std::to_string(e.name) +
                         ")");
                need_code(e.body, 1, "command entry at " + hex(at) + ": body");
                m_.commands.push_back(e);
                add_piece(at, at + qtav::CommandEntry::SIZE);
                at = e.next;
            }
        }
    }

    void read_event_chains() {
        struct Row {
            std::string_view name;
            uint32_t field;
            LinkKind kind;
        };
        // The names are string literals, so the string_view kept in each EventChain stays valid
        // after this function returns.
        static constexpr Row rows[] = {
            {"init", HDR_INIT_CHAIN, LinkKind::Init},       {"exit", HDR_EXIT_CHAIN, LinkKind::Exit},
            {"load", HDR_LOAD_CHAIN, LinkKind::Load},       {"select", HDR_SELECT_CHAIN, LinkKind::Select},
            {"modify", HDR_MODIFY_CHAIN, LinkKind::Modify},
        };
        // Shared by all five chains: a stub may stand in only one of them, and only once.
        std::set<uint32_t> seen;
        for (const Row& row : rows) {
            EventChain chain{row.name, row.field, static_cast<uint8_t>(row.kind), {}};
            uint32_t at = u32(row.field);
            for (bool first = true; at != 0; first = false) {
                if (!seen.insert(at).second)
                    fail(std::string(row.name) + " chain reaches the stub at " + hex(at) + " again");
                EntryStub stub = read_stub(at, first, row.kind);
                chain.stubs.push_back(stub);
                at = stub.chains ? stub.next : 0;
            }
            m_.chains.push_back(std::move(chain));
        }
    }

    // Reads one stub: a body header if it is the first of its chain, then the call of a link
    // entry, then the closing instruction with its target. The whole size is checked up front, so
    // the reads below need no checks of their own.
    EntryStub read_stub(uint32_t at, bool first, LinkKind kind) {
        EntryStub s;
        s.offset = at;
        s.has_header = first;
        uint32_t size = (first ? BodyHeader::SIZE : 0) + qtav::EntryStub::CALL_SIZE + qtav::EntryStub::CLOSE_SIZE;
        need_code(at, size, "entry stub");
        add_piece(at, at + size);
        uint32_t p = at;
        if (first) {
            s.header = {u8(p), u8(p + 1), u16(p + 2)};
            p += BodyHeader::SIZE;
        }
        if (u8(p) != OP_CALL_LINK) fail("entry stub at " + hex(at) + " does not begin with call_link");
        s.argc = u8(p + 1);
        s.link = u16(p + 2);
        p += qtav::EntryStub::CALL_SIZE;
        // The index must be proved good before links is read with it. The kind test also means
        // that the entry's value was already checked as a code offset by read_link_table.
        if (s.link == 0 || s.link >= m_.link_count || m_.links[s.link].kind != static_cast<uint8_t>(kind))
            fail("entry stub at " + hex(at) + " calls link entry " + std::to_string(s.link) +
                 ", which is no entry of its kind");
        s.body = m_.links[s.link].value;
        uint8_t close = u8(p);
        s.next = u32(p + qtav::EntryStub::CLOSE_TARGET);
        // A chain_jump to 0 fails in need_code, because 0 lies in the header. A return is accepted
        // only with a target of 0.
        if (close == OP_CHAIN_JUMP) {
            s.chains = true;
            need_code(s.next, 1, "entry stub at " + hex(at) + ": next stub");
        } else if (close != OP_RETURN || s.next != 0) {
            fail("entry stub at " + hex(at) + " ends in neither return nor chain_jump");
        }
        return s;
    }

    void read_keysets() {
        // Grouped by offset, so a keyset that is the default and also has link entries becomes one
        // Keyset with several names, "default" first. The map also puts the keysets in order of
        // offset.
        std::map<uint32_t, std::vector<std::string>> found;
        if (m_.default_keyset) found[m_.default_keyset].push_back("default");
        for (const Link& link : m_.links)
            if (link.index && link.kind == static_cast<uint8_t>(LinkKind::Keyset))
                found[link.value].push_back(text_name(link.name));
        // Kept across all keysets, so two lists that run into a common entry are refused too.
        std::set<uint32_t> seen;
        for (auto& [offset, names] : found) {
            need_code(offset, KeysetHeader::SIZE, "keyset header");
            add_piece(offset, offset + KeysetHeader::SIZE);
            Keyset k;
            k.offset = offset;
            k.flags = u16(offset + KeysetHeader::FLAGS);
            k.first = u32(offset + KeysetHeader::FIRST_KEY);
            k.names = names;
            for (uint32_t at = k.first; at != qtav::KeyEntry::END_OF_LIST;) {
                // A plain entry has a 2-byte word and a 4-byte next offset, 6 bytes in all; a
                // range puts a 2-byte last character between them, which makes 8.
                need_code(at, 6, "key entry");
                if (!seen.insert(at).second)
                    fail("key list of the keyset at " + hex(offset) + " reaches " + hex(at) + " again");
                KeyEntry e;
                e.offset = at;
                e.word = u16(at);
                uint32_t p = at + 2;
                if (qtav::KeyEntry::is_range(e.word)) {
                    need_code(at, 8, "key entry");
                    e.last = u16(p);
                    p += 2;
                }
                e.next = u32(p);
                // For a plain entry at 0x400 this is 0x406. If next is also 0x406, the following
                // entry belongs to the same definition and this one gets no body; with any other
                // next, END_OF_LIST included, the body starts at 0x406.
                uint32_t end = p + 4;
                // The entries of one definition lie side by side and its
                // body follows the last of them.
                if (e.next != end) {
                    e.body = end;
                    need_code(end, 1, "key entry at " + hex(at) + ": body");
                }
                if (e.next != qtav::KeyEntry::END_OF_LIST)
                    need_code(e.next, 1, "key entry at " + hex(at) + ": next entry");
                add_piece(at, end);
                k.keys.push_back(e);
                at = e.next;
            }
            m_.keysets.push_back(std::move(k));
        }
    }

    // The first reference creates the body and later ones only add an owner, so shared code is
    // decoded once.
    void add_body(uint32_t offset, std::string owner) { m_.bodies[offset].owners.push_back(std::move(owner)); }

    void collect_bodies() {
        if (m_.main_entry) {
            need_code(m_.main_entry, 1, "main entry body");
            add_body(m_.main_entry, "main entry");
        }
        for (const CommandEntry& e : m_.commands) add_body(e.body, "command " + text_name(e.name));
        for (const Keyset& k : m_.keysets)
            for (const KeyEntry& e : k.keys)
                if (e.body) add_body(e.body, "key definition in keyset at " + hex(k.offset));
        // Event procedures are taken from the link table rather than from the stubs, so those that
        // no chain calls are found as well. Keyset entries were dealt with in read_keysets.
        for (const Link& link : m_.links) {
            if (!link.index) continue;
            switch (static_cast<LinkKind>(link.kind)) {
                case LinkKind::Proc: add_body(link.value, "procedure " + text_name(link.name)); break;
                case LinkKind::Init:
                case LinkKind::Exit:
                case LinkKind::Load:
                case LinkKind::Select:
                case LinkKind::Modify:
                    add_body(link.value, "link entry " + std::to_string(link.index) + " " + text_name(link.name));
                    break;
                default: break;
            }
        }
        // Every body start must be in the map before the first body is read, since it bounds the
        // body in front of it. The end equals the start until read_bodies knows better.
        for (auto& [offset, body] : m_.bodies) add_piece(offset, offset);
        // Closes the code area: the last body finds an end here, and a gap behind the last piece
        // is noticed.
        add_piece(m_.string_area_offset, m_.string_area_offset);
    }

    // A body runs to the next piece of the code area: its instructions are
    // decoded one by one; bytes that decode to no instruction are kept.
    void read_bodies() {
        for (auto& [offset, body] : m_.bodies) {
            body.offset = offset;
            // With a body at 0x300 and the next piece at 0x340, the end is 0x340. There is always
            // a next piece, because bodies start below the string area, whose start is in the map.
            body.end = starts_.upper_bound(offset)->first;
            if (body.end - offset < BodyHeader::SIZE)
                fail("body at " + hex(offset) + " is shorter than its header");
            body.header = {u8(offset), u8(offset + 1), u16(offset + 2)};
            uint32_t pos = offset + BodyHeader::SIZE;
            DecodedInstruction instruction;
            while (pos < body.end && decode_instruction(m_.bytes.data(), pos, body.end, instruction)) {
                body.code.push_back(instruction);
                pos += instruction.length;
            }
            body.undecoded = pos;
            trim_after_body_end(body);
            // Entered after trimming, so that the bytes cut off count as not covered. The start is
            // already a key, so this only raises its end.
            add_piece(offset, body.end);
        }
    }

    // Every body ends with return or return_value_proc; bytes behind the
    // last of them up to the next known piece belong to nothing that is
    // referenced (a keyset defined again leaves its old header there).
    static void trim_after_body_end(Body& body) {
        // Searches backwards for the last return; the form of the loop also copes with an empty
        // list. If there is none, the body stays as it was.
        for (size_t i = body.code.size(); i-- > 0;) {
            const DecodedInstruction& in = body.code[i];
            if (in.code != OP_RETURN && in.code != OP_RETURN_VALUE_PROC) continue;
            body.code.resize(i + 1);
            // If the last return ends at 0x322 in a body bounded by 0x340, both become 0x322, even
            // where decoding had stopped somewhere behind it.
            body.end = body.undecoded = in.offset + in.length;
            return;
        }
    }

    // Sweeps the pieces by start. After one from 0x300 to 0x320, a next start of 0x330 yields the
    // gap 0x320 to 0x330. The maximum is needed because pieces may overlap, and a short one must
    // not pull the mark back.
    void find_unreferenced() {
        uint32_t covered = HEADER_SIZE;
        for (auto [start, end] : starts_) {
            if (start > covered) m_.unreferenced.emplace_back(covered, start);
            covered = std::max(covered, end);
        }
    }
};

}  // namespace

Module read_module(std::vector<uint8_t> bytes) {
    Module m;
    m.bytes = std::move(bytes);
    Reader(m).read();
    return m;
}

// Only regular files are read, and nothing larger than a module can be,
// so a device or a pipe given by mistake cannot keep the reader busy.
std::vector<uint8_t> read_file(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) fail("cannot open: " + std::string(std::strerror(errno)));
    // Tested before the file is opened, since opening a pipe for reading can itself wait for a
    // writer.
    if (!S_ISREG(st.st_mode)) fail("not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot open: " + std::string(std::strerror(errno)));
    // The one extra byte tells a file of exactly the limit from a longer one, which would
    // otherwise be cut short unnoticed.
    std::vector<uint8_t> bytes(MODULE_LIMIT + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets the stream's eof and fail bits, which is the normal case
    // here, so only bad() counts as an error.
    if (in.bad()) fail("cannot read the file");
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() > MODULE_LIMIT)
        fail("file is larger than a module can be (" + std::to_string(MODULE_LIMIT) + " bytes)");
    return bytes;
}

std::vector<Attribute> read_attributes(const std::string& path) {
    std::vector<Attribute> attributes;
    for (std::string_view name : {TYPE_ATTRIBUTE_NAME, COMMENTS_ATTRIBUTE_NAME}) {
        std::string host = "user." + std::string(name);
        // The first call, without a buffer, only asks for the size. An attribute that is missing
        // or cannot be read is left out without an error.
        ssize_t n = getxattr(path.c_str(), host.c_str(), nullptr, 0);
        if (n < 0) continue;
        std::vector<uint8_t> value(static_cast<size_t>(n));
        n = getxattr(path.c_str(), host.c_str(), value.data(), value.size());
        // The value may change between the two calls: if it has grown the second call fails and
        // the attribute is skipped, and if it has shrunk the buffer is cut to fit.
        if (n < 0) continue;
        value.resize(static_cast<size_t>(n));
        attributes.push_back({std::string(name), std::move(value)});
    }
    return attributes;
}

std::vector<uint8_t> encode_body(const Body& body) {
    // The mask goes out low byte first, as read_bodies loads it: 0x1234 becomes 34 12. Bytes that
    // were not decoded are not part of the result.
    std::vector<uint8_t> out = {body.header.locals, body.header.args, static_cast<uint8_t>(body.header.mask),
                                static_cast<uint8_t>(body.header.mask >> 8)};
    for (const DecodedInstruction& instruction : body.code) encode_instruction(instruction, out);
    return out;
}

}  // namespace qxdump
