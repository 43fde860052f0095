// Tokens of small sources: operators, comments, numbers, strings, names,
// substitution, and what changes while a false branch is skipped.
#include <string>
#include <vector>

#include "tests/source/source_fixture.h"
#include "translator/diagnostics/number_text.h"
#include "translator/source/lexer.h"

namespace qtav::testing {
namespace {

using Tokens = std::vector<Lexed>;

// The source is a std::string rather than a C string because some rows hold a NUL byte, which they
// pass with an explicit length. PrintTo makes gtest show a row by its name instead of dumping its
// members.
struct TokenCase {
    const char* name;
    std::string source;
    Tokens expected;
    friend void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }
};

// gtest builds a new fixture for each row, so modes and constants set in one test do not reach the
// next.
class LexerTokens : public SourceFixture, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(LexerTokens, Yields) { EXPECT_EQ(lex(GetParam().source), GetParam().expected) << GetParam().source; }

// It is already in upper case, so the text expected of the token equals the source. One byte more
// is the identifier_1601 row of the error table, which raises 15.
const std::string a1600(1600, 'A');

INSTANTIATE_TEST_SUITE_P(
    Table, LexerTokens,
    ::testing::Values(
        TokenCase{"shift_assign", "a<<=b", {id("A"), op(TK_LESS_LESS_EQUAL), id("B")}},
        TokenCase{"not_equal", "a<>b", {id("A"), op(TK_LESS_GREATER), id("B")}},
        TokenCase{"slash_equal_equal", "a/==b", {id("A"), op(TK_SLASH_EQUAL_EQUAL), id("B")}},
        TokenCase{"every_operator",
                  "+ & | , || / // % ** . = == > >= ( < <= * ) >> >>= << ; -",
                  {op(TK_PLUS),
                   op(TK_AMPERSAND),
                   op(TK_BAR),
                   op(TK_COMMA),
                   op(TK_BAR_BAR),
                   op(TK_SLASH),
                   op(TK_SLASH_SLASH),
                   op(TK_PERCENT),
                   op(TK_STAR_STAR),
                   op(TK_DOT),
                   op(TK_EQUAL),
                   op(TK_EQUAL_EQUAL),
                   op(TK_GREATER),
                   op(TK_GREATER_EQUAL),
                   op(TK_LEFT_PAREN),
                   op(TK_LESS),
                   op(TK_LESS_EQUAL),
                   op(TK_STAR),
                   op(TK_RIGHT_PAREN),
                   op(TK_GREATER_GREATER),
                   op(TK_GREATER_GREATER_EQUAL),
                   op(TK_LESS_LESS),
                   op(TK_END_OF_STATEMENT),
                   op(TK_MINUS)}},
        TokenCase{"minus", "x-1", {id("X"), op(TK_MINUS), num("1")}},
        TokenCase{"line_comment", "x--1 + 2\ny", {id("X"), op(TK_END_OF_STATEMENT), id("Y")}},
        TokenCase{"nested_block_comment", "/* a /* b */ c */ y", {id("Y")}},
        TokenCase{"empty_block_comment", "/**/y", {id("Y")}},
        TokenCase{"slash_star_slash_closes", "/*/*/ y", {id("Y")}},
        TokenCase{"closing_pair_first", "/* /*/ y", {id("Y")}},
        TokenCase{"comment_spans_lines", "x /* a\nb\n*/ y", {id("X"), id("Y")}},
        TokenCase{
            "comment_line", "x\n;y z\nw", {id("X"), op(TK_END_OF_STATEMENT), op(TK_END_OF_STATEMENT), id("W")}},
        TokenCase{"semicolon_after_blank",
                  "x\n ;y",
                  {id("X"), op(TK_END_OF_STATEMENT), op(TK_END_OF_STATEMENT), id("Y")}},
        TokenCase{"point_five", "(.5) .5", {op(TK_LEFT_PAREN), num(".5"), op(TK_RIGHT_PAREN), num(".5")}},
        TokenCase{"dot_after_letter", "x.5", {id("X"), op(TK_DOT), num("5")}},
        TokenCase{"hex",
                  "0x1F 0X10 0xFFFFFFFF 0x80000000 0x",
                  {num("31"), num("16"), num("-1"), num("-2147483648"), num("0")}},
        TokenCase{"hex_sign_and_prefix", "0x-1 0x0x1a 0x 1F", {num("-1"), num("26"), num("31")}},
        TokenCase{"hex_without_digit_leaves_rest", "0xg", {num("0"), id("G")}},
        TokenCase{"decimal_texts", "1.5E-3 1.5e+3 1e5 007", {num("1.5E-3"), num("1.5e+3"), num("1e5"), num("007")}},
        TokenCase{"doubled_quote", "'it''s' \"a\"\"b\"", {str("it's"), str("a\"b")}},
        TokenCase{"escapes_between_parts", "'a'\\13\\10'b'", {str("a\r\nb")}},
        TokenCase{"escape_token", "\\65\\66 \\65'bc'", {str("AB"), str("Abc")}},
        TokenCase{"letter_and_hex_escapes", "\\n\\T\\b\\r\\F\\x41\\X4a\\x7", {str("\n\t\b\r\fAJ\x07")}},
        TokenCase{"backslash_inside_quotes", "'\\q'", {str("\\q")}},
        TokenCase{"other_quote_ends_string", "'a'\"b\"", {str("a"), str("b")}},
        TokenCase{"empty_string_twice", "''''", {str("'")}},
        TokenCase{"names_upper_cased",
                  "Sayerror say_error c_tab x_1",
                  {op(TK_SAYERROR), op(TK_SAY_ERROR), op(TK_C_TAB), id("X_1")}},
        TokenCase{"identifier_1600", a1600, {id(a1600)}},
        TokenCase{"hash_define", "#define # DeFiNe", {op(TK_CDEFINE), op(TK_CDEFINE)}},
        TokenCase{"ctrl_z_inside_line_is_blank", "a\x1a b", {id("A"), id("B")}},
        TokenCase{"runs_of_blanks_tabs_and_crs", "a\t \tb \r c  \t 7\r(\t)",
                  {id("A"), id("B"), id("C"), num("7"), op(TK_LEFT_PAREN), op(TK_RIGHT_PAREN)}},
        TokenCase{"ctrl_z_at_line_start_ends_file", "a\n\x1a b c\nd\n", {id("A")}},
        TokenCase{
            "nul_in_last_window_ends_line", std::string("a\0b\n", 4), {id("A"), op(TK_END_OF_STATEMENT), id("B")}},
        TokenCase{"nul_in_comment_in_last_window", std::string("/* a\0b */ c", 11), {id("C")}},
        TokenCase{"lf_only_and_crlf",
                  "a\r\nb\nc",
                  {id("A"), op(TK_END_OF_STATEMENT), id("B"), op(TK_END_OF_STATEMENT), id("C")}}),
    [](const auto& info) { return std::string(info.param.name); });

// A row of the error table: the source and the number of the message that lexing it must raise.
struct ErrorCase {
    const char* name;
    std::string source;
    int error;
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};

// A suite of its own lets both tests below run over one table, so a new row must hold with
// skipping off and also fit the rule for skipping.
class LexerErrors : public SourceFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LexerErrors, Raise) { EXPECT_EQ(lex_error(GetParam().source), GetParam().error) << GetParam().source; }

