// The module's definitions in module order, each written the way the
// parser compiles it back: the definition line, the body's UNIVERSAL line,
// its statements. What the module does not record is chosen so that the
// source compiles to the same bytes:
// - constants are folded in the module and are written as their texts;
// - locals and parameters get generated names, locals in the order of
//   their numbers, which is the order the statements create them in;
// - a universal variable is declared in the first body that uses it (the
//   link entries, and with them the pooled names, keep their order), and
//   one that no code uses in the body whose place in the link table it has.
#include "tools/qxdump/source_writer.h"

#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <set>

#include "tools/qxdump/control_flow_recovery.h"
#include "tools/qxdump/expression_printer.h"
#include "tools/qxdump/source_names.h"
#include "tools/qxdump/text_quoting.h"
#include "translator/codegen/instructions.h"
#include "translator/run/expr_state.h"
#include "translator/run/link_state.h"
#include "translator/run/module_layout.h"
#include "translator/run/module_records.h"
#include "translator/run/reserved_names.h"
#include "translator/run/symbol_state.h"

namespace qxdump {

using namespace qtav;

namespace {

constexpr uint16_t PRELUDE_LINKS = 3;  // RC, ".", EDIT_KEYS
constexpr size_t LINE_WIDTH = 100;     // lines are broken at marks beyond this
// Under /T statements without a record of their own join the line before,
// up to this width: a line much longer than the lexer's window allows
// across a refill (256 bytes) might not compile.
constexpr size_t JOINED_WIDTH = 200;
constexpr int MAX_INDENT = 16;  // deeper statements are indented no further
constexpr uint8_t DEFAULT_EOF = 2, DEFAULT_INSERT_STATE = 1;

std::string hex(uint32_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06x", value);
    return buf;
}

struct Definition {
    enum class Kind { Main, Event, Procedure, Command, Keyset, Key };
    Kind kind = Kind::Main;
    uint32_t start = 0;
    Body body;
    std::string keyword;            // of an event entry
    uint16_t link = 0;              // event entry, procedure, keyset
    std::vector<uint16_t> names;    // command names (pool offsets), in entry order
    std::vector<int> buckets;       // and the hash chain each entry is in
    std::vector<KeyEntry> keys;
    uint16_t flags = 1;             // keyset
    bool prelude = false;           // the keyset the prelude opens
    std::vector<Statement> statements;
    std::vector<uint16_t> universals;  // declared at the body's start
};

bool has_body(const Definition& d) { return d.kind != Definition::Kind::Keyset; }

std::string label(const Definition& d, const Module& m) {
    auto text = [&](uint16_t at) { return m.texts.count(at) ? SourceNames::lower(m.texts.at(at)) : "?"; };
    switch (d.kind) {
    case Definition::Kind::Main: return "defmain";
    case Definition::Kind::Event: return d.keyword + " at " + hex(d.start);
    case Definition::Kind::Procedure: return "defproc " + text(m.links[d.link].name);
    case Definition::Kind::Command: return "defc " + text(d.names.at(0));
    case Definition::Kind::Keyset: return "defkeys at " + hex(d.start);
    case Definition::Kind::Key: return "def at " + hex(d.start);
    }
    return "";
}

// ---- finding the definitions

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
    if (!d.keys.empty()) throw ReadError{"key entries at " + hex(d.start) + " have no body"};
}

// Decodes a body that nothing in the module refers to, from `at` to the
// first return after which `end` or `stop` follows.
Body orphan_body(const Module& m, uint32_t at, uint32_t end, const std::function<bool(uint32_t)>& stop) {
    Body b;
    b.offset = at;
    if (end - at < 4) throw ReadError{"body at " + hex(at) + " is shorter than its header"};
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
                    throw ReadError{"code at " + hex(at) + " belongs to no definition"};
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
                if (end - at < 6) throw ReadError{"key entry at " + hex(at) + " is cut off"};
                KeyEntry e;
                e.offset = at;
                e.word = u16_at(m, at);
                uint32_t p = at + 2;
                if ((e.word & 0xFF00) == RANGE_PREFIX) {
                    if (end - at < 8) throw ReadError{"key entry at " + hex(at) + " is cut off"};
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
            Body b = orphan_body(m, at, body_end, [&](uint32_t q) { return pending.count(q) || header_at(q, end); });
            at = b.end;
            add_key_definitions(out, keys, [&](uint32_t) { return b; });
            if (next != NO_KEY) {
                if (next <= keys.front().offset || next >= m.string_area_offset)
                    throw ReadError{"key list at " + hex(keys.front().offset) + " is broken"};
                if (!unreferenced(next)) return next;
                pending.insert(next);
            }
        }
    }
    if (!pending.empty()) throw ReadError{"key entry at " + hex(*pending.begin()) + " is missing"};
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
        if (!merged.empty() && merged.back().second == r.first) merged.back().second = r.second;
        else merged.push_back(r);
    }
    ranges = merged;
}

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
            throw ReadError{"key entry at " + hex(split) + " lies in the middle of a body"};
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
    std::stable_sort(out.begin(), out.end(), [](const Definition& a, const Definition& b) { return a.start < b.start; });
    return out;
}

