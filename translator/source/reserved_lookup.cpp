#include "translator/source/reserved_lookup.h"

#include <array>
#include <cstring>

#include "translator/run/reserved_names.h"

namespace qtav {

namespace {

constexpr int FIRST_RESERVED = 32;
constexpr int16_t NO_ENTRY = -1;

// The names column of the reserved-name table, for the chains built at
// compile time (the table itself is defined in run/).
constexpr std::string_view reserved_texts[TOKEN_COUNT] = {
#define TOKEN(code, enum_name, text, kind, op, aux, word, arity) text,
#include "translator/run/reserved_names.def"
#undef TOKEN
};

constexpr ReservedWords name_words(std::string_view name) {
    ReservedWords w{static_cast<uint16_t>(name.size()), {}};
    for (size_t i = 0; i < name.size() && i < static_cast<size_t>(MAX_RESERVED_LENGTH); ++i)
        w.words[i / 8] |= uint64_t{static_cast<uint8_t>(name[i])} << (8 * (i % 8));
    return w;
}

constexpr bool names_fit() {
    for (std::string_view name : reserved_texts)
        if (name.size() > static_cast<size_t>(MAX_RESERVED_LENGTH)) return false;
    return true;
}
static_assert(names_fit(), "a reserved name is longer than MAX_RESERVED_LENGTH");

}  // namespace

constexpr ReservedChains::ReservedChains() : heads{}, next{}, words{} {
    for (auto& table : heads) table.fill(NO_ENTRY);
    next.fill(NO_ENTRY);
    // Inserting in ascending code order, each entry at the head of its
    // chain, leaves every chain in descending code order: a name listed
    // twice is found at its higher code.
    for (int code = FIRST_RESERVED; code < TOKEN_COUNT; ++code) {
        std::string_view name = reserved_texts[code];
        int16_t& head = heads[table_of(name)][name_bucket(name)];
        next[code] = head;
        head = static_cast<int16_t>(code);
        words[code] = name_words(name);
    }
}

namespace {

constexpr ReservedChains chains;

struct ReservedSlots {
    std::array<int16_t, RESERVED_SLOTS> codes;
    constexpr ReservedSlots() : codes{} {
        codes.fill(NO_ENTRY);
        // In ascending code order: a name met again takes the slot with its
        // higher code.
        for (int code = FIRST_RESERVED; code < TOKEN_COUNT; ++code) {
            const ReservedWords& w = chains.words[code];
            uint32_t slot = reserved_slot(w.words[0], w.words[1], w.words[2]);
            while (codes[slot] != NO_ENTRY && !same_name(chains.words[codes[slot]], w))
                slot = (slot + 1) % RESERVED_SLOTS;
            codes[slot] = static_cast<int16_t>(code);
        }
    }
    static constexpr bool same_name(const ReservedWords& a, const ReservedWords& b) {
        return a.length == b.length && a.words[0] == b.words[0] && a.words[1] == b.words[1] &&
               a.words[2] == b.words[2];
    }
};

constexpr ReservedSlots slots;

}  // namespace

const ReservedChains& reserved_chains() { return chains; }

int lookup_reserved_words(uint64_t w0, uint64_t w1, uint64_t w2, uint16_t length) {
    for (uint32_t slot = reserved_slot(w0, w1, w2);; slot = (slot + 1) % RESERVED_SLOTS) {
        const int16_t code = slots.codes[slot];
        if (code == NO_ENTRY) return TK_IDENTIFIER;
        const ReservedWords& w = chains.words[code];
        if (w.words[0] == w0 && w.length == length && w.words[1] == w1 && w.words[2] == w2) return code;
    }
}

int lookup_reserved_padded(const char* padded, uint16_t length) {
    uint64_t text[RESERVED_WORDS];
    std::memcpy(text, padded, sizeof text);
    return lookup_reserved_words(text[0], text[1], text[2], length);
}

int lookup_reserved(std::string_view upper_text, uint16_t bucket) {
    if (bucket >= SYMBOL_BUCKET_COUNT || upper_text.size() > static_cast<size_t>(MAX_RESERVED_LENGTH))
        return TK_IDENTIFIER;
    char padded[MAX_RESERVED_LENGTH] = {};
    std::memcpy(padded, upper_text.data(), upper_text.size());
    return lookup_reserved_padded(padded, static_cast<uint16_t>(upper_text.size()));
}

}  // namespace qtav