// While skipping, the lexer reads on to the end of the file, where the
// skipped branch is reported as unclosed (133).
TEST_P(LexerErrors, NoneWhileSkippingExceptLineAndHashErrors) {
    // The mode has to be set before lex_error starts reading the source.
    run.lex.skipping = true;
    const int e = GetParam().error;
    const std::string s = GetParam().source;
    // Message 18 alone does not decide: the overlong comment line keeps it, while the number of
    // 1,601 digits, also 18, is passed over. Likewise 24 stays for "#IF" and "#", but not for "_X"
    // or "a ! b". A new row whose error survives skipping needs a term here.
    bool kept = (e == 18 && s[0] == ';') || e == 160 || s[0] == '#';
    EXPECT_EQ(lex_error(s), kept ? e : 133) << s;
}

// Several rows sit one step past a limit whose last good value is in the token table: 1,601 bytes
// of identifier against 1,600, and 0x100000000 against 0xFFFFFFFF. The same length gives different
// messages by kind, 15 for a name or a string and 18 for a number.
INSTANTIATE_TEST_SUITE_P(
    Table, LexerErrors,
    ::testing::Values(ErrorCase{"slash_equal", "a/=b", 21}, ErrorCase{"point_without_digit", "1.e5", 250},
                      ErrorCase{"exponent_without_digit", "2EXIT", 24},
                      ErrorCase{"exponent_at_line_end", "2E\nx", 24},
                      ErrorCase{"hex_over_32_bits", "0x100000000", 29}, ErrorCase{"escape_over_255", "\\256", 29},
                      ErrorCase{"bad_escape_token", "\\q", 24}, ErrorCase{"hex_escape_without_digit", "\\xg", 24},
                      ErrorCase{"underscore_first", "_X", 24}, ErrorCase{"illegal_byte", "a ! b", 24},
                      ErrorCase{"high_byte", "\xff", 24}, ErrorCase{"hash_not_define", "#IF", 24},
                      ErrorCase{"hash_at_end", "#", 24}, ErrorCase{"string_at_line_end", "'abc\nx'", 197},
                      ErrorCase{"string_at_cr", "\"abc\r\n", 197}, ErrorCase{"string_at_file_end", "'abc", 197},
                      ErrorCase{"identifier_1601", std::string(1601, 'B'), 15},
                      ErrorCase{"string_1601", "'" + std::string(1601, 's') + "'", 15},
                      ErrorCase{"number_1601", std::string(1601, '7'), 18},
                      ErrorCase{"comment_line_257", ";" + std::string(257, 'c'), 18},
                      ErrorCase{"block_comment_open", "x /* never closed\n\n", 239},
                      ErrorCase{"substitution_of_nothing", "$ 1", 160}),
    [](const auto& info) { return std::string(info.param.name); });

