#include "tools/qxdump/traced_compare.h"

#include <algorithm>
#include <set>
#include <utility>

#include "translator/codegen/instructions.h"
#include "translator/run/module_records.h"

namespace qxdump {

namespace {

using qtav::DecodedInstruction;

constexpr uint32_t NO_LINK = 0xFFFFFFFF;

// A module described part by part as it would be without its line
// records: module offsets moved back over the records before them, pool
// offsets given as the texts they designate, and the texts that only the
// records name left out.
class WithoutRecords {
public:
    explicit WithoutRecords(const Module& m) : m_(m) {
        for (const auto& [at, body] : m.bodies)
            for (const DecodedInstruction& in : body.code)
                if (in.code == qtav::OP_SOURCE_LINE) records_.push_back({in.offset, in.length});
        std::sort(records_.begin(), records_.end());
        bytes_before_.push_back(0);
        for (const auto& r : records_) bytes_before_.push_back(bytes_before_.back() + r.second);
        find_record_only_texts();
    }

    // The parts in a fixed order, each with the name a difference gets.
    std::vector<std::pair<std::string, std::string>> parts() const {
        std::vector<std::pair<std::string, std::string>> out;
        out.emplace_back("the string area differs (texts or their order)", texts());
        for (const auto& [at, body] : m_.bodies)
            out.emplace_back(body.owners.empty() ? "a body" : body.owners[0], this->body(body));
        out.emplace_back("the link table differs", links());
        out.emplace_back("the header differs", header());
        out.emplace_back("the command entries differ", commands());
        out.emplace_back("the keysets differ", keysets());
        out.emplace_back("the entry stubs differ", chains());
        return out;
    }

private:
    const Module& m_;
    std::vector<std::pair<uint32_t, uint32_t>> records_;  // offset, length
    std::vector<uint32_t> bytes_before_;                  // of the records before records_[i]
    std::set<uint16_t> record_only_;

    // The module offset as it would be without the records before it; a
    // link that ends a list (all bits set) stays as it is.
    uint32_t moved(uint32_t at) const {
        if (at == NO_LINK) return at;
        auto after = std::lower_bound(records_.begin(), records_.end(), std::pair<uint32_t, uint32_t>{at, 0});
        return at - bytes_before_[static_cast<size_t>(after - records_.begin())];
    }

    std::string text(uint32_t offset) const {
        auto t = m_.texts.find(static_cast<uint16_t>(offset));
        if (offset > 0xFFFF || t == m_.texts.end()) return "@" + std::to_string(offset) + ";";
        return std::to_string(t->second.size()) + ":" + t->second + ";";
    }

    static std::string number(uint64_t n) { return std::to_string(n) + ","; }

    void find_record_only_texts() {
        std::set<uint16_t> used;
        for (const auto& [at, body] : m_.bodies)
            for (const DecodedInstruction& in : body.code) {
                for (const qtav::InstructionOperand& op : in.operands) {
                    if (op.shape != 's') continue;
                    (in.code == qtav::OP_SOURCE_LINE ? record_only_ : used).insert(static_cast<uint16_t>(op.value));
                }
            }
        for (const Link& l : m_.links) used.insert(l.name);
        for (const CommandEntry& c : m_.commands) used.insert(c.name);
        for (uint16_t u : used) record_only_.erase(u);
    }

    std::string texts() const {
        std::string out;
        for (auto t = m_.texts.rbegin(); t != m_.texts.rend(); ++t)
            if (!record_only_.count(t->first)) out += text(t->first);
        return out;
    }

