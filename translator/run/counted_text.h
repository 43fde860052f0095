// Counted texts: a 16-bit length and the bytes, without terminator. Token
// texts, constant operands and the operands of the decimal routines use them.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qtav {

constexpr int MAX_TEXT = 1600;  // longest token text and longest constant text

// Like its bytes, the length is left unset: every holder writes the text
// (assign, or a routine that produces one) before reading it. The operand
// stack holds forty of them across sixteen pages, which a default length
// would touch at the start of every run.
struct CountedText {
    uint16_t length;
    char text[MAX_TEXT];

    std::string_view view() const { return {text, length}; }
    // The caller guarantees s.size() <= MAX_TEXT; s may overlap this text.
    void assign(std::string_view s) {
        std::memmove(text, s.data(), s.size());
        length = static_cast<uint16_t>(s.size());
    }
};

}  // namespace qtav
