#include "tools/qxdump/text_quoting.h"

namespace qxdump {

namespace {

// Inside quotes the lexer takes every byte but CR, LF and NUL as it is;
// the other control bytes are escaped too, so that the source stays
// readable and survives editors.
bool needs_escape(unsigned char c) { return (c < 32 && c != '\t') || c == 127; }

}  // namespace

// 'abc'\13\10'def': a quoted part, escapes right behind its closing quote,
// and a quote after the escapes that opens the next part. A text that
// begins with an escaped byte begins with the backslash.
std::string quote_text(std::string_view text) {
    std::string out;
    bool in_quotes = false;
    for (unsigned char c : text) {
        if (needs_escape(c)) {
            if (in_quotes) out += '\'';
            in_quotes = false;
            out += '\\';
            out += std::to_string(c);
            continue;
        }
        if (!in_quotes) {
            out += '\'';
            in_quotes = true;
        }
        if (c == '\'') out += '\'';
        out += static_cast<char>(c);
    }
    if (in_quotes) out += '\'';
    if (out.empty()) out = "''";
    return out;
}

bool is_plain_number(std::string_view text) {
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string constant_literal(std::string_view text) {
    return is_plain_number(text) ? std::string(text) : quote_text(text);
}

}  // namespace qxdump