// An orphan keyset was one of the keysets defined again later; which one
// the module does not say, and the code does not depend on it. Where the
// keyset was new, its link entry is the next one made and its name the
// next text pooled.
void name_orphan_keyset(const Module& m, Definition& d, uint16_t next, const std::vector<bool>& made,
                        const std::map<uint16_t, int>& rank, int pooled_before, int pooled_next) {
    auto later_keyset = [&](uint16_t i) {
        return i < m.links.size() && m.links[i].kind == static_cast<uint8_t>(LinkKind::Keyset) &&
               m.links[i].value > d.start;
    };
    uint16_t existing = 0;
    for (uint16_t i = 1; i < m.links.size() && !existing; ++i)
        if (made[i] && later_keyset(i)) existing = i;
    const bool fresh = later_keyset(next) && !made[next];
    const auto name_rank = fresh ? rank.find(m.links[next].name) : rank.end();
    const bool named_next =
        name_rank != rank.end() && name_rank->second > pooled_before && name_rank->second < pooled_next;
    if (fresh && (named_next || !existing)) {
        d.link = next;
    } else if (existing) {
        d.link = existing;
    } else {
        throw ReadError{"keyset header at " + hex(d.start) + " belongs to no keyset"};
    }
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

// ---- what each body refers to

template <typename F>
void each_expr(const Expr& e, const F& f) {
    f(e);
    for (const Expr& a : e.args) each_expr(a, f);
}

// Calls f(kind, ref) for every name a statement list uses, in source order:
// 'v' a variable, 'c' a procedure call, 'k' a KEYS keyset.
template <typename F>
void each_name(const std::vector<Statement>& list, const F& f) {
    auto expr = [&](const Expr& e) {
        each_expr(e, [&](const Expr& x) {
            if (x.kind == Expr::Kind::Var || x.kind == Expr::Kind::Ref || (x.kind == Expr::Kind::Field && x.ref))
                f('v', x.ref);
            if (x.kind == Expr::Kind::Call) f('c', x.ref);
        });
    };
    for (const Statement& s : list) {
        switch (s.kind) {
        case Statement::Kind::Assign:
        case Statement::Kind::FieldAssign:
            if (s.ref) f('v', s.ref);
            break;
        case Statement::Kind::For: f('v', s.ref); break;
        case Statement::Kind::Keys: f('k', s.ref); break;
        default: break;
        }
        for (const Expr& e : s.values) expr(e);
        for (const BuiltinArgument& a : s.arguments) {
            if (a.by_value) expr(a.value);
            else f('v', a.ref);
        }
        for (const ParseItem& item : s.items)
            if (item.kind == ParseItem::Kind::Target || item.kind == ParseItem::Kind::PatternVar) f('v', item.ref);
        for (const auto& block : s.blocks) each_name(block, f);
    }
}

bool is_universal_ref(const Module& m, uint16_t ref) {
    return ref > PLACEHOLDER_REF && ref <= LAST_UNIVERSAL_REF && ref < m.links.size() &&
           m.links[ref].kind == static_cast<uint8_t>(LinkKind::Universal);
}

// The rank of each text in the order the compile pooled it: the pool
// fills from the top down, so the highest offset was pooled first.
std::map<uint16_t, int> pool_ranks(const Module& m) {
    std::map<uint16_t, int> rank;
    int r = 0;
    for (auto it = m.texts.rbegin(); it != m.texts.rend(); ++it) rank[it->first] = r++;
    return rank;
}

// The texts a definition's entries and code name (pool offsets).
std::vector<uint16_t> texts_named(const Module& m, const Definition& d) {
    std::vector<uint16_t> out(d.names.begin(), d.names.end());
    if (d.link && d.link < m.links.size()) out.push_back(m.links[d.link].name);
    if (has_body(d))
        for (const DecodedInstruction& in : d.body.code)
            for (const InstructionOperand& op : in.operands)
                if (op.shape == 's') out.push_back(static_cast<uint16_t>(op.value));
    return out;
}

// When the texts were pooled, measured in definitions.
struct PoolTimeline {
    std::map<uint16_t, int> rank;  // of each text
    std::vector<int> start_rank;   // per definition: the highest rank named before its statements
    std::vector<int> next_rank;    // per definition: the lowest rank named first from it on
    std::vector<int> placed;       // per link index: the body that made the universal, or -1
};

// A universal's name is pooled when the universal is made, unless some
// code names the same text: the body it was declared in is then the last
// one whose start the pool had not passed yet.
PoolTimeline pool_timeline(const Module& m, const std::vector<Definition>& defs) {
    PoolTimeline t;
    std::vector<int>& placed = t.placed;
    placed.assign(m.links.size(), -1);
    t.rank = pool_ranks(m);
    const std::map<uint16_t, int>& rank = t.rank;
    std::set<uint16_t> named_by_code;
    for (const Definition& d : defs)
        for (uint16_t t : texts_named(m, d)) named_by_code.insert(t);
    for (const Link& link : m.links)
        if (link.index && link.kind != static_cast<uint8_t>(LinkKind::Universal)) named_by_code.insert(link.name);
    // seen: the highest rank named by everything before a body's statements.
    int seen = -1;
    for (const Link& link : m.links)
        if (link.index && link.index <= PRELUDE_LINKS && rank.count(link.name)) seen = std::max(seen, rank.at(link.name));
    std::vector<int>& start_rank = t.start_rank;
    start_rank.assign(defs.size(), -1);
    for (size_t i = 0; i < defs.size(); ++i) {
        const Definition& d = defs[i];
        std::vector<uint16_t> header(d.names.begin(), d.names.end());
        if (d.link && d.link < m.links.size()) header.push_back(m.links[d.link].name);
        for (uint16_t t : header)
            if (rank.count(t)) seen = std::max(seen, rank.at(t));
        start_rank[i] = seen;
        for (uint16_t t : texts_named(m, d))
            if (rank.count(t)) seen = std::max(seen, rank.at(t));
    }
    t.next_rank.assign(defs.size(), static_cast<int>(rank.size()));
    int lowest = static_cast<int>(rank.size());
    for (size_t i = defs.size(); i-- > 0;) {
        for (uint16_t text : texts_named(m, defs[i]))
            if (rank.count(text) && rank.at(text) > start_rank[i]) lowest = std::min(lowest, rank.at(text));
        t.next_rank[i] = lowest;
    }
    for (const Link& link : m.links) {
        if (!is_universal_ref(m, link.index) || named_by_code.count(link.name) || !rank.count(link.name)) continue;
        const int r = rank.at(link.name);
        for (size_t i = 0; i < defs.size(); ++i)
            if (has_body(defs[i]) && start_rank[i] < r) placed[link.index] = static_cast<int>(i);
    }
    return t;
}

// Which universals each body declares. Link entries are made in the order
// the compile meets them; walking the definitions in module order, every
// universal a body uses that no earlier body made is declared there, with
// the unused ones that lie between in the link table.
void place_universals(const Module& m, std::vector<Definition>& defs, std::vector<std::string>& notes) {
    const PoolTimeline timeline = pool_timeline(m, defs);
    const std::vector<int>& placed = timeline.placed;
    std::vector<bool> made(m.links.size(), false);
    for (uint16_t i = 0; i <= PRELUDE_LINKS && i < made.size(); ++i) made[i] = true;
    uint16_t next = PRELUDE_LINKS + 1;
    auto make = [&](uint16_t index, const Definition& d) {
        if (index >= made.size() || made[index]) return;
        if (index != next) notes.push_back(label(d, m) + ": link entry " + std::to_string(index) + " made out of order");
        made[index] = true;
        while (next < made.size() && made[next]) ++next;
    };
    Definition* last_body = nullptr;
    // Universals that lie before link entry `limit` and are not made yet:
    // declared by the last body, the only place left to make them.
    auto declare_before = [&](uint16_t limit) {
        for (uint16_t i = next; i < limit && i < made.size(); ++i) {
            if (made[i] || !is_universal_ref(m, i) || !last_body) continue;
            last_body->universals.push_back(i);
            make(i, *last_body);
        }
    };
    for (size_t di = 0; di < defs.size(); ++di) {
        Definition& d = defs[di];
        if (d.kind == Definition::Kind::Keyset && !d.link && !d.prelude)
            name_orphan_keyset(m, d, next, made, timeline.rank, timeline.start_rank[di], timeline.next_rank[di]);
        if (d.kind == Definition::Kind::Event || d.kind == Definition::Kind::Procedure ||
            (d.kind == Definition::Kind::Keyset && !d.prelude)) {
            if (d.link < made.size() && !made[d.link]) declare_before(d.link);
            make(d.link, d);
        }
        if (!has_body(d)) continue;
        last_body = &d;
        // What the body makes: the universals it uses first, the
        // procedures it calls and the keysets it names first; the unused
        // universals that lie between them in the link table are declared
        // with the used ones.
        std::set<uint16_t> used, fresh;
        uint16_t highest = 0;
        each_name(d.statements, [&](char kind, uint16_t ref) {
            if (kind == 'v' && is_universal_ref(m, ref)) {
                used.insert(ref);
                if (!made[ref]) fresh.insert(ref);
            }
            if ((kind == 'c' || kind == 'k') && ref < made.size() && !made[ref]) highest = std::max(highest, ref);
        });
        for (size_t i = 0; i < placed.size(); ++i)
            if (placed[i] == static_cast<int>(di) && !made[i]) fresh.insert(static_cast<uint16_t>(i));
        if (!fresh.empty()) highest = std::max(highest, *fresh.rbegin());
        for (uint16_t i = next; i <= highest && i < made.size(); ++i)
            if (!made[i] && is_universal_ref(m, i)) fresh.insert(i);
        for (uint16_t ref : fresh) {
            d.universals.push_back(ref);
            make(ref, d);
        }
        for (uint16_t ref : used)
            if (!fresh.count(ref)) d.universals.push_back(ref);
        each_name(d.statements, [&](char kind, uint16_t ref) {
            if (kind == 'c' || kind == 'k') make(ref, d);
        });
    }
    for (uint16_t i = next; i < made.size(); ++i) {
        if (made[i] || !is_universal_ref(m, i)) continue;
        if (!last_body) {
            notes.push_back("universal " + SourceNames(m).link_name(i) + ": no body to declare it in");
            continue;
        }
        last_body->universals.push_back(i);
        make(i, *last_body);
    }
}

// ---- writing

// The lines of the source. With line records (a module compiled with /T)
// every statement goes on the line its record names: lines are added up
// to it, and what has no record of its own joins the line before.
class Writer {
public:
    Writer(const SourceNames& names, bool layout) : names_(names), layout_(layout) {}

    std::string text() const {
        std::string out;
        for (const std::string& l : lines_) out += l + "\n";
        return out;
    }

    // Lines placed by their records, of those that have one.
    int records = 0, placed = 0;

    void line(int indent, const std::string& text, uint16_t recorded = 0) {
        std::string pad(static_cast<size_t>(std::min(indent, MAX_INDENT)) * 2, ' ');
        if (layout_) {
            std::string plain;
            for (char c : text)
                if (c != BREAK_MARK) plain += c;
            if (recorded) ++records;
            if (recorded > lines_.size()) {
                while (lines_.size() + 1 < recorded) lines_.emplace_back();
                lines_.push_back(pad + plain);
                ++placed;
            } else if (!lines_.empty() && (recorded == lines_.size() ||
                                           (recorded == 0 && lines_.back().size() + plain.size() < JOINED_WIDTH))) {
                if (recorded) ++placed;
                std::string& last = lines_.back();
                last += (last.find_first_not_of(' ') == std::string::npos ? "" : "; ") + plain;
            } else {
                lines_.push_back(pad + plain);
            }
            return;
        }
        std::string current = pad;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != BREAK_MARK) {
                current += text[i];
                continue;
            }
            if (current.size() > LINE_WIDTH) {
                lines_.push_back(current);
                current = pad + "    ";
                if (i + 1 < text.size() && text[i + 1] == ' ') ++i;
            }
        }
        lines_.push_back(current);
    }
    void blank() {
        if (!layout_) lines_.emplace_back();
    }

    void block(const std::vector<Statement>& list, int indent) {
        for (const Statement& s : list) statement(s, indent);
    }

    void statement(const Statement& s, int indent) {
        const uint16_t at = s.line;
        switch (s.kind) {
        case Statement::Kind::Expression: line(indent, expression(s.values[0]), at); break;
        case Statement::Kind::Assign:
            line(indent, names_.variable(s.ref) + " = " + expression(s.values[0]), at);
            break;
        case Statement::Kind::FieldAssign:
            line(indent, (s.ref ? names_.variable(s.ref) : std::string()) + "." + SourceNames::field_name(s.field) +
                             " = " + expression(s.values[0]), at);
            break;
        case Statement::Kind::SettingAssign:
            line(indent, SourceNames::lower(reserved_names[s.token].name) + " = " + expression(s.values[0]), at);
            break;
        case Statement::Kind::QuietShell: line(indent, "quiet_shell " + expression(s.values[0]), at); break;
        case Statement::Kind::Builtin: line(indent, builtin(s), at); break;
        case Statement::Kind::Parse: line(indent, parse(s), at); break;
        case Statement::Kind::Keys: line(indent, "keys " + names_.link_name(s.ref), at); break;
        case Statement::Kind::If: if_statement(s, indent); break;
        case Statement::Kind::While:
            line(indent, "while " + expression(s.values[0]) + " do", at);
            block(s.blocks[0], indent + 1);
            line(indent, "endwhile");
            break;
        case Statement::Kind::Loop:
            line(indent, "loop", at);
            block(s.blocks[0], indent + 1);
            line(indent, "endloop");
            break;
        case Statement::Kind::For: {
            std::string head = "for " + names_.variable(s.ref) + " = " + expression(s.values[0]) + " to " +
                               expression(s.values[1]);
            const Expr& step = s.values[2];
            if (!(step.kind == Expr::Kind::Const && step.text == "1")) head += " by " + expression(step);
            line(indent, head, at);
            block(s.blocks[0], indent + 1);
            line(indent, "endfor");
            break;
        }
        case Statement::Kind::Leave: line(indent, "leave", at); break;
        case Statement::Kind::Iterate: line(indent, "iterate", at); break;
        case Statement::Kind::Return:
            line(indent, s.values.empty() ? "return" : "return " + expression(s.values[0]), at);
            break;
        case Statement::Kind::LineMark:
            // A record before something that compiled to nothing, the end
            // of the file mostly, which the lexer meets two lines after
            // the last line: the lines up to it are kept, so that the end
            // falls on that line again.
            if (layout_) {
                ++records;
                while (lines_.size() + 2 < at) lines_.emplace_back();
            }
            break;
        }
    }

