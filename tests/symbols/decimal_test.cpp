// Constant folding arithmetic: results and statuses worked out by hand from
// the nine-digit decimal model.
#include <gtest/gtest.h>

#include <string>

#include "translator/symbols/decimal.h"

namespace qtav {
namespace {

// The position of a name shows in failure traces as op#N, Add being 0; it is not the mode number
// handed to the arithmetic.
enum class Op { Add, Sub, Compare, Mul, Div, IntDiv, Rem, Pow, And, Or, Xor, Comp, Shr, Shl };

// One row of the folding tables. Both operands must be non-null, even the one Comp does not look
// at, because the trace text is built from them.
struct FoldCase {
    const char* a;
    Op op;
    const char* b;
    // Null where there is no text to check, as for comparisons and failures.
    const char* text;  // expected result text when status is DEC_OK
    int status;        // status, or the comparison result for Op::Compare
};

// Turns a row into the call it stands for. Several operations share one function and differ in its
// last argument, so a wrong mode number here would test another operation under the row's name.
int run_op(CountedText& dst, const FoldCase& c) {
    switch (c.op) {
        // dec_add_sub adds with mode 0, subtracts with 1 and compares with 2, where the return
        // value is the order -1, 0 or 1 and not a status.
        case Op::Add: return dec_add_sub(dst, c.a, c.b, 0);
        case Op::Sub: return dec_add_sub(dst, c.a, c.b, 1);
        case Op::Compare: return dec_add_sub(dst, c.a, c.b, 2);
        case Op::Mul: return dec_multiply(dst, c.a, c.b);
        // dec_divide gives the quotient with mode 0, the integer quotient with 1 and the remainder
        // with 2.
        case Op::Div: return dec_divide(dst, c.a, c.b, 0);
        case Op::IntDiv: return dec_divide(dst, c.a, c.b, 1);
        case Op::Rem: return dec_divide(dst, c.a, c.b, 2);
        case Op::Pow: return dec_power(dst, c.a, c.b);
        case Op::And: return bit_op(dst, c.a, c.b, 0);
        case Op::Or: return bit_op(dst, c.a, c.b, 1);
        case Op::Xor: return bit_op(dst, c.a, c.b, 2);
        case Op::Comp: return bit_op(dst, c.a, c.b, 3);
        case Op::Shr: return bit_op(dst, c.a, c.b, 4);
        case Op::Shl: return bit_op(dst, c.a, c.b, 5);
    }
    // Reached just for a value outside the enum.
    return -999;
}

constexpr int OK = DEC_OK;
// NAN without the underscore is a macro of the C math header.
constexpr int NAN_ = DEC_NOT_A_NUMBER;
constexpr int ZERO = DEC_DIVIDE_BY_ZERO;
constexpr int RANGE = DEC_EXPONENT_RANGE;

// The edge cases of the folding arithmetic, one row each.
const FoldCase edge_cases[] = {
    {"2", Op::Add, "3", "5", OK},
    {"0.1", Op::Add, "0.2", ".3", OK},
    {"1.50", Op::Add, "1.50", "3", OK},
    {"999999999", Op::Add, "1", "1E+9", OK},
    {"123456789", Op::Add, "0.5", "123456790", OK},
    {"123456789", Op::Add, "0.4", "123456789", OK},
    {"100", Op::Sub, "0.001", "99.999", OK},
    {"1.5E-3", Op::Add, "0", "0.0015", OK},
    {"5E-18", Op::Add, "0", "0.000000000000000005", OK},
    {"5E-19", Op::Add, "0", "5E-19", OK},
    {"1234567890", Op::Add, "0", "1.23456789E+9", OK},
    {"123456", Op::Mul, "789012", "9.74082655E+10", OK},
    {"1", Op::Div, "3", ".333333333", OK},
    {"2", Op::Div, "3", ".666666667", OK},
    {"22", Op::Div, "7", "3.14285714", OK},
    {"-7", Op::Div, "2", "-3.5", OK},
    {"7", Op::IntDiv, "2", "3", OK},
    {"-7", Op::IntDiv, "2", "-3", OK},
    {"-7", Op::Rem, "2", "1", OK},
    {"7.5", Op::Rem, "2", "1.5", OK},
    {"1", Op::Div, "0", nullptr, ZERO},
    {"2", Op::Pow, "10", "1024", OK},
    {"2", Op::Pow, "-3", ".125", OK},
    {"2", Op::Pow, "2.0", nullptr, NAN_},
    {"12", Op::And, "10", "8", OK},
    {"12", Op::Or, "10", "14", OK},
    {"12", Op::Xor, "10", "6", OK},
    {"0", Op::Comp, "", "4294967295", OK},
    {"1", Op::Shl, "32", "0", OK},
    {"-1", Op::And, "255", nullptr, NAN_},
    {"2", Op::Compare, "10", nullptr, -1},
    {" abc ", Op::Compare, "abc", nullptr, 0},
    {"1", Op::Compare, "abc", nullptr, -1},
    {"12345678901.5", Op::Add, "0", "1.23456789E+10", OK},
    {"0.12345678912", Op::Add, "0", ".123456789", OK},
};

// Further cases that pin down the readings of the model.
const FoldCase further_cases[] = {
    // Alignment: the larger exponent is scaled up by its spare digits; a gap
    // of nine or more digits leaves the smaller operand out.
    {"1E20", Op::Add, "5", "1E+20", OK},
    {"1E20", Op::Compare, "-5", nullptr, 1},
    {"5", Op::Compare, "5.0", nullptr, 0},
    {"-123456789", Op::Sub, "0.5", "-123456790", OK},
    {"0", Op::Sub, "5", "-5", OK},
    {"-0", Op::Add, "0", "0", OK},
    {"abc", Op::Add, "1", nullptr, NAN_},
    {"'", Op::Sub, "1", nullptr, NAN_},
    // Multiplication rounds to nine digits before formatting, which then
    // drops the zero the rounding left.
    {"246913579", Op::Mul, "5", "1.2345679E+9", OK},
    {"100000001", Op::Mul, "15", "1.50000002E+9", OK},
    {"-2", Op::Mul, "3", "-6", OK},
    {"0x10", Op::Mul, "2", nullptr, NAN_},
    {"1E999999999", Op::Mul, "10", nullptr, RANGE},
    // Division: the quotient is developed to nine digits; the integer
    // quotient keeps nine digits; the remainder is exact.
    {"2E10", Op::IntDiv, "3", "6.66666666E+9", OK},
    {"123456789012", Op::IntDiv, "1", "1.23456789E+11", OK},
    {"-1", Op::IntDiv, "3", "0", OK},
    {"1", Op::IntDiv, "1E20", "0", OK},
    {"1E20", Op::Rem, "7", "2", OK},
    {"1", Op::Rem, "1E20", "1", OK},
    {".5", Op::Rem, ".3", ".2", OK},
    {"0", Op::Div, "7", "0", OK},
    {"999999999.5", Op::Div, "1", "999999999", OK},
    {"1", Op::Rem, "0", nullptr, ZERO},
    {"1", Op::IntDiv, "0.0", nullptr, ZERO},
    {"x", Op::Div, "0", nullptr, NAN_},
    // An exponent out of range is a failure of the division as of the others.
    {"1E999999999", Op::Div, "0.1", nullptr, RANGE},
    {"1E0000000001", Op::Div, "1", nullptr, RANGE},
    // Powers.
    {"0", Op::Pow, "0", "1", OK},
    {"-2", Op::Pow, "3", "-8", OK},
    {"1.1", Op::Pow, "2", "1.21", OK},
    {"10", Op::Pow, "-2", "0.01", OK},  // one digit, exponent -2: P = -1
    {"2", Op::Pow, "1E1", nullptr, NAN_},
    {"2", Op::Pow, "x", nullptr, NAN_},
    {"0", Op::Pow, "-1", nullptr, ZERO},
    {"1E500000000", Op::Pow, "2", nullptr, RANGE},
    {"1E-500000000", Op::Pow, "2", nullptr, RANGE},
    {"1E500000000", Op::Pow, "-2", nullptr, RANGE},
    {"10", Op::Pow, "999999999", "1E+999999999", OK},
    // Bit operations on unsigned 32-bit values.
    {"", Op::Or, "5", "5", OK},
    {" 12 ", Op::And, "  ", "0", OK},
    {"4294967296", Op::Or, "1", "1", OK},
    {"256", Op::Shr, "4", "16", OK},
    {"1", Op::Shl, "31", "2147483648", OK},
    {"4294967295", Op::Shr, "32", "0", OK},
    {"5", Op::Comp, "not looked at", "4294967290", OK},
    {"1 2", Op::And, "1", nullptr, NAN_},
    {"1", Op::And, "+1", nullptr, NAN_},
    {"1.0", Op::Or, "1", nullptr, NAN_},
    // Texts that are no numbers compare as blank-stripped texts.
    {"b", Op::Compare, "abc", nullptr, 1},
    {"ab", Op::Compare, "abc", nullptr, -1},
    {"\xe4", Op::Compare, "a", nullptr, 1},
};

// Runs each row on a fresh destination filled with a marker text, so that a result left unwritten
// can be told from one that was stored.
void check_cases(const FoldCase* begin, const FoldCase* end) {
    for (const FoldCase* c = begin; c != end; ++c) {
        CountedText dst;
        dst.assign("untouched");
        int got = run_op(dst, *c);
        SCOPED_TRACE(std::string(c->a) + " op#" + std::to_string(static_cast<int>(c->op)) + " " + c->b);
        EXPECT_EQ(got, c->status);
        // Null skips the text check, so for rows ending in NAN_ or RANGE the destination's content
        // is left open.
        if (c->text != nullptr) {
            EXPECT_EQ(std::string(dst.view()), c->text);
        }
        // A comparison and a division by zero must leave the destination as it was, marker
        // included.
        if (c->op == Op::Compare || c->status == ZERO) {
            EXPECT_EQ(dst.view(), "untouched");
        }
    }
}

// Results keep nine digits, rounded half up: 123456789 + 0.5 gives 123456790, + 0.4 stays
// 123456789. 123456 * 789012 is 97408265472, which becomes 9.74082655E+10. The integer quotient is
// cut towards zero, so -7 by 2 gives -3, and the remainder is expected as 1, without a sign.
TEST(Folding, EdgeCaseTable) { check_cases(std::begin(edge_cases), std::end(edge_cases)); }

// Digits of an operand beyond the ninth are cut, not rounded, so 999999999.5 / 1 gives 999999999.
// The integer quotient is cut as well: 2E10 by 3 is 6666666666 and gives 6.66666666E+9, where
// rounding would end in 7.
TEST(Folding, FurtherCases) { check_cases(std::begin(further_cases), std::end(further_cases)); }

// The operand views point into the destination itself, so each operation has to finish reading its
// operands before it stores the result. The steps build on each other, and a wrong one spoils
// those after it.
TEST(Folding, ResultMayOverwriteAnOperand) {
    CountedText t;
    t.assign("41");
    EXPECT_EQ(dec_add_sub(t, t.view(), "1", 0), OK);
    EXPECT_EQ(t.view(), "42");
    EXPECT_EQ(dec_multiply(t, "2", t.view()), OK);
    EXPECT_EQ(t.view(), "84");
    // Both operands and the destination are the same text here: 84 / 84 = 1.
    EXPECT_EQ(dec_divide(t, t.view(), t.view(), 0), OK);
    EXPECT_EQ(t.view(), "1");
    // t holds "1" by now and serves as the shift count: 6 shifted left by 1 is 12.
    EXPECT_EQ(bit_op(t, "6", t.view(), 5), OK);
    EXPECT_EQ(t.view(), "12");
}

// What parsing a text must give. The value is mantissa times ten to the exponent, so "1.50" is 150
// with exponent -2.
struct ParseCase {
    const char* text;
    int32_t mantissa;
    int32_t exponent;
    // Nine less the digits of the mantissa: 150 leaves 6, and 0 leaves all 9.
    int spare;
    uint16_t status;
};

// Leading zeros do not count as digits, so "00012" keeps 7 spare. A digit dropped before the point
// raises the exponent: 1234567890 becomes 123456789 with exponent 1. One dropped after it changes
// nothing, so 1.2345678912 has exponent -8. An E without digits is accepted and adds nothing.
TEST(Folding, ParseDecimal) {
    const ParseCase cases[] = {
        {"5.", 5, 0, 8, OK},
        {".5", 5, -1, 8, OK},
        {"  -  5  ", -5, 0, 8, OK},
        {"+5", 5, 0, 8, OK},
        {"0.001", 1, -3, 8, OK},
        {"00012", 12, 0, 7, OK},
        {"1.50", 150, -2, 6, OK},
        {"0", 0, 0, 9, OK},
        {"1234567890", 123456789, 1, 0, OK},
        {"1.2345678912", 123456789, -8, 0, OK},
        {"5e+3", 5, 3, 8, OK},
        {"2.5E-3", 25, -4, 7, OK},
        {"5E-", 5, 0, 8, OK},
        {"5E", 5, 0, 8, OK},
        {"5E ", 5, 0, 8, OK},
        {"1E999999999", 1, 999999999, 8, OK},
        {"1E-999999999", 1, -999999999, 8, OK},
        {"10E999999999", 10, 999999999, 7, OK},
        {"1E0000000001", 1, 0, 8, RANGE},  // ten exponent digits: the tenth is not used
        {"12E999999999", 12, 999999999, 7, OK},
        {"12.3E999999999", 123, 999999998, 6, OK},
        {"1234567890E999999999", 123456789, 1000000000, 0, RANGE},
    };
    // Mantissa and exponent are checked for RANGE rows too, so they must be filled in even when
    // the status reports a failure.
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        Decimal d = parse_decimal(c.text);
        EXPECT_EQ(d.status, c.status);
        EXPECT_EQ(d.mantissa, c.mantissa);
        EXPECT_EQ(d.exponent, c.exponent);
        EXPECT_EQ(d.spare_digits, c.spare);
    }
}

// Close neighbours of accepted texts. "5." and "5E " parse, but "5. " and "5E 3" do not; blanks
// may stand around the sign, as in "  -  5  ", but a tab is no blank. An exponent needs a digit
// directly before the E, so "1.e5" fails.
TEST(Folding, ParseDecimalRejects) {
    const char* rejected[] = {".", "5. ", "1.e5", "", "   ", "-", "+ ", "\t5", "5\t", "e5", "-E5", ".E5",
                              "5 E3", "5E 3", "5E++3", "5..", "5.5.5", "0x10", "1 2", "5-", "5E3.1", "--5"};
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parse_decimal(text).status, DEC_NOT_A_NUMBER);
    }
}

