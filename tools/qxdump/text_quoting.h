// Texts written as Q literals that the lexer reads back to the same bytes.
#pragma once
#include <string>
#include <string_view>

namespace qxdump {

// A quoted literal: printable bytes inside single quotes (a quote doubled),
// every other control byte as a decimal escape between the quoted parts.
std::string quote_text(std::string_view text);

// True when `text` reads back unchanged as a NUMBER token (digits only).
bool is_plain_number(std::string_view text);

// The literal for a constant: the number itself when it is plain, else quoted.
std::string constant_literal(std::string_view text);

}  // namespace qxdump
