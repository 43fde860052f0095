#include "translator/source/reserved_lookup.h"

#include <array>

#include "translator/run/reserved_names.h"

namespace qtav {

namespace {

constexpr int FIRST_RESERVED = 32;
constexpr int16_t NO_ENTRY = -1;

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
