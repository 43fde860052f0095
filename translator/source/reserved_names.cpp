#include "translator/source/reserved_names.h"

#include <array>

namespace qtav {

const ReservedName reserved_names[TOKEN_COUNT] = {
#define TOKEN(code, enum_name, text, kind, op, aux, word, arity) \
    {text, kind, op, aux, word, arity},
#include "reserved_names.def"
#undef TOKEN
};

namespace {

constexpr int FIRST_RESERVED = 32;
constexpr int16_t NO_ENTRY = -1;

// The hash of the identifier scanner: the sum of the character codes.
constexpr uint16_t name_bucket(std::string_view name) {
    uint16_t sum = 0;
    for (char c : name) sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(c));
    return static_cast<uint16_t>(sum % SYMBOL_BUCKET_COUNT);
}

}  // namespace

ReservedChains::ReservedChains() {
    heads[0].fill(NO_ENTRY);
    heads[1].fill(NO_ENTRY);
    next.fill(NO_ENTRY);
    // Inserting in ascending code order, each entry at the head of its
    // chain, leaves every chain in descending code order: a name listed
    // twice is found at its higher code.
    for (int code = FIRST_RESERVED; code < TOKEN_COUNT; ++code) {
        std::string_view name = reserved_names[code].name;
        int16_t& head = heads[table_of(name)][name_bucket(name)];
        next[code] = head;
        head = static_cast<int16_t>(code);
    }
}

const ReservedChains& reserved_chains() {
    static const ReservedChains chains;
    return chains;
}

int lookup_reserved(std::string_view upper_text, uint16_t bucket) {
    const ReservedChains& chains = reserved_chains();
    if (bucket >= SYMBOL_BUCKET_COUNT) return TK_IDENTIFIER;
    for (int16_t code = chains.heads[ReservedChains::table_of(upper_text)][bucket]; code != NO_ENTRY;
         code = chains.next[code]) {
        if (reserved_names[code].name == upper_text) return code;
    }
    return TK_IDENTIFIER;
}

}  // namespace qtav
