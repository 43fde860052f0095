// What each byte value is to the lexer's scanning loops, and its upper-case
// form: one table lookup a byte instead of a chain of comparisons.
#pragma once
#include <array>
#include <cstdint>

namespace qtav {

enum ByteClass : uint8_t {
    NAME_BYTE = 0x01,       // letter, digit or '_': continues an identifier
    DEFC_NAME_BYTE = 0x02,  // '?' and '*': continue a DEFC name as well
    LINE_END_BYTE = 0x04,   // LF or NUL
    LETTER_BYTE = 0x08,     // a letter: starts an identifier
    DIGIT_BYTE = 0x10,      // starts a number
    BLANK_BYTE = 0x20,      // blank, tab, CR or Ctrl-Z between tokens
};

constexpr std::array<uint8_t, 256> make_byte_classes() {
    std::array<uint8_t, 256> table{};
    for (int c = '0'; c <= '9'; ++c) table[c] |= NAME_BYTE | DIGIT_BYTE;
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = table[c + 32] = NAME_BYTE | LETTER_BYTE;
    table['_'] |= NAME_BYTE;
    table['?'] |= DEFC_NAME_BYTE;
    table['*'] |= DEFC_NAME_BYTE;
    for (uint8_t c : {' ', '\t', '\r', '\x1a'}) table[c] |= BLANK_BYTE;  // 0x1A: Ctrl-Z
    table['\n'] |= LINE_END_BYTE;
    table['\0'] |= LINE_END_BYTE;
    return table;
}

constexpr std::array<uint8_t, 256> make_upper_case() {
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return table;
}

inline constexpr std::array<uint8_t, 256> byte_classes = make_byte_classes();
inline constexpr std::array<uint8_t, 256> upper_case = make_upper_case();

}  // namespace qtav
