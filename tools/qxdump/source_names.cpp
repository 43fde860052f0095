/*
 * Turns the numbers in a module into names that can be written in a source. The constructor does
 * the work that needs the whole link table: it picks prefixes for locals and parameters that clash
 * with no link name, and finds extra characters for link names that agree in all they keep. After
 * that, variable sorts a reference into parameter, local or link entry, and link_name spells the
 * last kind. What cannot be spelt ends in a ReadError, not in a made-up name.
 */
#include "tools/qxdump/source_names.h"

#include <set>

#include "translator/run/reserved_names.h"
#include "translator/run/variable_numbers.h"
#include "translator/source/reserved_lookup.h"

namespace qxdump {

using namespace qtav;

namespace {

struct FieldRow {
    std::string_view name;
    uint8_t number;
};

// The shared field-name table, read here the other way round.
constexpr FieldRow field_rows[] = {
#define FIELD(name, number) {name, number},
#include "translator/parser/field_names.def"
#undef FIELD
};

constexpr int MAX_NAME = 28;  // the part of a name the symbol table keeps

// The sum of the character codes, kept to 16 bits, then the remainder. The order of characters
// does not matter: AB and BA both sum to 131. The name must be in upper case already, or the
// bucket comes out different.
uint16_t bucket_of(std::string_view upper) {
    uint16_t sum = 0;
    for (char c : upper) sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(c));
    return static_cast<uint16_t>(sum % SYMBOL_BUCKET_COUNT);
}

std::string upper_of(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

// A prefix P such that no name of the module reads as P and digits.
std::string free_prefix(const std::set<std::string>& taken, std::string base) {
    // With L12 taken, the base l clashes and becomes lv; LOOP is no clash, as OOP is not digits.
    // The loop ends because the base soon grows longer than any taken name.
    for (;;) {
        bool clash = false;
        std::string up = upper_of(base);
        for (const std::string& name : taken) {
            if (name.size() <= up.size() || name.compare(0, up.size(), up) != 0) continue;
            bool digits = true;
            for (size_t i = up.size(); i < name.size(); ++i) digits = digits && name[i] >= '0' && name[i] <= '9';
            clash = clash || digits;
        }
        if (!clash) return base;
        base += "v";
    }
}

}  // namespace

bool is_identifier(std::string_view upper) {
    if (upper.empty() || upper.size() > MAX_NAME || !(upper[0] >= 'A' && upper[0] <= 'Z')) return false;
    for (char c : upper)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    // The lexer's own lookup has the last word, so a well-formed name that is reserved is refused.
    return lookup_reserved(upper, bucket_of(upper)) == TK_IDENTIFIER;
}

SourceNames::SourceNames(const Module& module) : module_(module) {
    std::set<std::string> taken;
    for (const Link& link : module.links)
        if (link.index) taken.insert(module.texts.count(link.name) ? module.texts.at(link.name) : "");
    // The bases start with different letters and grow only at the end, so a local and a parameter
    // can never share a name.
    local_prefix_ = free_prefix(taken, "l");
    parameter_prefix_ = free_prefix(taken, "p");
    // Two names that agree in their first 28 characters are one symbol only
    // when they fall into the same bucket; a later entry of a kept name gets
    // characters that lead it to a bucket of its own.
    std::map<std::string, std::set<uint16_t>> buckets;
    static const std::string chars = "abcdefghijklmnopqrstuvwxyz0123456789_";
    for (const Link& link : module.links) {
        if (!link.index || !module.texts.count(link.name)) continue;
        const std::string& name = module.texts.at(link.name);
        std::set<uint16_t>& used = buckets[name];
        // The first entry of a name is spelt bare. A shorter name gets no suffix either, since an
        // added character would be kept and change it.
        if (used.empty() || name.size() != MAX_NAME) {
            used.insert(bucket_of(name));
            continue;
        }
        for (char a : chars) {
            // Hashed in upper case, as the names are: the suffix a adds 65 to the sum before the
            // remainder is taken.
            const uint16_t b = bucket_of(name + upper_of(std::string(1, a)));
            if (used.count(b)) continue;
            used.insert(b);
            suffixes_[link.index] = std::string(1, a);
            break;
        }
    }
}

std::string SourceNames::lower(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string SourceNames::field_name(uint8_t field) {
    for (const FieldRow& f : field_rows)
        if (f.number == field) return lower(f.name);
    throw ReadError{"field number " + std::to_string(field) + " has no name"};
}

std::string SourceNames::link_name(uint16_t index) const {
    if (index == 0 || index >= module_.links.size())
        throw ReadError{"link index " + std::to_string(index) + " lies outside the link table"};
    auto it = module_.texts.find(module_.links[index].name);
    // The pooled name is tested without its suffix, since a 29th character would fail the length
    // limit.
    if (it == module_.texts.end() || !is_identifier(it->second))
        throw ReadError{"link entry " + std::to_string(index) + " has a name no identifier spells"};
    auto suffix = suffixes_.find(index);
    return lower(it->second) + (suffix == suffixes_.end() ? "" : suffix->second);
}

std::string SourceNames::variable(uint16_t ref) const {
    // Parameters are tested first because their references also lie above the first local's.
    if (ref >= FIRST_PARAMETER_REF) {
        // 9240 and 9241 both give 1, and 9242 gives 2: the division drops the odd bit.
        int n = (ref - (FIRST_PARAMETER_REF - 2)) / 2;  // 9238 + 2n or 9239 + 2n
        return parameter_prefix_ + std::to_string(n);
    }
    if (ref >= FIRST_LOCAL_REF) return local_prefix_ + std::to_string(ref - FIRST_LOCAL_REF + 1);
    return link_name(ref);
}

}  // namespace qxdump
