// Token codes and the attribute columns of the reserved names, read from the
// one table in reserved_names.def.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace qtav {

constexpr int TOKEN_COUNT = 510;  // codes 0..31 operators and classes, 32..509 reserved names

enum TokenCode : uint16_t {
#define TOKEN(code, enum_name, text, kind, op, aux, word, arity) TK_##enum_name = code,
#include "reserved_names.def"
#undef TOKEN
};

// Flags of the kind column.
enum KindFlag : uint8_t {
    BINARY_OP = 0x01,
    NOT_A_NAME = 0x02,
    FUNCTION = 0x04,
    KEY = 0x08,
    ENDS_STATEMENTS = 0x10,
    PROCEDURE = 0x20,
    WIDE_CODE = 0x40,
};

struct ReservedName {
    std::string_view name;  // upper case; empty for codes 0..31
    uint8_t kind;
    uint8_t op;     // instruction code (operators, built-ins)
    uint8_t aux;    // precedence, argument-mode byte or key byte
    uint16_t word;  // key code, or the instruction code of a WIDE_CODE name
    uint8_t arity;  // min << 4 | max for built-ins; flag byte for keys
};

inline constexpr ReservedName reserved_names[TOKEN_COUNT] = {
#define TOKEN(code, enum_name, text, kind, op, aux, word, arity) \
    {text, kind, op, aux, word, arity},
#include "reserved_names.def"
#undef TOKEN
};

inline uint8_t token_kind(int code) { return reserved_names[code].kind; }
inline int precedence(int code) { return reserved_names[code].aux; }
// Instruction code of a built-in: word for WIDE_CODE names, else op.
inline int instruction_code(int code) {
    const ReservedName& r = reserved_names[code];
    return (r.kind & WIDE_CODE) ? r.word : r.op;
}
inline int min_arguments(int code) { return reserved_names[code].arity >> 4; }
inline int max_arguments(int code) { return reserved_names[code].arity & 0x0F; }

constexpr int SYMBOL_BUCKET_COUNT = 201;  // hash buckets of names (sum of the characters mod 201)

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
// descending order; -1 ends a chain. Built when the translator is compiled.
struct ReservedChains {
    std::array<std::array<int16_t, SYMBOL_BUCKET_COUNT>, 2> heads;
    std::array<int16_t, TOKEN_COUNT> next;
    std::array<ReservedWords, TOKEN_COUNT> words;
    static constexpr int table_of(std::string_view name) { return name.size() > 1 && name[1] == '_' ? 1 : 0; }
    constexpr ReservedChains();
};
const ReservedChains& reserved_chains();

// Lookup by the identifier scanner: upper-cased text and its bucket (hash mod 201).
// Returns the reserved code, or TK_IDENTIFIER.
int lookup_reserved(std::string_view upper_text, uint16_t bucket);
// The same for a text of `length` bytes at `padded`, which holds at least
// MAX_RESERVED_LENGTH bytes, zero after the text (length <= MAX_RESERVED_LENGTH).
int lookup_reserved_padded(const char* padded, uint16_t length, uint16_t bucket);

}  // namespace qtav
