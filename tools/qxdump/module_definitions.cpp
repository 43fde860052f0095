#include "tools/qxdump/module_definitions.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "tools/qxdump/source_names.h"
#include "translator/codegen/instructions.h"
#include "translator/run/module_layout.h"
#include "translator/run/module_records.h"

namespace qxdump {

using namespace qtav;

namespace {

uint16_t u16_at(const Module& m, uint32_t at) { return load_le16(m.bytes.data() + at); }
uint32_t u32_at(const Module& m, uint32_t at) { return load_le32(m.bytes.data() + at); }

constexpr uint32_t NO_KEY = qtav::KeyEntry::END_OF_LIST;
constexpr uint32_t KEYSET_HEADER_SIZE = KeysetHeader::SIZE;
constexpr uint16_t RANGE_PREFIX = qtav::KeyEntry::RANGE_MARK;

// The key definitions of one keyset: its key entries in list order, the
// entries of one DEF side by side, its body behind the last of them.
void add_key_definitions(std::vector<Definition>& out, const std::vector<KeyEntry>& keys,
                         const std::function<Body(uint32_t)>& body_at) {
    Definition d;
    d.kind = Definition::Kind::Key;
    for (const KeyEntry& e : keys) {
        if (d.keys.empty()) d.start = e.offset;
        d.keys.push_back(e);
        if (e.body) {
            d.body = body_at(e.body);
            out.push_back(d);
            d.keys.clear();
        }
    }
    if (!d.keys.empty()) throw ReadError{"key entries at " + offset_text(d.start) + " have no body"};
}

// Decodes a body that nothing in the module refers to, from `at` to the
// first return after which `end` or `stop` follows.
Body orphan_body(const Module& m, uint32_t at, uint32_t end, const std::function<bool(uint32_t)>& stop) {
    Body b;
    b.offset = at;
    if (end - at < 4) throw ReadError{"body at " + offset_text(at) + " is shorter than its header"};
    b.header = {m.bytes[at], m.bytes[at + 1], u16_at(m, at + 2)};
    uint32_t pos = at + 4;
    DecodedInstruction in;
    while (pos < end && decode_instruction(m.bytes.data(), pos, end, in)) {
        b.code.push_back(in);
        pos += in.length;
        if (in.code == OP_RETURN && (pos == end || stop(pos))) break;
    }
    b.end = b.undecoded = pos;
    return b;
}

// A keyset defined again leaves its earlier header and key definitions
// behind, referred to by nothing: they are read from the unreferenced parts
// of the code area. Each such part holds keyset headers and key
// definitions; the key list of a header may go on in a later part, when
// other definitions were compiled between its DEFs.
using Ranges = std::vector<std::pair<uint32_t, uint32_t>>;

// Returns 0 when all is read, or the offset of a key entry that the reader
// took for part of the body before it: that body must be split there first.
uint32_t add_orphan_keysets(const Module& m, const Ranges& ranges, std::vector<Definition>& out) {
    auto unreferenced = [&](uint32_t at) {
        for (const auto& r : ranges)
            if (at >= r.first && at < r.second) return true;
        return false;
    };
    auto header_at = [&](uint32_t p, uint32_t end) {
        if (end - p < KEYSET_HEADER_SIZE) return false;
        const uint32_t first = u32_at(m, p + 2);
        return u16_at(m, p) <= 3 && (first == NO_KEY || (first >= p + KEYSET_HEADER_SIZE && unreferenced(first)));
    };
    std::set<uint32_t> pending;  // where the key lists of the headers read go on
    for (const auto& range : ranges) {
        const uint32_t end = range.second;
        uint32_t at = range.first;
        while (at < end) {
            if (!pending.count(at)) {
                if (!header_at(at, end)) {
                    const uint32_t first = end - at >= KEYSET_HEADER_SIZE ? u32_at(m, at + 2) : 0;
                    if (end - at >= KEYSET_HEADER_SIZE && u16_at(m, at) <= 3 && first >= at + KEYSET_HEADER_SIZE &&
                        first < m.string_area_offset && !unreferenced(first))
                        return first;
                    throw ReadError{"code at " + offset_text(at) + " belongs to no definition"};
                }
                Definition k;
                k.kind = Definition::Kind::Keyset;
                k.start = at;
                k.flags = u16_at(m, at);
                k.prelude = at == HEADER_SIZE;
                out.push_back(k);
                const uint32_t first = u32_at(m, at + 2);
                if (first != NO_KEY) pending.insert(first);
                at += KEYSET_HEADER_SIZE;
                continue;
            }
            // The entries of one DEF side by side, then its body.
            pending.erase(at);
            std::vector<KeyEntry> keys;
            for (;;) {
                if (end - at < 6) throw ReadError{"key entry at " + offset_text(at) + " is cut off"};
                KeyEntry e;
                e.offset = at;
                e.word = u16_at(m, at);
                uint32_t p = at + 2;
                if ((e.word & 0xFF00) == RANGE_PREFIX) {
                    if (end - at < 8) throw ReadError{"key entry at " + offset_text(at) + " is cut off"};
                    e.last = u16_at(m, p);
                    p += 2;
                }
                e.next = u32_at(m, p);
                at = p + 4;
                if (e.next == at) {
                    keys.push_back(e);
                    continue;
                }
                e.body = at;
                keys.push_back(e);
                break;
            }
            const uint32_t next = keys.back().next;
            const uint32_t body_end = next != NO_KEY && next > at && next < end ? next : end;
            // The last DEF of a list may be followed by the header of another
            // keyset, whose key list the reader may have taken for a body.
            auto plausible_header = [&](uint32_t q) {
                if (end - q < KEYSET_HEADER_SIZE || u16_at(m, q) > 3) return false;
                const uint32_t first = u32_at(m, q + 2);
                return first == NO_KEY || (first >= q + KEYSET_HEADER_SIZE && first < m.string_area_offset);
            };
            Body b =
                orphan_body(m, at, body_end, [&](uint32_t q) { return pending.count(q) || plausible_header(q); });
            at = b.end;
            add_key_definitions(out, keys, [&](uint32_t) { return b; });
            if (next != NO_KEY) {
                if (next <= keys.front().offset || next >= m.string_area_offset)
                    throw ReadError{"key list at " + offset_text(keys.front().offset) + " is broken"};
                if (!unreferenced(next)) return next;
                pending.insert(next);
            }
        }
    }
    if (!pending.empty()) throw ReadError{"key entry at " + offset_text(*pending.begin()) + " is missing"};
    return 0;
}

// The reader lets a body run up to the next piece it knows, so a keyset
// header or key definition left behind right after a body reads as part of
// it. The body really ends at a return after which such a record stands;
// the rest joins the unreferenced parts.
bool split_body_at(std::map<uint32_t, Body>& bodies, uint32_t at, Ranges& ranges) {
    for (auto& [offset, body] : bodies) {
        if (at <= offset || at >= body.end) continue;
        for (size_t k = 0; k + 1 < body.code.size(); ++k) {
            const DecodedInstruction& in = body.code[k];
            if (in.offset + in.length != at) continue;
            if (in.code != OP_RETURN && in.code != OP_RETURN_VALUE_PROC) return false;
            ranges.emplace_back(at, body.end);
            body.code.resize(k + 1);
            body.end = body.undecoded = at;
            return true;
        }
    }
    return false;
}

// Where a keyset header seems to stand right after a return of a body.
void split_off_headers(const Module& m, std::map<uint32_t, Body>& bodies, Ranges& ranges) {
    std::vector<uint32_t> cuts;
    for (const auto& [offset, body] : bodies) {
        for (size_t k = 0; k + 1 < body.code.size(); ++k) {
            const DecodedInstruction& in = body.code[k];
            if (in.code != OP_RETURN && in.code != OP_RETURN_VALUE_PROC) continue;
            const uint32_t q = in.offset + in.length;
            if (body.end - q < KEYSET_HEADER_SIZE || u16_at(m, q) > 3) continue;
            const uint32_t first = u32_at(m, q + 2);
            if (first != NO_KEY && (first < q + KEYSET_HEADER_SIZE || first >= m.string_area_offset)) continue;
            cuts.push_back(q);
            break;
        }
    }
    for (uint32_t q : cuts) split_body_at(bodies, q, ranges);
}

void merge_ranges(Ranges& ranges) {
    std::sort(ranges.begin(), ranges.end());
    Ranges merged;  // a part split off a body goes on in the unreferenced part behind it
    for (const auto& r : ranges) {
        if (!merged.empty() && merged.back().second == r.first)
            merged.back().second = r.second;
        else
            merged.push_back(r);
    }
    ranges = merged;
}

}  // namespace

std::vector<Definition> collect_definitions(const Module& m) {
    std::vector<Definition> out;
    Ranges ranges = m.unreferenced;
    std::map<uint32_t, Body> bodies = m.bodies;
    split_off_headers(m, bodies, ranges);
    merge_ranges(ranges);
    // The key lists of the keysets left behind show where else a body must
    // be split; each split is one body fewer to try.
    std::vector<Definition> orphans;
    for (size_t tries = 0;; ++tries) {
        orphans.clear();
        const uint32_t split = add_orphan_keysets(m, ranges, orphans);
        if (split == 0) break;
        if (tries > bodies.size() || !split_body_at(bodies, split, ranges))
            throw ReadError{"key entry at " + offset_text(split) + " lies in the middle of a body"};
        merge_ranges(ranges);
    }
    auto body_at = [&](uint32_t at) { return bodies.at(at); };
    if (m.main_entry) {
        Definition d;
        d.kind = Definition::Kind::Main;
        d.start = m.main_entry;
        d.body = body_at(m.main_entry);
        out.push_back(d);
    }
    for (const EventChain& chain : m.chains) {
        for (const EntryStub& stub : chain.stubs) {
            Definition d;
            d.kind = Definition::Kind::Event;
            d.keyword = "def" + std::string(chain.name);
            d.start = stub.offset;
            d.link = stub.link;
            d.body = body_at(stub.body);
            out.push_back(d);
        }
    }
    for (const Link& link : m.links) {
        if (!link.index || link.kind != static_cast<uint8_t>(LinkKind::Proc)) continue;
        Definition d;
        d.kind = Definition::Kind::Procedure;
        d.start = link.value;
        d.link = link.index;
        d.body = body_at(link.value);
        out.push_back(d);
    }
    std::map<uint32_t, std::vector<const CommandEntry*>> commands;
    for (const CommandEntry& e : m.commands) commands[e.body].push_back(&e);
    for (auto& [body, entries] : commands) {
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->offset < b->offset; });
        Definition d;
        d.kind = Definition::Kind::Command;
        d.start = entries.front()->offset;
        for (const CommandEntry* e : entries) {
            d.names.push_back(e->name);
            d.buckets.push_back(e->bucket);
        }
        d.body = body_at(body);
        out.push_back(d);
    }
    for (const Keyset& k : m.keysets) {
        Definition d;
        d.kind = Definition::Kind::Keyset;
        d.start = k.offset;
        d.flags = k.flags;
        d.prelude = k.offset == HEADER_SIZE;
        for (const Link& link : m.links)
            if (link.index && link.kind == static_cast<uint8_t>(LinkKind::Keyset) && link.value == k.offset)
                d.link = link.index;
        out.push_back(d);
        add_key_definitions(out, k.keys, body_at);
    }
    out.insert(out.end(), orphans.begin(), orphans.end());
    std::stable_sort(out.begin(), out.end(),
                     [](const Definition& a, const Definition& b) { return a.start < b.start; });
    return out;
}

