// The look-up of reserved names by the identifier scanner: hash chains over
// the reserved-name table, built when the translator is compiled.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "translator/run/reserved_names.h"

namespace qtav {

constexpr int MAX_RESERVED_LENGTH = 24;  // longest reserved name, rounded up to whole words
constexpr int RESERVED_WORDS = MAX_RESERVED_LENGTH / 8;

// A reserved name as the lookup compares it: its length and its characters
// as little-endian 64-bit words, zero beyond the name.
struct ReservedWords {
    uint16_t length;
    uint64_t words[RESERVED_WORDS];
};

// The hash chains of the reserved names: two tables of 201 chain heads, the
// second for names whose second character is '_'. Chains hold codes in
// descending order; -1 ends a chain.
struct ReservedChains {
    std::array<std::array<int16_t, SYMBOL_BUCKET_COUNT>, 2> heads;
    std::array<int16_t, TOKEN_COUNT> next;
    std::array<ReservedWords, TOKEN_COUNT> words;
    static constexpr int table_of(std::string_view name) { return name.size() > 1 && name[1] == '_' ? 1 : 0; }
    constexpr ReservedChains();
};
const ReservedChains& reserved_chains();

// The scanner's index of the same names: open addressing over RESERVED_SLOTS
// slots by a hash of the name's words, so that a name that is not reserved
// mostly meets an empty slot at the first probe (a chain of the 201 buckets
// was walked to its end for every such name). A name listed twice holds its
// higher code, as in the chains.
constexpr int RESERVED_SLOT_BITS = 12;
constexpr int RESERVED_SLOTS = 1 << RESERVED_SLOT_BITS;
constexpr uint32_t reserved_slot(uint64_t w0, uint64_t w1, uint64_t w2) {
    const uint64_t mixed = (w0 ^ (w1 * 0xC2B2AE3D27D4EB4Fu) ^ (w2 * 0x165667B19E3779F9u)) * 0x9E3779B97F4A7C15u;
    return static_cast<uint32_t>(mixed >> (64 - RESERVED_SLOT_BITS));
}

// Lookup by the identifier scanner: upper-cased text and its bucket (hash mod 201).
// Returns the reserved code, or TK_IDENTIFIER.
int lookup_reserved(std::string_view upper_text, uint16_t bucket);
// The same for a text of `length` bytes at `padded`, which holds at least
// MAX_RESERVED_LENGTH bytes, zero after the text (length <= MAX_RESERVED_LENGTH).
int lookup_reserved_padded(const char* padded, uint16_t length);
// The same for a text given as its first three words (as lookup_reserved_padded
// loads them), zero after the text.
int lookup_reserved_words(uint64_t w0, uint64_t w1, uint64_t w2, uint16_t length);

}  // namespace qtav