private:
    const SourceNames& names_;
    const bool layout_;
    std::vector<std::string> lines_;

    std::string expression(const Expr& e) const { return print_expression(e, names_); }

    // IF ... ELSEIF ...: an ELSE branch that is one IF statement alone
    // compiles the same as an ELSEIF.
    void if_statement(const Statement& s, int indent) {
        const Statement* at = &s;
        std::string keyword = "if ";
        uint16_t recorded = s.line;
        for (;;) {
            line(indent, keyword + expression(at->values[0]) + " then", recorded);
            recorded = 0;  // ELSEIF has no line record of its own
            block(at->blocks[0], indent + 1);
            if (!at->has_else) break;
            const std::vector<Statement>& other = at->blocks[1];
            if (other.size() == 1 && other[0].kind == Statement::Kind::If && other[0].line == 0) {
                at = &other[0];
                keyword = "elseif ";
                continue;
            }
            line(indent, "else");
            block(other, indent + 1);
            break;
        }
        line(indent, "endif");
    }

    std::string builtin(const Statement& s) const {
        std::string out = SourceNames::lower(reserved_names[s.token].name);
        for (size_t i = 0; i < s.arguments.size(); ++i) {
            const BuiltinArgument& a = s.arguments[i];
            out += i ? std::string(",") + BREAK_MARK + " " : " ";
            if (a.omitted) continue;
            out += a.by_value ? expression(a.value) : names_.variable(a.ref);
        }
        return out;
    }

    std::string parse(const Statement& s) const {
        std::string out = s.parse_arg ? "parse arg" : "parse value " + expression(s.values[0]) + " with";
        for (const ParseItem& item : s.items) {
            out += " ";
            switch (item.kind) {
            case ParseItem::Kind::Target: out += item.ref == PLACEHOLDER_REF ? "." : names_.variable(item.ref); break;
            case ParseItem::Kind::Literal: out += quote_text(item.text); break;
            case ParseItem::Kind::PatternVar: out += "(" + names_.variable(item.ref) + ")"; break;
            case ParseItem::Kind::Column: out += std::to_string(item.number); break;
            case ParseItem::Kind::Relative:
                out += (item.number < 0 ? "-" : "+") + std::to_string(item.number < 0 ? -item.number : item.number);
                break;
            }
        }
        return out;
    }
};

