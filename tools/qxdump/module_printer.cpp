// The listing of a module for people: every part by name, with offsets in
// the module, instructions with their operands and the texts they name.
#include <cstdio>
#include <string>

#include "tools/qxdump/module_reader.h"
#include "translator/run/module_layout.h"
#include "translator/run/module_records.h"
#include "translator/run/reserved_names.h"
#include "translator/run/variable_numbers.h"

namespace qxdump {

using namespace qtav;

namespace {

// Writes a decoded module to a stream as indented text, one section for each part. print_module
// sets up a Printer, whose print method runs the sections in a fixed order. They share small
// helpers that turn a number into text and add the name behind it, looked up in the module's
// texts, its link table or the field table. A number without a name gets a placeholder or stands
// bare, so a damaged module can still be listed. The module is only read.
struct FieldName {
    std::string_view name;
    int number;
};
// Each FIELD line of the included file becomes one row; the macro is defined just for that
// include.
constexpr FieldName field_names[] = {
#define FIELD(name, number) {name, number},
#include "translator/parser/field_names.def"
#undef FIELD
};

// Output beyond 127 characters is cut off, so this serves numbers and short fixed words; module
// texts are joined as strings instead. The arguments go to a C variadic function and must match
// their format letters.
std::string format(const char* fmt, auto... args) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

std::string hex(uint32_t value) { return format("0x%06x", value); }

// A text in quotes, bytes outside printable ASCII as \xNN.
std::string quoted(const std::string& text) {
    // Bytes are taken as unsigned, so 0xE4 compares as 228 and comes out as \xe4, not as a
    // negative number. A newline becomes \x0a, which keeps each text on one line.
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            out += format("\\x%02x", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

class Printer {
public:
    // Keeps references only: the module and the stream must outlive the Printer.
    Printer(const Module& m, std::ostream& out) : m_(m), out_(out) {}

    void print(const std::vector<Attribute>& attributes) {
        print_header();
        print_commands();
        print_chains();
        print_keysets();
        print_bodies();
        print_unreferenced();
        print_strings();
        print_links();
        print_attributes(attributes);
    }

private:
    const Module& m_;
    std::ostream& out_;

    // The placeholder has no quotes, so it can't be mistaken for a text of the module.
    std::string text(uint16_t offset) const {
        auto it = m_.texts.find(offset);
        return it == m_.texts.end() ? "<no text at pool offset " + std::to_string(offset) + ">"
                                    : quoted(it->second);
    }

    // Entry 0 counts as no entry. The upper bound matters because the index may come straight from
    // an instruction operand.
    std::string link_name(uint32_t index) const {
        if (index == 0 || index >= m_.links.size()) return "<no link entry>";
        return text(m_.links[index].name);
    }

    // The tests run upward through the number ranges, each relying on the ones before it. Locals
    // are counted from 1: LAST_UNIVERSAL_REF + 1 is local 1. Numbers that fit no range are printed
    // bare.
    std::string variable(uint32_t v) const {
        if (v == 0) return "0 (current file)";
        if (v <= LAST_UNIVERSAL_REF) return std::to_string(v) + " (universal " + link_name(v) + ")";
        if (v <= LAST_LOCAL_REF)
            return std::to_string(v) + " (local " + std::to_string(v - LAST_UNIVERSAL_REF) + ")";
        // Each parameter has two numbers, the plain one first. FIRST_PARAMETER_REF gives p = 2,
        // parameter 1; the next number gives p = 3, VAR parameter 1; the one after gives p = 4,
        // parameter 2.
        int p = static_cast<int>(v) - (FIRST_PARAMETER_REF - 2);  // 2n or 2n + 1 for parameter n
        if (v >= FIRST_PARAMETER_REF && p / 2 <= MAX_PARAMETERS)
            return std::to_string(v) + (p % 2 ? " (VAR parameter " : " (parameter ") + std::to_string(p / 2) + ")";
        return std::to_string(v);
    }

    static std::string field(uint32_t number) {
        for (const FieldName& f : field_names)
            if (static_cast<uint32_t>(f.number) == number)
                return std::to_string(number) + " (" + std::string(f.name) + ")";
        return std::to_string(number);
    }

    static std::string_view link_kind(uint8_t kind) {
        switch (static_cast<LinkKind>(kind)) {
            case LinkKind::ProcRef: return "proc_ref";
            case LinkKind::Keyset: return "keyset";
            case LinkKind::KeysetRef: return "keyset_ref";
            case LinkKind::Proc: return "proc";
            case LinkKind::Universal: return "universal";
            case LinkKind::Init: return "init";
            case LinkKind::Exit: return "exit";
            case LinkKind::Load: return "load";
            case LinkKind::Select: return "select";
            case LinkKind::Modify: return "modify";
        }
        // Reached for a kind byte outside the enumeration.
        return "?";
    }

    // Pads the name to 20 columns so that the values align: "main_entry" has 10 letters and gets
    // 10 spaces. A name of 20 or more still gets one space.
    void field_line(std::string_view name, const std::string& value) {
        out_ << "  " << name << std::string(name.size() < 20 ? 20 - name.size() : 1, ' ') << value << "\n";
    }

    static std::string offset_or_none(uint32_t v) { return v ? hex(v) : "0 (none)"; }

    void print_header() {
        out_ << "header\n";
        field_line("main_entry", offset_or_none(m_.main_entry));
        field_line("string_area_offset", hex(m_.string_area_offset));
        field_line("string_base", std::to_string(m_.string_base));
        // A bucket that holds 0 is empty; only the others are counted and listed.
        int used = 0;
        for (uint32_t b : m_.command_buckets) used += b != 0;
        field_line("command_buckets", std::to_string(used) + " of 79 in use");
        for (int i = 0; i < COMMAND_BUCKET_COUNT; ++i)
            if (m_.command_buckets[i]) out_ << "    bucket " << i << ": " << hex(m_.command_buckets[i]) << "\n";
        field_line("module_magic", std::to_string(m_.module_magic));
        field_line("link_table_offset", hex(m_.link_table_offset));
        field_line("link_count", std::to_string(m_.link_count));
        for (const EventChain& c : m_.chains) {
            // The head of a chain is taken from its first stub; a chain without stubs shows as
            // none.
            uint32_t head = c.stubs.empty() ? 0 : c.stubs.front().offset;
            field_line(std::string(c.name) + "_chain", offset_or_none(head));
            if (c.name == "exit") {  // the header's order: the two fields lie between the chains
                field_line("options_offset", std::to_string(m_.options_offset));
                field_line("default_keyset", offset_or_none(m_.default_keyset));
            }
        }
        field_line("universal_count", std::to_string(m_.universal_count));
        // Two settings share the word, EOF in the low byte and INSERT_STATE above it: 0x011a reads
        // as EOF 26, INSERT_STATE 1.
        field_line("set_options", format("0x%04x (EOF %d, INSERT_STATE %d)", m_.set_options, m_.set_options & 0xFF,
                                         m_.set_options >> 8));
        // The list holds offsets, so the value is fetched from the module bytes. Without the int
        // conversion the stream would write the byte as a character.
        for (uint32_t at : m_.nonzero_reserved)
            out_ << "  reserved byte at " << at << " is " << int(m_.bytes[at]) << ", not 0\n";
    }

    void print_commands() {
        out_ << "\ncommands\n";
        for (const CommandEntry& e : m_.commands) {
            out_ << "  " << hex(e.offset) << "  bucket " << e.bucket << "  " << text(e.name) << "  body "
                 << hex(e.body) << " (distance " << e.distance << ")  next " << offset_or_none(e.next);
            // Works out the bucket again from the name: the sum of its bytes, kept to 16 bits,
            // modulo the bucket count. With 79 buckets "ab" gives 97 + 98 = 195, bucket 37. A
            // remark appears only when the entry is in another bucket; a name without a text is
            // not checked.
            auto it = m_.texts.find(e.name);
            if (it != m_.texts.end()) {
                uint16_t hash = 0;
                for (unsigned char c : it->second) hash = static_cast<uint16_t>(hash + c);
                if (hash % COMMAND_BUCKET_COUNT != e.bucket)
                    out_ << "  (its name hashes to bucket " << hash % COMMAND_BUCKET_COUNT << ")";
            }
            out_ << "\n";
        }
    }

    void print_chains() {
        out_ << "\nentry stubs\n";
        for (const EventChain& c : m_.chains) {
            for (const EntryStub& s : c.stubs) {
                out_ << "  " << hex(s.offset) << "  " << c.name;
                if (s.has_header)
                    out_ << "  stub header " << int(s.header.locals) << " " << int(s.header.args) << " "
                         << format("0x%04x", s.header.mask);
                out_ << "  call_link " << int(s.argc) << " " << s.link << " " << link_name(s.link) << " -> body "
                     << hex(s.body);
                // A stub ends either with a jump to the next stub of its chain or with a return.
                if (s.chains)
                    out_ << "  chain_jump " << hex(s.next) << "\n";
                else
                    out_ << "  return\n";
            }
        }
    }

    static std::string key(const KeyEntry& e) {
        std::string s = format("0x%04x", e.word);
        // For a range, the low byte of the word is the first character and `last` the final one:
        // low byte 0x41 with last 0x5a reads as characters 65 to 90. This must come before the
        // tests below, which take the word as a single key.
        if (e.last) return s + format(" 0x%04x (characters %u to %u)", *e.last, e.word & 0xFF, *e.last);
        if (e.word < 256) return s + format(" (character %u)", e.word);
        // Only tokens of the KEY kind are compared, so another reserved name with the same word
        // can't be shown as a key.
        for (int code = 32; code < TOKEN_COUNT; ++code)
            if ((token_kind(code) & KEY) && reserved_names[code].word == e.word)
                return s + " (" + std::string(reserved_names[code].name()) + ")";
        return s + " (key code)";
    }

    void print_keysets() {
        out_ << "\nkeysets\n";
        for (const Keyset& k : m_.keysets) {
            out_ << "  " << hex(k.offset) << "  keyset";
            // The default keyset stands in parentheses without quotes, to set it apart from names
            // given in quotes.
            for (const std::string& n : k.names) out_ << " " << (n == "default" ? "(default)" : quoted(n));
            // The two flag bits are independent: flags 3 shows both overlay and clear. The end of
            // a key list has a mark of its own, so offset_or_none, which tests for 0, would not do
            // here.
            out_ << format("  flags %u", k.flags) << ((k.flags & 1) ? " overlay" : "")
                 << ((k.flags & 2) ? " clear" : "") << "  first "
                 << (k.first == qtav::KeyEntry::END_OF_LIST ? std::string("none") : hex(k.first)) << "\n";
            for (const KeyEntry& e : k.keys) {
                out_ << "    " << hex(e.offset) << "  key " << key(e);
                // An entry without a body shares the body of the next entry that has one.
                if (e.body) out_ << "  body " << hex(e.body);
                out_ << "  next " << (e.next == qtav::KeyEntry::END_OF_LIST ? std::string("none") : hex(e.next))
                     << "\n";
            }
        }
    }

    std::string operand(const InstructionOperand& op, const DecodedInstruction& in, size_t index) const {
        switch (op.shape) {
            case 'j': {
                // The displacement counts from its own first byte.
                uint32_t at = in.offset + (in.code >= WIDE_CODE_START ? 2 : 1);
                for (size_t i = 0; i < index; ++i) at += operand_width(in.operands[i].shape);
                // The stored value is 16 bits with a sign: 0xfffb is -5. For a one-byte code at
                // 0x000200 with no operand before it, the displacement lies at 0x000201 and the
                // target is 0x0001fc.
                int16_t d = static_cast<int16_t>(op.value);
                return format("%+d -> ", d) + hex(at + static_cast<uint32_t>(static_cast<int32_t>(d)));
            }
            case 's': return std::to_string(op.value) + " " + text(static_cast<uint16_t>(op.value));
            case 'v': return variable(op.value);
            case 'l': return std::to_string(op.value) + " " + link_name(op.value);
            case 'f': return field(op.value);
            case 'd': return hex(op.value);
            case COUNT_OPERAND: return "count " + std::to_string(op.value);
            // Read as signed, so 0xffff is listed as -1.
            case 'w': return std::to_string(static_cast<int16_t>(op.value));
            default: return std::to_string(op.value);
        }
    }

    void print_bodies() {
        out_ << "\nbodies\n";
        for (const auto& [offset, body] : m_.bodies) {
            out_ << "  " << hex(offset) << "  body of";
            for (size_t i = 0; i < body.owners.size(); ++i) out_ << (i ? ", " : " ") << body.owners[i];
            out_ << format("  locals %u  args %u  mask 0x%04x", body.header.locals, body.header.args,
                           body.header.mask)
                 << "\n";
            for (const DecodedInstruction& in : body.code) {
                out_ << "    " << hex(in.offset) << "  " << in.shape->mnemonic;
                for (size_t i = 0; i < in.operands.size(); ++i)
                    out_ << (i ? ", " : " ") << operand(in.operands[i], in, i);
                out_ << "\n";
            }
            // Decoding stopped at `undecoded`; when the whole body was decoded it equals `end` and
            // nothing is added.
            if (body.undecoded < body.end) {
                out_ << "    " << hex(body.undecoded) << "  " << (body.end - body.undecoded)
                     << " bytes that are no instruction:";
                dump_bytes(body.undecoded, body.end);
            }
        }
    }

    // Shows at most 32 bytes of the part from `from` up to but not including `to`, and marks a
    // longer one with dots; exactly 32 bytes get none. Callers must pass a range inside the
    // module, as the bounds are not checked here.
    void dump_bytes(uint32_t from, uint32_t to) {
        constexpr uint32_t SHOWN = 32;
        for (uint32_t at = from; at < to && at - from < SHOWN; ++at) out_ << format(" %02x", m_.bytes[at]);
        out_ << (to - from > SHOWN ? " ...\n" : "\n");
    }

    void print_unreferenced() {
        // The heading is left out too when there is nothing to show.
        if (m_.unreferenced.empty()) return;
        out_ << "\nunreferenced code area\n";
        for (auto [from, to] : m_.unreferenced) {
            out_ << "  " << hex(from) << "  " << (to - from) << " bytes:";
            dump_bytes(from, to);
        }
    }

    void print_strings() {
        // The string area ends where the link table begins, so the difference of the two offsets
        // is its size.
        out_ << "\nstring area (" << m_.link_table_offset - m_.string_area_offset << " bytes)\n";
        // Texts are keyed by pool offset, which counts from string_base, not from the start of the
        // module. With string_base 100 and the area at 0x002000, pool offset 110 lies at 0x00200a.
        for (const auto& [offset, t] : m_.texts)
            out_ << "  " << format("%5u", offset) << "  " << hex(m_.string_area_offset + (offset - m_.string_base))
                 << "  " << quoted(t) << "\n";
    }

    void print_links() {
        out_ << "\nlink table\n";
        for (const Link& link : m_.links) {
            // Entry 0 is expected to be all zero and is mentioned only when it is not.
            if (link.index == 0) {
                if (link.value || link.name || link.kind || link.mark) out_ << "  0  (entry 0 is not zero)\n";
                continue;
            }
            out_ << "  " << link.index << "  " << link_kind(link.kind) << "  " << text(link.name) << "  value ";
            // For these kinds the value is a module offset and is written in hex; for the others
            // it is written as a plain number. The range test needs the kinds from Init to Modify
            // to stay side by side in LinkKind.
            bool code = link.kind == uint8_t(LinkKind::Proc) || link.kind == uint8_t(LinkKind::Keyset) ||
                        (link.kind >= uint8_t(LinkKind::Init) && link.kind <= uint8_t(LinkKind::Modify));
            out_ << (code ? hex(link.value) : std::to_string(link.value)) << "  mark " << int(link.mark) << "\n";
        }
    }

    void print_attributes(const std::vector<Attribute>& attributes) {
        out_ << "\nextended attributes\n";
        if (attributes.empty()) out_ << "  none\n";
        for (const Attribute& a : attributes) {
            const std::vector<uint8_t>& v = a.value;
            out_ << "  " << a.name << "  ";
            // A text value starts with a type word and a length word, low byte first: fd ff 03 00
            // 61 62 63 is type 0xfffd, length 3, "abc". The size test must come first, or the
            // header reads and the subtraction of 4 would go wrong on a shorter value.
            if (v.size() >= 4) {
                uint16_t type = static_cast<uint16_t>(v[0] | v[1] << 8);
                uint16_t length = static_cast<uint16_t>(v[2] | v[3] << 8);
                // Only a length that covers exactly the rest of the value is accepted; otherwise
                // the value is listed below byte by byte, in full.
                if (length == v.size() - 4) {
                    out_ << format("type 0x%04x  ", type)
                         << quoted(std::string(reinterpret_cast<const char*>(v.data()) + 4, length)) << "\n";
                    continue;
                }
            }
            out_ << v.size() << " bytes, not a length-preceded text:";
            for (uint8_t b : v) out_ << format(" %02x", b);
            out_ << "\n";
        }
    }
};

}  // namespace

// The Printer lives only for this call, so its references stay valid throughout.
void print_module(const Module& module, const std::vector<Attribute>& attributes, std::ostream& out) {
    Printer(module, out).print(attributes);
}

}  // namespace qxdump
