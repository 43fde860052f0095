// Fuzz target: the decimal routines of constant folding on pairs of texts.
// The input is split at its first NUL byte into the two operands (each cut
// to the longest constant text). Every routine must return one of its
// statuses, keep its result within a counted text, give the same result
// when the destination is the first operand's own buffer, and order texts
// antisymmetrically; a result reported as a success must read back as a
// number.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "translator/symbols/decimal.h"

using namespace qtav;

namespace {

[[noreturn]] void finding(const char* what, std::string_view a, std::string_view b) {
    std::fprintf(stderr, "decimal finding: %s\n  a=\"%.*s\"\n  b=\"%.*s\"\n", what, static_cast<int>(a.size()),
                 a.data(), static_cast<int>(b.size()), b.data());
    std::abort();
}

bool known_status(int s) {
    return s == DEC_OK || s == DEC_NOT_A_NUMBER || s == DEC_DIVIDE_BY_ZERO || s == DEC_EXPONENT_RANGE;
}

// Runs op twice, once into a fresh text and once into a text that holds a
// (dst aliasing the first operand), and checks what both must agree on.
template <class Op>
void check(const char* name, std::string_view a, std::string_view b, Op op, bool reparse) {
    CountedText fresh;
    fresh.length = 0;
    int s1 = op(fresh, a, b);
    if (!known_status(s1)) finding(name, a, b);
    if (fresh.length > MAX_TEXT) finding(name, a, b);

    CountedText alias;
    alias.assign(a);
    int s2 = op(alias, alias.view(), b);
    if (s2 != s1) finding("status differs when the result overwrites the first operand", a, b);
    // After a failure the destination's content is not used by any caller.
    if (s1 == DEC_OK && alias.view() != fresh.view())
        finding("result differs when it overwrites the first operand", a, b);

    if (reparse && s1 == DEC_OK) {
        Decimal d = parse_decimal(fresh.view());
        if (d.status != DEC_OK) finding("a successful result does not read back as a number", a, b);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    std::string_view all(text, size);
    size_t cut = all.find('\0');
    std::string_view a = all.substr(0, cut);
    std::string_view b = cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1);
    if (a.size() > MAX_TEXT) a = a.substr(0, MAX_TEXT);
    if (b.size() > MAX_TEXT) b = b.substr(0, MAX_TEXT);

    Decimal pa = parse_decimal(a);
    if (pa.status != DEC_OK && pa.status != DEC_NOT_A_NUMBER && pa.status != DEC_EXPONENT_RANGE)
        finding("parse_decimal status", a, b);

    for (int mode = 0; mode < 2; ++mode)
        check(
            "dec_add_sub", a, b,
            [mode](CountedText& d, std::string_view x, std::string_view y) { return dec_add_sub(d, x, y, mode); },
            true);
    check(
        "dec_multiply", a, b,
        [](CountedText& d, std::string_view x, std::string_view y) {
            return static_cast<int>(dec_multiply(d, x, y));
        },
        true);
    for (int mode = 0; mode < 3; ++mode)
        check(
            "dec_divide", a, b,
            [mode](CountedText& d, std::string_view x, std::string_view y) {
                return static_cast<int>(dec_divide(d, x, y, mode));
            },
            true);
    check(
        "dec_power", a, b,
        [](CountedText& d, std::string_view x, std::string_view y) { return static_cast<int>(dec_power(d, x, y)); },
        true);
    for (int mode = 0; mode < 6; ++mode)
        check(
            "bit_op", a, b,
            [mode](CountedText& d, std::string_view x, std::string_view y) {
                return static_cast<int>(bit_op(d, x, y, mode));
            },
            true);

    // Comparisons: -1, 0 or 1, antisymmetric, and leave the destination alone.
    CountedText dst;
    dst.assign("unchanged");
    int c1 = dec_add_sub(dst, a, b, 2);
    int c2 = dec_add_sub(dst, b, a, 2);
    if (c1 < -1 || c1 > 1 || c1 != -c2) finding("numeric comparison not antisymmetric", a, b);
    if (dst.view() != "unchanged") finding("comparison wrote its destination", a, b);
    int t1 = compare_text(a, b), t2 = compare_text(b, a);
    if (t1 < -1 || t1 > 1 || t1 != -t2) finding("compare_text not antisymmetric", a, b);
    if (compare_text(a, a) != 0) finding("compare_text of a text with itself", a, b);
    return 0;
}
