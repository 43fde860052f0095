// The look-up of reserved names by the identifier scanner: hash chains over
// the reserved-name table.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "translator/run/reserved_names.h"

namespace qtav {

// The hash chains of the reserved names: two tables of 201 chain heads, the
// second for names whose second character is '_'. Chains hold codes in
// descending order; -1 ends a chain.
struct ReservedChains {
    std::array<std::array<int16_t, SYMBOL_BUCKET_COUNT>, 2> heads;
    std::array<int16_t, TOKEN_COUNT> next;
    static int table_of(std::string_view name) { return name.size() > 1 && name[1] == '_' ? 1 : 0; }
    ReservedChains();
};
const ReservedChains& reserved_chains();

// Lookup by the identifier scanner: upper-cased text and its bucket (hash mod 201).
// Returns the reserved code, or TK_IDENTIFIER.
int lookup_reserved(std::string_view upper_text, uint16_t bucket);

}  // namespace qtav
