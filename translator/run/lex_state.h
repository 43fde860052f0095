// The lexer's state: the one current token and the modes that steer the
// next read.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

#include "translator/run/counted_text.h"
#include "translator/run/reserved_names.h"

namespace qtav {

constexpr int SUBSTITUTION_SIZE = 512;  // '$' substitution buffer

struct Token {
    uint16_t code = TK_END_OF_STATEMENT;
    uint16_t bucket = 0;  // hash mod 201, identifiers and reserved names
    uint16_t hash = 0;    // sum of the upper-cased character codes
    uint16_t length = 0;
    char text[MAX_TEXT];
    std::string_view view() const { return {text, length}; }

    // A copy holds the text up to its length only: the parser keeps and
    // restores tokens for its look-ahead, and the bytes past the length mean
    // nothing.
    Token() = default;
    Token(const Token& other) { copy_from(other); }
    Token& operator=(const Token& other) {
        if (this != &other) copy_from(other);
        return *this;
    }

private:
    void copy_from(const Token& other) {
        code = other.code;
        bucket = other.bucket;
        hash = other.hash;
        length = other.length;
        std::memcpy(text, other.text, length);
    }
};

struct LexState {
    Token token;
    uint16_t ch = 0;  // byte that selected the current handler
    bool skipping = false;
    // A false branch is passed line by line where its lines allow it (off:
    // token by token, as the tests compare).
    bool line_skipping = true;
    bool compile_keyword_active = true;
    bool defc_name_mode = false;
    bool long_suffix_mode = false;
    // Set while a /D text is read from memory: its end is END_OF_FILE.
    bool reading_option_text = false;
    bool after_end_of_file = false;  // END_OF_FILE was returned; answer it again
    // A Ctrl-Z line was met after a COMPILE IF condition: the file ends at
    // the next token, once the group is open, with the token code that was
    // current at the line end (messages place themselves by it).
    bool file_end_pending = false;
    uint16_t code_at_file_end = 0;
    bool substitution_active = false;
    bool reading_substitution_name = false;  // the token after a '$' is being read
    char* saved_cursor = nullptr;
    char* saved_line_start = nullptr;
    // Where the current token's first byte was read, and the source byte in
    // front of the '$' that started the substitution: the byte before a
    // token at the start of a substituted text.
    const char* token_start = nullptr;
    uint8_t byte_before_substitution = 0;
    // Where the cursor stood when the main file's end was met: a call there
    // answers END_OF_FILE again, while text a look-ahead restored before it
    // is read anew.
    const char* end_of_file_cursor = nullptr;
    // The substituted text, its closing '$' and a NUL that ends it.
    char substitution[SUBSTITUTION_SIZE + 1];
};

}  // namespace qtav