    // The records' own bytes counted out of the body: its instructions but
    // the records, jumps by their distance without the records between,
    // and the loop head of a FOR (an offset in the definition) moved back
    // over the records before it.
    std::string body(const Body& b) const {
        std::string out = number(b.header.locals) + number(b.header.args) + number(b.header.mask);
        uint32_t records_before = 0;
        for (const DecodedInstruction& in : b.code) {
            if (in.code == qtav::OP_SOURCE_LINE) {
                records_before += in.length;
                continue;
            }
            out += "|" + number(in.code);
            uint32_t at = in.offset + (in.code >= qtav::WIDE_CODE_START ? 2 : 1);
            for (size_t i = 0; i < in.operands.size(); ++i) {
                const qtav::InstructionOperand& op = in.operands[i];
                if (op.shape == 's') {
                    out += text(op.value);
                } else if (op.shape == 'j') {
                    const int64_t target = int64_t{at} + static_cast<int16_t>(op.value);
                    const int64_t distance =
                        target < 0 ? target : int64_t{moved(static_cast<uint32_t>(target))} - int64_t{moved(at)};
                    out += std::to_string(distance) + ",";
                } else if (op.shape == 'd') {
                    out += number(moved(op.value));
                } else if (in.code == qtav::OP_FOR_INIT && i == 1) {
                    out += number(op.value - records_before);
                } else {
                    out += number(op.value);
                }
                at += static_cast<uint32_t>(qtav::operand_width(op.shape));
            }
        }
        out += "|" + number(moved(b.end) - moved(b.offset)) + number(moved(b.undecoded) - moved(b.offset));
        for (uint32_t i = b.undecoded; i < b.end && i < m_.bytes.size(); ++i) out += number(m_.bytes[i]);
        return out;
    }

    std::string links() const {
        std::string out;
        for (const Link& l : m_.links) {
            // Every kind but a variable and the references made before a
            // definition holds a module offset.
            const bool code = l.kind != static_cast<uint8_t>(qtav::LinkKind::Universal) &&
                              l.kind != static_cast<uint8_t>(qtav::LinkKind::ProcRef) &&
                              l.kind != static_cast<uint8_t>(qtav::LinkKind::KeysetRef);
            out += number(l.index) + number(l.kind) + number(l.mark) + text(l.name) +
                   number(code ? moved(l.value) : l.value) + "|";
        }
        return out;
    }

    std::string header() const {
        std::string out = number(moved(m_.main_entry)) + number(m_.module_magic) + number(m_.link_count) +
                          number(m_.options_offset) + number(moved(m_.default_keyset)) +
                          number(m_.universal_count) + number(m_.set_options);
        for (uint32_t head : m_.command_buckets) out += number(moved(head));
        for (uint32_t stray : m_.nonzero_reserved) out += "!" + number(stray);
        for (const auto& [start, end] : m_.unreferenced) out += "~" + number(moved(start)) + number(moved(end));
        return out;
    }

    std::string commands() const {
        std::string out;
        for (const CommandEntry& c : m_.commands)
            out += number(moved(c.offset)) + number(c.bucket) + number(moved(c.next)) + text(c.name) +
                   number(moved(c.body)) + "|";
        return out;
    }

    std::string keysets() const {
        std::string out;
        for (const Keyset& k : m_.keysets) {
            out += number(moved(k.offset)) + number(k.flags) + number(moved(k.first));
            for (const std::string& n : k.names) out += n + ";";
            for (const KeyEntry& e : k.keys)
                out += number(moved(e.offset)) + number(e.word) + number(e.last.value_or(0x10000)) +
                       number(moved(e.next)) + number(moved(e.body));
            out += "|";
        }
        return out;
    }

    std::string chains() const {
        std::string out;
        for (const EventChain& c : m_.chains) {
            out += std::string(c.name) + ":" + number(c.field) + number(c.kind);
            for (const EntryStub& s : c.stubs)
                out += number(moved(s.offset)) + number(s.has_header) + number(s.header.locals) +
                       number(s.header.args) + number(s.header.mask) + number(s.argc) + number(s.link) +
                       number(s.chains) + number(moved(s.next)) + number(moved(s.body));
            out += "|";
        }
        return out;
    }
};

}  // namespace

std::vector<std::string> compare_modules_but_line_records(const Module& original,
                                                          const std::vector<Attribute>& original_attributes,
                                                          const CompiledSource& again) {
    // A source that does not compile, gives the very bytes or a module
    // that does not read is told as for a plain module.
    if (again.status != 0 || again.module == original.bytes)
        return compare_modules(original, original_attributes, again);
    Module m;
    try {
        m = read_module(again.module);
    } catch (const ReadError&) {
        return compare_modules(original, original_attributes, again);
    }
    std::vector<std::string> out;
    if (!same_attributes(again.attributes, original_attributes)) out.push_back("the extended attributes differ");
    const auto a = WithoutRecords(original).parts();
    const auto b = WithoutRecords(m).parts();
    if (a.size() != b.size()) {
        out.push_back("the number of bodies differs");
        return out;
    }
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].second != b[i].second) out.push_back(a[i].first);
    return out;
}

}  // namespace qxdump
