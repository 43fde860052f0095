/*
 * Expands reserved_names.def three times: into a compile-time column of names, one joined text and
 * the attribute table, whose rows find their names by offset and length.
 */
#include "translator/run/reserved_names.h"

#include <array>

namespace qtav {

namespace {

// The names column, read while the translator is compiled: where each name
// starts in reserved_name_text.
constexpr std::string_view name_column[TOKEN_COUNT] = {
#define TOKEN(code, enum_name, text, kind, op, aux, word, arity) text,
#include "reserved_names.def"
#undef TOKEN
};

// Running sum of the name lengths: lengths 0, 2 and 5 would give 0, 0, 2, 7, the extra last
// element being the total.
constexpr std::array<uint16_t, TOKEN_COUNT + 1> name_starts() {
    std::array<uint16_t, TOKEN_COUNT + 1> at{};
    for (int code = 0; code < TOKEN_COUNT; ++code)
        at[code + 1] = static_cast<uint16_t>(at[code] + name_column[code].size());
    return at;
}
constexpr std::array<uint16_t, TOKEN_COUNT + 1> NAME_AT = name_starts();

}  // namespace

constinit const char reserved_name_text[] =
#define TOKEN(code, enum_name, text, kind, op, aux, word, arity) text
#include "reserved_names.def"
#undef TOKEN
    ;
static_assert(sizeof reserved_name_text == NAME_AT[TOKEN_COUNT] + 1, "the rows are in code order");

// NAME_AT is filled by row position but read by code, so a row out of code order would get another
// name's start.
constinit const ReservedName reserved_names[TOKEN_COUNT] = {
#define TOKEN(code, enum_name, text, kind, op, aux, word, arity) \
    {NAME_AT[code], static_cast<uint8_t>(sizeof(text) - 1), kind, op, aux, word, arity},
#include "reserved_names.def"
#undef TOKEN
};

}  // namespace qtav