std::string key_name(uint16_t word) {
    for (int token = 32; token < TOKEN_COUNT; ++token)
        if ((reserved_names[token].kind & KEY) && reserved_names[token].word == word)
            return SourceNames::lower(reserved_names[token].name);
    throw ReadError{"key code " + std::to_string(word) + " has no key name"};
}

std::string key_list(const Definition& d) {
    std::string out;
    for (const KeyEntry& e : d.keys) {
        if (!out.empty()) out += ", ";
        if ((e.word & 0xFF00) == RANGE_PREFIX) {
            const uint16_t first = e.word & 0xFF, last = e.last.value_or(0);
            if (first == 0 || first == ' ' || last == 0 || last > 255)
                throw ReadError{"key range at " + hex(e.offset) + " no key list spells"};
            out += quote_text(std::string(1, static_cast<char>(first))) + "-" +
                   quote_text(std::string(1, static_cast<char>(last)));
        } else if (e.word > 0 && e.word < 256 && e.word != ' ') {
            out += quote_text(std::string(1, static_cast<char>(e.word)));
        } else {
            out += key_name(e.word);
        }
    }
    return out;
}

// A command name as the DEFC line spells it. The pool keeps only the first
// 28 characters of a longer name, while its hash chain was chosen by the
// whole name: characters are added behind the 28 kept ones (and cut off
// again by the translator) until the name hashes to the same chain.
std::string command_name(const std::string& pooled, int bucket, std::vector<std::string>& notes) {
    constexpr size_t KEPT = 28;
    auto chain_of = [](const std::string& name) {
        unsigned sum = 0;
        for (char c : name) sum += static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        return static_cast<int>((sum & 0xFFFF) % COMMAND_BUCKET_COUNT);
    };
    std::string name = SourceNames::lower(pooled);
    if (chain_of(name) == bucket) return name;
    if (name.size() == KEPT) {
        static const std::string chars = "abcdefghijklmnopqrstuvwxyz0123456789_";
        for (char a : chars) {
            if (chain_of(name + a) == bucket) return name + a;
            for (char b : chars)
                if (chain_of(name + a + b) == bucket) return name + a + b;
        }
    }
    notes.push_back("defc " + name + ": no name of its hash chain " + std::to_string(bucket));
    return name;
}

