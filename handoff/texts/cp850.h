// The program's user texts are stored in code page 850, the code page of the
// systems it was first written for. They are converted only where they are
// shown: FLTK and the terminal both take UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace hx {

// Converts text in code page 850 to UTF-8. Bytes below 0x80 are ASCII and
// pass unchanged; every byte from 0x80 up has a character, so nothing is lost.
std::string cp850_to_utf8(std::string_view cp850);

// The Unicode code point of one code page 850 byte.
char32_t cp850_code_point(unsigned char byte);

}  // namespace hx