// With the flag off the word is still recognised as the keyword and raises, instead of falling
// back to an identifier.
TEST_F(SourceFixture, CompileKeywordWhenInactiveIs187) {
    run.lex.compile_keyword_active = false;
    EXPECT_EQ(lex_error("compile"), 187);
}

// Only three tokens are asked for, since reading on to the end of the file while skipping would
// raise 133.
TEST_F(SourceFixture, SkippingTurnsIllegalBytesIntoOther) {
    run.lex.skipping = true;
    // Outside skipping both "!" and a leading underscore raise 24; here each becomes one TK_OTHER
    // and reading goes on.
    EXPECT_EQ(first_tokens("a ! _\n", 3), (Tokens{id("A"), op(TK_OTHER), op(TK_OTHER)}));
    // The unclosed string ends at the line end without taking it, so the statement end still
    // follows as its own token and the next line is read normally.
    EXPECT_EQ(first_tokens("'abc\nx\n", 3), (Tokens{str("abc"), op(TK_END_OF_STATEMENT), id("X")}));
}

// In this mode both characters count as name bytes in any position, the first included, and the
// blank still ends the name. Outside it the star is the operator TK_STAR.
TEST_F(SourceFixture, DefcNameModeAcceptsQuestionMarkAndStar) {
    run.lex.defc_name_mode = true;
    EXPECT_EQ(lex("?ab*c? x"), (Tokens{id("?AB*C?"), id("X")}));
}

// The same text is lexed with the mode off and on. Off, the L is left over as a name; on, it is
// dropped in either case and after hex numbers too.
TEST_F(SourceFixture, LongSuffixSkippedOnlyInDefinitions) {
    EXPECT_EQ(lex("12L"), (Tokens{num("12"), id("L")}));
    run.lex.long_suffix_mode = true;
    EXPECT_EQ(lex("12L 0x10l"), (Tokens{num("12"), num("16")}));
}

// The hash is the sum of the upper-cased bytes, 65 + 66 = 131 for "Ab", and the bucket is that sum
// modulo 201, here 131 again. Both are read after lex has returned, so they must still be those of
// the last name.
TEST_F(SourceFixture, IdentifierHashAndBucket) {
    lex("Ab");
    EXPECT_EQ(run.lex.token.hash, 'A' + 'B');
    EXPECT_EQ(run.lex.token.bucket, ('A' + 'B') % 201);
}

TEST_F(SourceFixture, CursorStopsRightAfterAName) {
    start_text_file("f(x)\n");
    next_token(run);  // the first line end
    EXPECT_EQ(next_token(run), TK_IDENTIFIER);
    // The parenthesis is still unread: the name took exactly its own bytes, and no blank or
    // operator after it was consumed.
    EXPECT_EQ(*run.source.current.cursor, '(');
}

// Names followed by every kind of byte that ends one, at every length
// around the eight-byte steps of the scanner, with a line of text after
// them so that the scanner reads them with room to spare.
struct NameCase {
    const char* source;  // the name and the byte after it
    const char* upper;   // the name as the token holds it
};

