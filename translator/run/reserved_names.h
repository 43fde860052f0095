// Token codes and the attribute columns of the reserved names, read from the
// one table in reserved_names.def: the language's data, read by the lexer,
// the parser, the emitter, qxdump, the manual page and the Vim syntax alike.
#pragma once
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

// Every reserved name, one after another in code order. The table names
// its texts by place in it rather than by pointer, so that it holds nothing
// the loader must relocate: it stays in read-only pages shared by every run
// instead of pages each start-up writes.
extern const char reserved_name_text[];

struct ReservedName {
    uint16_t name_at;     // where the name starts in reserved_name_text
    uint8_t name_length;  // 0 for codes 0..31
    uint8_t kind;
    uint8_t op;     // instruction code (operators, built-ins)
    uint8_t aux;    // precedence, argument-mode byte or key byte
    uint16_t word;  // key code, or the instruction code of a WIDE_CODE name
    uint8_t arity;  // min << 4 | max for built-ins; flag byte for keys
    // Upper case; empty for codes 0..31.
    std::string_view name() const { return {reserved_name_text + name_at, name_length}; }
};

extern const ReservedName reserved_names[TOKEN_COUNT];

inline uint8_t token_kind(int code) { return reserved_names[code].kind; }
inline int precedence(int code) { return reserved_names[code].aux; }
// Instruction code of a built-in: word for WIDE_CODE names, else op.
inline int instruction_code(int code) {
    const ReservedName& r = reserved_names[code];
    return (r.kind & WIDE_CODE) ? r.word : r.op;
}
inline int min_arguments(int code) { return reserved_names[code].arity >> 4; }
inline int max_arguments(int code) { return reserved_names[code].arity & 0x0F; }
// A token that, right after an operand, starts another operand joined to
// it: two operands side by side are concatenated.
inline bool starts_joined_operand(int code) {
    switch (code) {
        case TK_IDENTIFIER:
        case TK_NUMBER:
        case TK_STRING:
        case TK_NOT:
        case TK_SAYERROR:
        case TK_LEFT_PAREN:
        case TK_DOT: return true;
        default: return (token_kind(code) & FUNCTION) != 0;
    }
}

constexpr int SYMBOL_BUCKET_COUNT = 201;  // hash buckets of names (sum of the characters mod 201)

// The bucket of an (upper-case) name, as the identifier scanner computes it
// while it reads the name: the sum of its character codes modulo 201.
constexpr uint16_t name_bucket(std::string_view name) {
    uint16_t sum = 0;
    for (char c : name) sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(c));
    return static_cast<uint16_t>(sum % SYMBOL_BUCKET_COUNT);
}

}  // namespace qtav
