// Decimal texts of numbers, as the translator writes and reads them.
#include "translator/diagnostics/number_text.h"

#include "translator/diagnostics/diagnostics.h"

namespace qtav {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int format_int32(char* out, int32_t value) {
    char digits[12];
    int n = 0;
    // Held in 64 bits because negating -2147483648 would overflow in 32.
    int64_t v = value;
    bool negative = v < 0;
    if (negative) v = -v;
    // Digits come out lowest first, 120 as 0, 2, 1, and are reversed below; testing after the body
    // gives zero its one digit.
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    int len = 0;
    if (negative) out[len++] = '-';
    while (n > 0) out[len++] = digits[--n];
    return len;
}

void int32_to_text(CountedText& out, int32_t value) {
    out.length = static_cast<uint16_t>(format_int32(out.text, value));
}

void int16_to_text(CountedText& out, int16_t value) { int32_to_text(out, value); }

uint16_t text_to_uint16(CompileRun& run, std::string_view text) {
    uint32_t v = 0;
    for (char c : text) {
        if (!is_digit(c)) compile_error(run, Msg::ExpectingNumber);
        v = v * 10 + static_cast<uint32_t>(c - '0');
        // Checked after each digit, so v is at most 65535 before the next multiplication and
        // 655359 after it, and cannot wrap. Empty text gives 0.
        if (v > 0xFFFF) compile_error(run, Msg::ExpectingNumber);
    }
    return static_cast<uint16_t>(v);
}

}  // namespace qtav