// Many of the ending bytes are direct neighbours of the name ranges in ASCII: @ and [ around A to
// Z, the backquote and { around a to z, / and : around the digits, and ^ just before the
// underscore. An off-by-one in a range test would therefore take one of them into a name. Bytes
// from 0x80 up check that the high bit ends a name as well.
TEST_F(SourceFixture, NamesEndAtTheFirstByteThatIsNoNameByte) {
    const NameCase cases[] = {
        {"a(", "A"},
        {"Ab@", "AB"},
        {"xZ[", "XZ"},
        {"q`", "Q"},
        {"mz{", "MZ"},
        {"n9:", "N9"},
        {"n0/", "N0"},
        {"s_^", "S_"},
        {"b\x7f", "B"},
        {"seven77\x80", "SEVEN77"},
        {"Eightchr\t", "EIGHTCHR"},
        {"ninechars\xe9", "NINECHARS"},
        {"fifteen_chars_x)", "FIFTEEN_CHARS_X"},
        {"Sixteen_chars_xy)", "SIXTEEN_CHARS_XY"},
        {"seventeen_chars_xy ", "SEVENTEEN_CHARS_XY"},
        {"a_name_of_thirty_characters_ab?", "A_NAME_OF_THIRTY_CHARACTERS_AB"},
        {"w*", "W"},
        {"endif(", "ENDIF"},
    };
    for (const NameCase& c : cases) {
        // The added line is a comment, so it gives the scanner bytes to read without adding a
        // name.
        start_text_file(std::string(c.source) + "\n-- a line to read past the name and some more\n");
        next_token(run);  // the line end in front of the file
        const int code = next_token(run);
        std::string upper = c.upper;
        uint16_t sum = 0;
        // The cast to uint8_t keeps the sum independent of whether char is signed, and the sum is
        // held in 16 bits.
        for (char ch : upper) sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(ch));
        // ENDIF is the one keyword among the rows; its text, hash, bucket and cursor are held to
        // the same checks as those of the identifiers.
        EXPECT_EQ(code, upper == "ENDIF" ? TK_ENDIF : TK_IDENTIFIER) << c.source;
        EXPECT_EQ(run.lex.token.view(), upper) << c.source;
        EXPECT_EQ(run.lex.token.hash, sum) << c.source;
        EXPECT_EQ(run.lex.token.bucket, sum % 201) << c.source;
        // Upper-casing keeps the length, so this index is the byte that ended the name.
        EXPECT_EQ(*run.source.current.cursor, c.source[upper.size()]) << c.source;
        // A name of one byte must be followed by 23 zero bytes. The min keeps the unsigned
        // subtraction from wrapping: for the name of thirty bytes both sides are empty and nothing
        // is compared. The row "w*" comes right after that name, so leftovers of the longer text
        // would show here.
        EXPECT_EQ(std::string(run.lex.token.text + upper.size(), 24 - std::min<size_t>(upper.size(), 24)),
                  std::string(24 - std::min<size_t>(upper.size(), 24), '\0'))
            << c.source << ": the text is zero up to 24 bytes";
    }
}

TEST_F(SourceFixture, ANameReadsAlikeWithAndWithoutRoomAfterIt) {
    // The same names as the last bytes of the file and with text after them.
    const std::string names = "alpha Beta_2 gamma_delta_eps zeta9";
    const Tokens expected{id("ALPHA"), id("BETA_2"), id("GAMMA_DELTA_EPS"), id("ZETA9")};
    EXPECT_EQ(lex(names), expected);
    // The comment line adds no tokens, so the same list is expected although the last name now has
    // more than 40 bytes behind it.
    Tokens padded = lex(names + "\n;" + std::string(40, 'x'));
    EXPECT_EQ(padded, expected);
}

TEST_F(SourceFixture, TheBlankBeforeATokenIsSeenWhateverItIs) {
    start_text_file("x \ty\tz(w\n");
    next_token(run);  // the line end in front of the file
    std::vector<bool> blank_before;
    // blank_before_token speaks of the token just read, so it is asked before the next call of
    // next_token. The y follows a blank and a tab, the z a tab alone, and the parenthesis and w
    // follow their neighbours directly.
    for (int code = next_token(run); code != TK_END_OF_STATEMENT; code = next_token(run))
        blank_before.push_back(blank_before_token(run));
    EXPECT_EQ(blank_before, (std::vector<bool>{false, true, true, false, false}));
}

