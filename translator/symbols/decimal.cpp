// Decimal arithmetic on texts, used to fold constant expressions.
//
// A number is a signed mantissa of at most nine significant digits and a
// power-of-ten exponent. Every routine parses its operands afresh, computes in
// 64-bit integers on the stack and writes one canonical text; nothing is
// allocated and no floating point is used. Exponents are carried as 64-bit
// values inside the routines so that sums of two extreme exponents cannot
// overflow before the range check sees them.
#include "translator/symbols/decimal.h"

#include <cstring>

namespace qtav {

namespace {

constexpr int SIGNIFICANT_DIGITS = 9;
constexpr int MAX_EXPONENT_DIGITS = 9;
constexpr int64_t EXPONENT_LIMIT = 999999999;
constexpr uint64_t TEN_DIGITS = 1000000000;   // smallest mantissa of ten digits
constexpr uint64_t NINE_DIGITS = 100000000;   // smallest mantissa of nine digits
constexpr int SMALLEST_PLAIN_EXPONENT = -18;  // below it, numbers are written in E form

constexpr uint64_t POWERS_OF_TEN[] = {
    1ull,
    10ull,
    100ull,
    1000ull,
    10000ull,
    100000ull,
    1000000ull,
    10000000ull,
    100000000ull,
    1000000000ull,
    10000000000ull,
    100000000000ull,
    1000000000000ull,
    10000000000000ull,
    100000000000000ull,
    1000000000000000ull,
    10000000000000000ull,
    100000000000000000ull,
    1000000000000000000ull,
    10000000000000000000ull,
};

bool is_blank(char c) { return c == ' '; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Number of digits of a non-zero magnitude; 0 for zero.
int significant_digits(uint64_t m) {
    int n = 0;
    while (n < 20 && m >= POWERS_OF_TEN[n]) ++n;
    return n;
}

uint16_t first_failure(uint16_t a, uint16_t b) { return a != DEC_OK ? a : b; }

// A parsed operand in the working form of the routines.
struct Term {
    int64_t mantissa;
    int64_t exponent;
    int spare_digits;
};

Term term_of(const Decimal& d) { return {d.mantissa, d.exponent, d.spare_digits}; }

uint64_t magnitude(int64_t m) { return m < 0 ? 0 - static_cast<uint64_t>(m) : static_cast<uint64_t>(m); }

// Cuts a magnitude to nine digits; the first dropped digit rounds half up.
// The exponent grows by the number of digits dropped. A result of ten
// digits (all nines rounded up) becomes 100000000 with one more power of ten.
void round_to_nine(uint64_t& m, int64_t& e) {
    int digits = significant_digits(m);
    if (digits <= SIGNIFICANT_DIGITS) return;
    int dropped = digits - SIGNIFICANT_DIGITS;
    uint64_t first_dropped = (m / POWERS_OF_TEN[dropped - 1]) % 10;
    m /= POWERS_OF_TEN[dropped];
    e += dropped;
    if (first_dropped >= 5) ++m;
    if (m == TEN_DIGITS) {
        m = NINE_DIGITS;
        ++e;
    }
}

// Writes the decimal digits of m (non-zero) to out; returns their count.
int write_digits(char* out, uint64_t m) {
    char reversed[20];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m != 0);
    for (int i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
    return n;
}

// The canonical text of a magnitude, a sign and an exponent.
uint16_t format_number(CountedText& dst, bool negative, uint64_t m, int64_t e) {
    if (m == 0) {
        dst.assign("0");
        return DEC_OK;
    }
    // Longest result: sign, nine digits, point, "E-", a 64-bit exponent; or
    // "0." and seventeen zeros before nine digits.
    char out[64];
    int len = 0;
    if (negative) out[len++] = '-';
    while (m % 10 == 0) {
        m /= 10;
        ++e;
    }
    // Rounding may leave zeros at the end; they stay in the text.
    round_to_nine(m, e);

    char digits[20];
    int count = write_digits(digits, m);
    int64_t point = count + e;  // digits before the decimal point
    uint16_t status = DEC_OK;

    if (point > SIGNIFICANT_DIGITS || e < SMALLEST_PLAIN_EXPONENT) {
        out[len++] = digits[0];
        if (count > 1) {
            out[len++] = '.';
            std::memcpy(out + len, digits + 1, count - 1);
            len += count - 1;
        }
        int64_t shown = point - 1;
        out[len++] = 'E';
        out[len++] = shown < 0 ? '-' : '+';
        len += write_digits(out + len, magnitude(shown));
        if (shown > EXPONENT_LIMIT || shown < -EXPONENT_LIMIT) status = DEC_EXPONENT_RANGE;
    } else if (e >= 0) {
        std::memcpy(out + len, digits, count);
        len += count;
        for (int64_t i = 0; i < e; ++i) out[len++] = '0';
    } else if (point > 0) {
        std::memcpy(out + len, digits, point);
        len += static_cast<int>(point);
        out[len++] = '.';
        std::memcpy(out + len, digits + point, count - point);
        len += static_cast<int>(count - point);
    } else {
        if (point < 0) out[len++] = '0';
        out[len++] = '.';
        for (int64_t i = 0; i < -point; ++i) out[len++] = '0';
        std::memcpy(out + len, digits, count);
        len += count;
    }
    dst.assign(std::string_view(out, len));
    return status;
}

uint16_t format_term(CountedText& dst, int64_t m, int64_t e) { return format_number(dst, m < 0, magnitude(m), e); }

// Divides m by 10^d (1 <= d <= 8), rounding half away from zero on the
// highest removed digit.
int64_t shift_right_rounded(int64_t m, int64_t d) {
    uint64_t mag = magnitude(m);
    uint64_t first_removed = (mag / POWERS_OF_TEN[d - 1]) % 10;
    mag /= POWERS_OF_TEN[d];
    if (first_removed >= 5) ++mag;
    int64_t result = static_cast<int64_t>(mag);
    return m < 0 ? -result : result;
}

// Brings two terms to one exponent for adding or comparing.
void align(Term& x, Term& y) {
    if (x.exponent == y.exponent) return;
    if (x.mantissa == 0) {
        x.exponent = y.exponent;
        return;
    }
    if (y.mantissa == 0) {
        y.exponent = x.exponent;
        return;
    }
    Term& high = x.exponent > y.exponent ? x : y;
    Term& low = x.exponent > y.exponent ? y : x;
    const Term unscaled = high;
    for (int spare = high.spare_digits; spare > 0 && high.exponent > low.exponent; --spare) {
        high.mantissa *= 10;
        --high.exponent;
    }
    int64_t d = high.exponent - low.exponent;
    if (d == 0) return;
    if (d >= SIGNIFICANT_DIGITS) {
        high = unscaled;
        low.mantissa = 0;
        low.exponent = high.exponent;
        return;
    }
    low.mantissa = shift_right_rounded(low.mantissa, d);
    low.exponent = high.exponent;
}

// Develops |a| / |b| (b non-zero) to ten significant digits and rounds the
// tenth into the ninth. Returns the magnitude; e receives its exponent
// relative to a.exponent - b.exponent.
uint64_t divide_magnitudes(uint64_t a, uint64_t b, int64_t& e) {
    uint64_t q = a / b;
    uint64_t r = a % b;
    e = 0;
    // r < b < 10^9, so r * 10 never overflows; the loop ends after at most
    // nine leading-zero digits plus ten significant ones.
    while (r != 0 && q < TEN_DIGITS) {
        r *= 10;
        q = q * 10 + r / b;
        r %= b;
        --e;
    }
    if (q >= TEN_DIGITS) {
        uint64_t tenth = q % 10;
        q /= 10;
        ++e;
        if (tenth >= 5) ++q;
    }
    return q;
}

// The integer part of |a| * 10^exp / |b|, cut to nine significant digits
// (the rest become a power of ten, truncated).
uint64_t integer_quotient(uint64_t a, uint64_t b, int64_t exp, int64_t& e) {
    e = 0;
    if (exp < 0) {
        uint64_t q = a / b;
        return -exp >= SIGNIFICANT_DIGITS + 1 ? 0 : q / POWERS_OF_TEN[-exp];
    }
    uint64_t q = a / b;
    uint64_t r = a % b;
    int64_t taken = 0;
    while (taken < exp && r != 0 && q < NINE_DIGITS) {
        r *= 10;
        q = q * 10 + r / b;
        r %= b;
        ++taken;
    }
    e = exp - taken;
    return q;
}

// (base^n) mod m by repeated squaring; m < 10^9 keeps every product in 64 bits.
uint64_t power_mod(uint64_t base, int64_t n, uint64_t m) {
    uint64_t result = 1 % m;
    base %= m;
    while (n > 0) {
        if (n & 1) result = result * base % m;
        base = base * base % m;
        n >>= 1;
    }
    return result;
}

// The exact remainder |a|*10^ea - |b|*10^eb * floor(...); never negative.
uint64_t remainder_magnitudes(uint64_t a, int64_t ea, uint64_t b, int64_t eb, int64_t& e) {
    if (ea >= eb) {
        // a * 10^(ea-eb) mod b, at exponent eb.
        e = eb;
        return (a % b) * power_mod(10, ea - eb, b) % b;
    }
    // Divisor b * 10^(eb-ea) at exponent ea; when it exceeds a, a is the remainder.
    e = ea;
    int64_t shift = eb - ea;
    if (shift > SIGNIFICANT_DIGITS) return a;
    uint64_t divisor = b * POWERS_OF_TEN[shift];
    return divisor > a ? a : a % divisor;
}

// One multiplication of the power loop, rounded as dec_multiply rounds.
Term multiply_rounded(const Term& x, const Term& y) {
    uint64_t m = magnitude(x.mantissa) * magnitude(y.mantissa);
    int64_t e = x.exponent + y.exponent;
    if (m == 0) return {0, 0, 0};
    round_to_nine(m, e);
    bool negative = (x.mantissa < 0) != (y.mantissa < 0);
    int64_t signed_m = static_cast<int64_t>(m);
    return {negative ? -signed_m : signed_m, e, 0};
}

bool exponent_out_of_range(int64_t e) { return e > EXPONENT_LIMIT || e < -EXPONENT_LIMIT; }

// Optional blanks, decimal digits, optional blanks; the value modulo 2^32.
bool parse_unsigned(std::string_view text, uint32_t& value) {
    size_t i = 0;
    size_t n = text.size();
    value = 0;
    while (i < n && is_blank(text[i])) ++i;
    while (i < n && is_digit(text[i])) {
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
        ++i;
    }
    while (i < n && is_blank(text[i])) ++i;
    return i == n;
}

std::string_view strip_blanks(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// number := blanks [sign blanks] digits-with-one-point [E [sign] digits] blanks
Decimal parse_decimal(std::string_view text) {
    Decimal not_a_number;
    not_a_number.status = DEC_NOT_A_NUMBER;
    size_t i = 0;
    const size_t n = text.size();

    while (i < n && is_blank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
        while (i < n && is_blank(text[i])) ++i;
    }
    if (i == n) return not_a_number;

    int64_t mantissa = 0;
    int64_t exponent = 0;
    int kept = 0;  // significant digits in the mantissa
    bool any_digit = false;
    bool seen_point = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (is_digit(c)) {
            any_digit = true;
            int value = c - '0';
            if (kept < SIGNIFICANT_DIGITS) {
                if (mantissa != 0 || value != 0) {
                    mantissa = mantissa * 10 + value;
                    ++kept;
                }
                if (seen_point) --exponent;
            } else if (!seen_point) {
                ++exponent;  // a dropped digit before the point
            }
        } else if (c == '.') {
            if (seen_point) return not_a_number;
            seen_point = true;
            if (i + 1 == n) {
                if (!any_digit) return not_a_number;  // "." alone
            } else if (!is_digit(text[i + 1])) {
                return not_a_number;  // "5. ", "1.e5"
            }
        } else {
            break;
        }
    }
    if (!any_digit) return not_a_number;

    uint16_t status = DEC_OK;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponent_negative = false;
        if (i < n && (text[i] == '-' || text[i] == '+')) {
            exponent_negative = text[i] == '-';
            ++i;
        }
        int64_t written = 0;
        for (int digits = 0; i < n && is_digit(text[i]); ++i, ++digits) {
            if (digits < MAX_EXPONENT_DIGITS)
                written = written * 10 + (text[i] - '0');
            else
                status = DEC_EXPONENT_RANGE;
        }
        exponent += exponent_negative ? -written : written;
    }
    while (i < n && is_blank(text[i])) ++i;
    if (i != n) return not_a_number;
    if (exponent > EXPONENT_LIMIT) status = DEC_EXPONENT_RANGE;

    Decimal d;
    d.mantissa = static_cast<int32_t>(negative ? -mantissa : mantissa);
    d.exponent = static_cast<int32_t>(exponent);
    d.spare_digits = SIGNIFICANT_DIGITS - kept;
    d.status = status;
    return d;
}

uint16_t format_decimal(CountedText& dst, int64_t mantissa, int32_t exponent) {
    return format_term(dst, mantissa, exponent);
}

int dec_add_sub(CountedText& dst, std::string_view a, std::string_view b, int mode) {
    Decimal pa = parse_decimal(a);
    Decimal pb = parse_decimal(b);
    if (pa.status == DEC_NOT_A_NUMBER || pb.status == DEC_NOT_A_NUMBER)
        return mode == 2 ? compare_text(a, b) : DEC_NOT_A_NUMBER;
    Term x = term_of(pa);
    Term y = term_of(pb);
    align(x, y);
    if (mode == 2) return x.mantissa > y.mantissa ? 1 : x.mantissa == y.mantissa ? 0 : -1;
    int64_t result = mode == 1 ? x.mantissa - y.mantissa : x.mantissa + y.mantissa;
    uint16_t status = format_term(dst, result, x.exponent);
    return first_failure(first_failure(pa.status, pb.status), status);
}

int compare_text(std::string_view a, std::string_view b) {
    a = strip_blanks(a);
    b = strip_blanks(b);
    size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

uint16_t dec_multiply(CountedText& dst, std::string_view a, std::string_view b) {
    Decimal pa = parse_decimal(a);
    Decimal pb = parse_decimal(b);
    if (pa.status == DEC_NOT_A_NUMBER || pb.status == DEC_NOT_A_NUMBER) return DEC_NOT_A_NUMBER;
    Term product = multiply_rounded(term_of(pa), term_of(pb));
    uint16_t status = format_term(dst, product.mantissa, product.exponent);
    return first_failure(first_failure(pa.status, pb.status), status);
}

uint16_t dec_divide(CountedText& dst, std::string_view a, std::string_view b, int mode) {
    Decimal pa = parse_decimal(a);
    Decimal pb = parse_decimal(b);
    if (pa.status == DEC_NOT_A_NUMBER || pb.status == DEC_NOT_A_NUMBER) return DEC_NOT_A_NUMBER;
    if (pb.mantissa == 0) return DEC_DIVIDE_BY_ZERO;

    uint64_t ma = magnitude(pa.mantissa);
    uint64_t mb = magnitude(pb.mantissa);
    bool negative = (pa.mantissa < 0) != (pb.mantissa < 0);
    int64_t exp = int64_t{pa.exponent} - pb.exponent;
    uint64_t m = 0;
    int64_t e = 0;
    if (ma != 0) {
        if (mode == 2) {
            m = remainder_magnitudes(ma, pa.exponent, mb, pb.exponent, e);
            negative = false;
        } else if (mode == 1) {
            m = integer_quotient(ma, mb, exp, e);
        } else {
            m = divide_magnitudes(ma, mb, e);
            e += exp;
        }
    }
    uint16_t status = format_number(dst, negative && m != 0, m, e);
    return first_failure(first_failure(pa.status, pb.status), status);
}

uint16_t dec_power(CountedText& dst, std::string_view a, std::string_view b) {
    Decimal pa = parse_decimal(a);
    Decimal pb = parse_decimal(b);
    if (pa.status == DEC_NOT_A_NUMBER || pb.status == DEC_NOT_A_NUMBER || pb.exponent != 0) return DEC_NOT_A_NUMBER;
    uint16_t parse_status = first_failure(pa.status, pb.status);

    const Term base = term_of(pa);
    Term result{1, 0, 0};
    uint32_t n = static_cast<uint32_t>(magnitude(pb.mantissa));
    int highest = -1;
    for (int bit = 0; bit < 32; ++bit)
        if ((n >> bit) & 1) highest = bit;
    // From the highest set bit down: multiply by the base where the bit is
    // set, then square unless it was the last bit.
    for (int bit = highest; bit >= 0; --bit) {
        if ((n >> bit) & 1) {
            result = multiply_rounded(result, base);
            if (exponent_out_of_range(result.exponent)) return DEC_EXPONENT_RANGE;
        }
        if (bit > 0) {
            result = multiply_rounded(result, result);
            if (exponent_out_of_range(result.exponent)) return DEC_EXPONENT_RANGE;
        }
    }

    if (pb.mantissa < 0) {
        if (result.mantissa == 0) return DEC_DIVIDE_BY_ZERO;
        int64_t e = 0;
        uint64_t m = divide_magnitudes(1, magnitude(result.mantissa), e);
        uint16_t status = format_number(dst, result.mantissa < 0, m, e - result.exponent);
        return first_failure(parse_status, status);
    }
    uint16_t status = format_term(dst, result.mantissa, result.exponent);
    return first_failure(parse_status, status);
}

uint16_t bit_op(CountedText& dst, std::string_view a, std::string_view b, int mode) {
    uint32_t x = 0;
    uint32_t y = 0;
    if (!parse_unsigned(a, x)) return DEC_NOT_A_NUMBER;
    if (mode != 3 && !parse_unsigned(b, y)) return DEC_NOT_A_NUMBER;
    uint32_t result = 0;
    switch (mode) {
        case 0: result = x & y; break;
        case 1: result = x | y; break;
        case 2: result = x ^ y; break;
        case 3: result = ~x; break;
        case 4: result = y > 31 ? 0 : x >> y; break;
        case 5: result = y > 31 ? 0 : x << y; break;
        default: return DEC_NOT_A_NUMBER;
    }
    char digits[10];
    int count = result == 0 ? (digits[0] = '0', 1) : write_digits(digits, result);
    dst.assign(std::string_view(digits, count));
    return DEC_OK;
}

}  // namespace qtav