// Parameter i is 9238 + 2i; its bit of the mask (the first parameter's the
// highest) is set when it is passed by value.
std::string parameters(const Body& body, const SourceNames& names) {
    const int n = body.header.args;
    if (n == 0) return "";
    std::string out = "(";
    for (int i = 1; i <= n; ++i) {
        if (i > 1) out += ", ";
        const bool by_value = (body.header.mask >> (n - i)) & 1;
        out += (by_value ? "" : "var ") + names.variable(static_cast<uint16_t>(FIRST_PARAMETER_REF - 2 + 2 * i));
    }
    return out + ")";
}

std::string comment_of(const std::vector<Attribute>& attributes, bool& found) {
    found = false;
    for (const Attribute& a : attributes) {
        if (a.name != COMMENTS_ATTRIBUTE_NAME || a.value.size() < 4) continue;
        const size_t n = static_cast<size_t>(a.value[2] | a.value[3] << 8);
        if (a.value.size() < 4 + n) continue;
        found = true;
        return std::string(a.value.begin() + 4, a.value.begin() + 4 + static_cast<std::ptrdiff_t>(n));
    }
    return "";
}

}  // namespace

namespace {

RecoveredSource write_source_here(const Module& m, const std::vector<Attribute>& attributes) {
    RecoveredSource result;
    SourceNames names(m);
    std::vector<Definition> defs = collect_definitions(m);
    uint16_t empty_text = 0;
    for (const auto& [offset, text] : m.texts)
        if (text.empty()) empty_text = offset;
    for (Definition& d : defs) {
        if (!has_body(d)) continue;
        d.statements = recover_statements(d.body, frame_of(d, empty_text), m.texts);
    }
    // One source holds the lines of one file: the records of the file that
    // has the most of them are kept, those of included files are dropped.
    std::map<uint16_t, int> records_per_file;
    std::function<void(std::vector<Statement>&, bool)> records = [&](std::vector<Statement>& list, bool keep_one) {
        for (Statement& s : list) {
            if (s.line) {
                result.line_records = true;
                if (!keep_one) ++records_per_file[s.line_file];
                else if (s.line_file != records_per_file.begin()->first) s.line = 0;
            }
            for (auto& b : s.blocks) records(b, keep_one);
        }
    };
    for (Definition& d : defs) records(d.statements, false);
    if (records_per_file.size() > 1) {
        auto most = std::max_element(records_per_file.begin(), records_per_file.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
        const std::pair<uint16_t, int> kept = *most;
        records_per_file = {kept};
        for (Definition& d : defs) records(d.statements, true);
    }
    place_universals(m, defs, result.notes);

    Writer w(names, result.line_records);
    // The settings and the comment compile to no code; with line records
    // they go last, out of the way of the recorded lines.
    auto module_settings = [&] {
        bool has_comment = false;
        std::string comment = comment_of(attributes, has_comment);
        if (has_comment) {
            w.line(0, "ea_comment " + print_expression(Expr{Expr::Kind::Const, comment, 0, 0, 0, {}}, names));
            w.blank();
        }
        if ((m.set_options & 0xFF) != DEFAULT_EOF) w.line(0, "set eof = " + std::to_string(m.set_options & 0xFF));
        if ((m.set_options >> 8) != DEFAULT_INSERT_STATE)
            w.line(0, "set insert_state = " + std::to_string(m.set_options >> 8));
    };
    if (!result.line_records) module_settings();

    for (const Definition& d : defs) {
        switch (d.kind) {
        case Definition::Kind::Main: w.line(0, "defmain"); break;
        case Definition::Kind::Event: w.line(0, d.keyword); break;
        case Definition::Kind::Procedure:
            w.line(0, "defproc " + names.link_name(d.link) + parameters(d.body, names));
            break;
        case Definition::Kind::Command: {
            std::string head = "defc ";
            for (size_t i = 0; i < d.names.size(); ++i)
                head += (i ? ", " : "") + command_name(m.texts.at(d.names[i]), d.buckets[i], result.notes);
            w.line(0, head);
            break;
        }
        case Definition::Kind::Keyset: {
            if (d.prelude) continue;
            std::string head = "defkeys " + names.link_name(d.link);
            if (!(d.flags & 1)) head += " new";
            if (d.flags & 2) head += " clear";
            w.line(0, head);
            w.blank();
            continue;
        }
        case Definition::Kind::Key: w.line(0, "def " + key_list(d) + " ="); break;
        }
        if (!d.universals.empty()) {
            std::string decl = "universal ";
            for (size_t i = 0; i < d.universals.size(); ++i)
                decl += (i ? std::string(",") + BREAK_MARK + " " : "") + names.link_name(d.universals[i]);
            w.line(1, decl);
        }
        w.block(d.statements, 1);
        w.blank();
    }
    if (result.line_records) {
        module_settings();
        result.notes.push_back("compiled with /T: " + std::to_string(w.placed) + " of " + std::to_string(w.records) +
                               " line records on their lines");
    }
    result.text = w.text();
    return result;
}

// Recovering and writing recurse once per level of nesting, and the
// translator nests statements as deep as a body's 65,279 bytes allow (some
// 10,000 levels): the work runs on a thread with a stack that holds that.
constexpr size_t WRITER_STACK = size_t{512} << 20;

struct WriterJob {
    const Module* module;
    const std::vector<Attribute>* attributes;
    RecoveredSource result;
    std::exception_ptr error;
};

void* run_writer(void* p) {
    WriterJob& job = *static_cast<WriterJob*>(p);
    try {
        job.result = write_source_here(*job.module, *job.attributes);
    } catch (...) {
        job.error = std::current_exception();
    }
    return nullptr;
}

}  // namespace

RecoveredSource write_source(const Module& m, const std::vector<Attribute>& attributes) {
    WriterJob job{&m, &attributes, {}, nullptr};
    pthread_attr_t attr;
    pthread_t thread;
    bool started = pthread_attr_init(&attr) == 0 && pthread_attr_setstacksize(&attr, WRITER_STACK) == 0 &&
                   pthread_create(&thread, &attr, run_writer, &job) == 0;
    pthread_attr_destroy(&attr);
    if (!started) return write_source_here(m, attributes);
    pthread_join(thread, nullptr);
    if (job.error) std::rethrow_exception(job.error);
    return std::move(job.result);
}

}  // namespace qxdump