std::string label(const Definition& d, const Module& m) {
    auto text = [&](uint16_t at) { return m.texts.count(at) ? SourceNames::lower(m.texts.at(at)) : "?"; };
    switch (d.kind) {
        case Definition::Kind::Main: return "defmain";
        case Definition::Kind::Event: return d.keyword + " at " + offset_text(d.start);
        case Definition::Kind::Procedure: return "defproc " + text(m.links[d.link].name);
        case Definition::Kind::Command: return "defc " + text(d.names.at(0));
        case Definition::Kind::Keyset: return "defkeys at " + offset_text(d.start);
        case Definition::Kind::Key: return "def at " + offset_text(d.start);
    }
    return "";
}

BodyFrame frame_of(const Definition& d, uint16_t empty_text) {
    BodyFrame f;
    f.empty_text = empty_text;
    switch (d.kind) {
        case Definition::Kind::Procedure: f.return_opcode = OP_RETURN_VALUE_PROC; break;
        case Definition::Kind::Command: f.return_opcode = OP_RETURN_VALUE_COMMAND; break;
        case Definition::Kind::Event:
            f.return_opcode = d.keyword == "defload" ? OP_RETURN_VALUE_PROC : OP_RETURN;
            break;
        default: f.return_opcode = OP_RETURN; break;
    }
    return f;
}

}  // namespace qxdump