TEST_F(SourceFixture, LineNumbersCountLineEnds) {
    start_text_file("a\nb /* \n */ c\n;x\nd");
    std::vector<std::pair<std::string, int>> seen;
    for (int code = next_token(run); code != TK_END_OF_FILE; code = next_token(run))
        if (code == TK_IDENTIFIER) seen.push_back({std::string(run.lex.token.view()), run.source.current.line});
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"A", 1}, {"B", 2}, {"C", 3}, {"D", 5}}));
}

// Once all_tokens has reached the end, further calls must keep returning the end of the file, so a
// caller may ask again without reading past the text.
TEST_F(SourceFixture, EndOfFileRepeats) {
    start_text_file("x");
    all_tokens();
    EXPECT_EQ(next_token(run), TK_END_OF_FILE);
    EXPECT_EQ(next_token(run), TK_END_OF_FILE);
}

// The value is lexed as source text in place of the name, not as one operand: y = $X + 3 reads as
// y = 1 + 2 + 3, with no grouping added.
TEST_F(SourceFixture, SubstitutionLexesConstantText) {
    define_constant("X", "1+2");
    EXPECT_EQ(lex("y = $X + 3"),
              (Tokens{id("Y"), op(TK_EQUAL), num("1"), op(TK_PLUS), num("2"), op(TK_PLUS), num("3")}));
}

// The dollar sign drops the rest of the value, so 'q' is never seen, and reading resumes in the
// file after $X without an error.
TEST_F(SourceFixture, DollarInsideValueEndsSubstitutionEarly) {
    define_constant("X", "'p' $ 'q'");
    EXPECT_EQ(lex("$X z"), (Tokens{str("p"), id("Z")}));
}

TEST_F(SourceFixture, SubstitutionErrors) {
    define_constant("EMPTY", "");
    EXPECT_EQ(lex_error("$EMPTY"), 160);
    EXPECT_EQ(lex_error("$NOSUCH"), 160);
    // The longest value that can be substituted is 511 bytes; with 512 the use raises 18. The 511
    // digits come through as a single number.
    define_constant("LONG", std::string(512, '1'));
    EXPECT_EQ(lex_error("$LONG"), 18);
    define_constant("FITS", std::string(511, '1'));
    EXPECT_EQ(lex("$FITS"), (Tokens{num(std::string(511, '1'))}));
}

// The b after the NUL is dropped and C follows directly. In a file's last window a NUL gives a
// statement end instead, as the row nul_in_last_window_ends_line shows.
TEST_F(SourceFixture, NulInsideSubstitutionEndsIt) {
    define_constant("N", std::string("a\0b", 3));
    EXPECT_EQ(lex("$N c"), (Tokens{id("A"), id("C")}));
}

// The call starts with a statement end as the current token and passes empty lines, the comment
// line and both semicolons. It leaves the first other token current, so the name is checked
// without another next_token.
TEST_F(SourceFixture, SkipStatementEnds) {
    start_text_file("\n\n;x\n  ; ;y");
    next_token(run);
    skip_statement_ends(run);
    EXPECT_EQ(run.lex.token.code, TK_IDENTIFIER);
    EXPECT_EQ(run.lex.token.view(), "Y");
}

TEST(DecimalConversions, WriteAndRead) {
    CountedText t;
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be spelled as one negated int literal.
    int32_to_text(t, -2147483647 - 1);
    EXPECT_EQ(t.view(), "-2147483648");
    int32_to_text(t, 0);
    EXPECT_EQ(t.view(), "0");
    int16_to_text(t, -32768);
    EXPECT_EQ(t.view(), "-32768");
    auto run = std::make_unique<CompileRun>();
    run->driver.message_handle = -1;
    // 65535 is the largest value accepted and leading zeros are allowed. Anything beyond it, a
    // letter after the digits or a sign throws, rather than being cut short or wrapped.
    EXPECT_EQ(text_to_uint16(*run, "65535"), 65535);
    EXPECT_EQ(text_to_uint16(*run, "007"), 7);
    EXPECT_THROW(text_to_uint16(*run, "65536"), CompileError);
    EXPECT_THROW(text_to_uint16(*run, "12a"), CompileError);
    EXPECT_THROW(text_to_uint16(*run, "-1"), CompileError);
}

}  // namespace
}  // namespace qtav::testing