struct FormatCase {
    // 64 bits wide because rows pass ten digits, such as 9999999995, which do not fit in 32.
    int64_t mantissa;
    int32_t exponent;
    const char* text;
    uint16_t status;
};

// Zeros already at the end are dropped, so 1500 with exponent -2 is "15", but one made by rounding
// here stays: 1234567895 with exponent -5 rounds to 123456790 with -4 and prints as 12345.6790.
// Numbers of up to nine digits print plainly, so 1 with exponent 8 does and with 9 becomes 1E+9.
// On the small side 5 with exponent -18 is still plain and -19 is not.
TEST(Folding, FormatDecimal) {
    const FormatCase cases[] = {
        {0, 7, "0", OK},
        {-15, -1, "-1.5", OK},
        {1500, -2, "15", OK},
        {1000000001, -1, "100000000", OK},  // the rounding alone gives exponent 0
        {1234567895, -5, "12345.6790", OK},  // a zero left by rounding stays
        {9999999995, -1, "1.00000000E+9", OK},
        {-9999999994, 0, "-9.99999999E+9", OK},
        {1, 8, "100000000", OK},
        {1, 9, "1E+9", OK},
        {12, 8, "1.2E+9", OK},
        {5, -18, "0.000000000000000005", OK},
        {5, -19, "5E-19", OK},
        {123, -3, ".123", OK},
        {123, -5, "0.00123", OK},
        {1, 999999999, "1E+999999999", OK},
        {1, 1000000000, "1E+1000000000", RANGE},
        {1, -999999999, "1E-999999999", OK},
        {1, -1000000000, "1E-1000000000", RANGE},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.text);
        CountedText dst;
        EXPECT_EQ(format_decimal(dst, c.mantissa, c.exponent), c.status);
        // Compared for RANGE rows as well: the text is written even when the exponent is reported
        // as too large.
        EXPECT_EQ(dst.view(), c.text);
    }
}

// Blanks at both ends are ignored, so a text of blanks equals the empty one, and the result is
// exactly -1, 0 or 1.
TEST(Folding, CompareText) {
    EXPECT_EQ(compare_text("  x", "x  "), 0);
    EXPECT_EQ(compare_text("", "   "), 0);
    EXPECT_EQ(compare_text("", "a"), -1);
    EXPECT_EQ(compare_text("b", "a"), 1);
    EXPECT_EQ(compare_text("\x80", "\x7f"), 1);  // bytes compare unsigned
    EXPECT_EQ(compare_text("\ta", "a"), -1);     // a tab is no blank
}

}  // namespace
}  // namespace qtav
