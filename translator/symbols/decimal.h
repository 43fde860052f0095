// Decimal arithmetic on texts for constant folding: nine significant digits,
// a signed 32-bit mantissa and exponent. The routines return a status and
// never end the run.
#pragma once
#include <cstdint>
#include <string_view>

#include "translator/run/counted_text.h"

namespace qtav {

constexpr uint16_t DEC_OK = 0;
constexpr uint16_t DEC_NOT_A_NUMBER = 0xFF01;
constexpr uint16_t DEC_DIVIDE_BY_ZERO = 0xFEF7;
constexpr uint16_t DEC_EXPONENT_RANGE = 0xFF02;

struct Decimal {
    int32_t mantissa = 0;
    int32_t exponent = 0;
    int spare_digits = 0;
    uint16_t status = DEC_OK;  // DEC_NOT_A_NUMBER when the text is no number
};

Decimal parse_decimal(std::string_view text);
uint16_t format_decimal(CountedText& dst, int64_t mantissa, int32_t exponent);
// Modes 0 (a + b) and 1 (a - b) return a status; mode 2 returns -1, 0 or 1.
// dst may hold a or b.
int dec_add_sub(CountedText& dst, std::string_view a, std::string_view b, int mode);
int compare_text(std::string_view a, std::string_view b);
uint16_t dec_multiply(CountedText& dst, std::string_view a, std::string_view b);
uint16_t dec_divide(CountedText& dst, std::string_view a, std::string_view b, int mode);
uint16_t dec_power(CountedText& dst, std::string_view a, std::string_view b);
uint16_t bit_op(CountedText& dst, std::string_view a, std::string_view b, int mode);

}  // namespace qtav
