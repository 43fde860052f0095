// Before and after, written by hand, one table per rule. Every pair is also
// compiled: both texts give the same module, and the after text is stable.
#include "tools/qtav_fmt/layout_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/qtav_fmt/compile_text.h"

namespace qtav::fmt {
namespace {

using namespace std::string_literals;

// One row of a rule table. Both texts are whole sources, since check_fixtures compiles them as
// well as comparing their layout.
struct Fixture {
    // Only the pointer is kept, so the characters must outlive the fixture. Literals do; a name
    // taken from a string needs that string alive until check_fixtures returns.
    const char* rule;
    // A std::string knows its length, so a source may hold a NUL byte, but only when the literal
    // carries the s suffix. A plain literal would end at the NUL.
    std::string before;
    std::string after;
};

// The layout is checked first, then the meaning. A failed ASSERT returns from this helper only:
// later rows of the same table are skipped, while the calling test goes on with its next table.
void check_fixtures(const std::vector<Fixture>& fixtures, const LayoutSettings& settings = {}) {
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.rule);
        EXPECT_EQ(format_layout(f.before, settings), f.after);
        // The input is the handwritten text, not the result of the line above, so stability is
        // tested even when the first expectation fails.
        EXPECT_EQ(format_layout(f.after, settings), f.after) << "not stable";
        CompileOptions options;
        // Both texts compile under one name, so a name that reaches the output cannot make the two
        // results differ.
        options.file_name = "fixture.q";
        // The handwritten after text is compiled, not the formatter's output. A wrong expectation
        // that changes the program is therefore caught even if the formatter agrees with it.
        CompiledText a = compile_text(f.before, options), b = compile_text(f.after, options);
        // Two refused texts could compare equal below and prove nothing, so both runs must succeed
        // before the modules are compared.
        ASSERT_EQ(a.status, 0) << a.message;
        ASSERT_EQ(b.status, 0) << b.message;
        EXPECT_EQ(a.module, b.module);
        EXPECT_EQ(a.attributes, b.attributes);
    }
}

// With the default settings a level is three blanks. In the loops row the DO WHILE inside a DO
// stands at 6 and its body at 9; a continued line in a definition stands at 3 + 6 = 9.
TEST(Indentation, BlocksOfEveryKindTakeOneLevelEach) {
    // In the row where both branches of a COMPILE IF group open an IF, the code after the group
    // stands at 6 blanks, not 9: the second branch starts again from one open block instead of
    // adding to the first.
    check_fixtures({
        {"if, elseif, else",
         "defc x\nif 1 then\nsayerror 'a'\n      elseif 2 then\nsayerror 'b'\nelse\nsayerror 'c'\nendif\n",
         "defc x\n   if 1 then\n      sayerror 'a'\n   elseif 2 then\n      sayerror 'b'\n   else\n"
         "      sayerror 'c'\n   endif\n"},
        {"loops",
         "defproc p\ni = 0\nwhile i < 3 do\ni = i + 1\nendwhile\nloop\nleave\nendloop\ndo i = 1 to 2\n"
         "do while i > 0\ni = i - 1\nenddo\nend\nfor i = 1 to 2\nendfor\n",
         "defproc p\n   i = 0\n   while i < 3 do\n      i = i + 1\n   endwhile\n   loop\n      leave\n   endloop\n"
         "   do i = 1 to 2\n      do while i > 0\n         i = i - 1\n      enddo\n   end\n   for i = 1 to 2\n"
         "   endfor\n"},
        {"THEN and DO on a line of their own",
         "defc x\nif 1\nthen\nsayerror 'a'\nendif\nwhile 0\ndo\nsayerror 'b'\nendwhile\n",
         "defc x\n   if 1\n   then\n      sayerror 'a'\n   endif\n   while 0\n   do\n      sayerror 'b'\n"
         "   endwhile\n"},
        {"blocks opened and closed on one line",
         "defc x\nif 1 then sayerror 'a'; endif\nsayerror 'b'\n",
         "defc x\n   if 1 then sayerror 'a'; endif\n   sayerror 'b'\n"},
        {"a definition ends the blocks before it",
         "defc x\n   sayerror 'a'\n   defc y\n      sayerror 'b'\n",
         "defc x\n   sayerror 'a'\ndefc y\n   sayerror 'b'\n"},
        {"a CONST block",
         "const\nA = 1\n  B = 2\ndefc x\nsayerror A B\n",
         "const\n   A = 1\n   B = 2\ndefc x\n   sayerror A B\n"},
        {"COMPILE IF directives stay at the margin, the code keeps its level",
         "const DEBUG = 1\ndefc x\n   compile if DEBUG\n      sayerror 'debug'\n   compile else\n"
         "      sayerror 'release'\n   compile endif\n   sayerror 'both'\n",
         "const DEBUG = 1\ndefc x\ncompile if DEBUG\n   sayerror 'debug'\ncompile else\n   sayerror 'release'\n"
         "compile endif\n   sayerror 'both'\n"},
        {"each branch of a group starts from the blocks open at its IF",
         "const A = 1\ndefc x\ncompile if A\nif 1 then\ncompile else\nif 2 then\ncompile endif\nsayerror 'a'\nendif\n",
         "const A = 1\ndefc x\ncompile if A\n   if 1 then\ncompile else\n   if 2 then\ncompile endif\n"
         "      sayerror 'a'\n   endif\n"},
        {"comment lines go with the code that follows",
         "  -- about x\n   defc x\n-- inside\n  sayerror 'a'   -- trailing\n      /* block\n  of two lines */\n"
         "defc y\n",
         "-- about x\ndefc x\n   -- inside\n   sayerror 'a'   -- trailing\n/* block\n  of two lines */\ndefc y\n"},
        {"a ';' comment line stays at the margin, a ';' statement end never moves there",
         "defc x\n; a comment line\n   sayerror 'a'\n ; sayerror 'b'\n",
         "defc x\n; a comment line\n   sayerror 'a'\n   ; sayerror 'b'\n"},
        {"continued lines stand two levels right",
         "defc x\ny = 1 +\n2\nsayerror substr('abc',\n1, 2)\n",
         "defc x\n   y = 1 +\n         2\n   sayerror substr('abc',\n         1, 2)\n"},
        {"an INCLUDE at the margin stays there",
         "defc x\n   sayerror 'a'\ntryinclude 'missing.q'\n   tryinclude 'missing.q'\n",
         "defc x\n   sayerror 'a'\ntryinclude 'missing.q'\n   tryinclude 'missing.q'\n"},
    });
}

// The same source is laid out twice. Its SAYERROR is two levels deep, which gives two tabs in the
// first table and 2 * 2 = 4 blanks in the second.
TEST(Indentation, FollowsTheSettings) {
    LayoutSettings tabs;
    tabs.indent_with_tabs = true;
    check_fixtures({{"tabs", "defc x\nif 1 then\nsayerror 'a'\nendif\n",
                     "defc x\n\tif 1 then\n\t\tsayerror 'a'\n\tendif\n"}},
                   tabs);
    // A fresh object, so the tab setting above does not carry over and the indent size alone
    // differs from the defaults.
    LayoutSettings two;
    two.indent_size = 2;
    check_fixtures({{"two blanks", "defc x\nif 1 then\nsayerror 'a'\nendif\n",
                     "defc x\n  if 1 then\n    sayerror 'a'\n  endif\n"}},
                   two);
}

// Whether a sign is binary depends on what stands before it. In "a -  -1" the first minus follows
// an operand and gets one blank on each side, while the second follows an operator and stays
// joined to the 1.
TEST(Blanks, AroundOperatorsAfterCommasAndInsideParentheses) {
    // The kind of statement is decided anew after each ';': in "parse arg a +2;b=a+1" the first
    // sign stays joined to its number and the second gets blanks. In the COMPILER_MSG row only the
    // run after the keyword shrinks; the message keeps its inner and trailing blanks.
    check_fixtures({
        {"binary operators", "defc x\na=1\nb=a+1*2\nb=a||b\nif a<>1 then\nendif\n",
         "defc x\n   a = 1\n   b = a + 1 * 2\n   b = a || b\n   if a <> 1 then\n   endif\n"},
        {"unary minus and plus are left as written", "defc x\na = -1\nb = a -  -1\nreturn -a\n",
         "defc x\n   a = -1\n   b = a - -1\n   return -a\n"},
        {"commas and parentheses", "defc x\na = substr( 'abc' ,1,2 )\ngetline a ,1\n",
         "defc x\n   a = substr('abc', 1, 2)\n   getline a, 1\n"},
        {"a run of blanks between operands is one blank", "defc x\na = 'p'  \t  'q'\n",
         "defc x\n   a = 'p' 'q'\n"},
        {"statements joined with ';' stay joined", "defc x\na = 1 ;b = 2;sayerror a\n",
         "defc x\n   a = 1; b = 2; sayerror a\n"},
        {"PARSE templates and key ranges keep their signs", "def 'a'-'z' =\nparse arg a +2 b -1 c\n",
         "def 'a'-'z' =\n   parse arg a +2 b -1 c\n"},
        {"each statement of a joined line by its own kind", "defc x\nparse arg a +2;b=a+1\nb=a+1;parse arg a +2\n",
         "defc x\n   parse arg a +2; b = a + 1\n   b = a + 1; parse arg a +2\n"},
        {"the text of a COMPILER_MSG line", "compiler_msg    two  blanks  \ndefc x\n",
         "compiler_msg two  blanks  \ndefc x\n"},
        {"trailing blanks", "defc x   \n   sayerror 'a'  \t\n", "defc x\n   sayerror 'a'\n"},
    });
}

// Blanks that carry a meaning, and texts the translator reads byte by byte.
TEST(Blanks, ThoseWithAMeaningAreKept) {
    // Several entries are pairs that differ by one blank, such as b'x' and b 'x'. Both spellings
    // have to survive, so the formatter may neither add nor remove that blank.
    const std::vector<std::string> kept = {
        "a = b'x'",          "a = b 'x'",         "a = b (1)",      "a = b(1)",           "a = b.line",
        "a = b .line",       "a = 'it''s'",       "a = 'a'\\13\\10'b'", "a = \\65\\66",   "a = .5",
        "a = 1.5E-3",        "a = 0x1F",          "a = $C+3",       "a = $C $C",          "a = '  two  '",
        "a = b /* c  d */ b", "a = b -- c  d",
    };
    std::vector<Fixture> fixtures;
    // The loop variable must stay a reference: the fixture stores line.c_str(), and a copy would
    // be gone before check_fixtures reads it.
    for (const std::string& line : kept) {
        // The constant gives $C something to substitute, and the entry under test is already at
        // its right indentation, so any change comes from the blanks inside it.
        std::string text = "const C = 7\ndefc x\n   b = 1\n   " + line + "\n";
        // The same text serves as before and after, which makes the row say that nothing changes.
        fixtures.push_back({line.c_str(), text, text});
    }
    check_fixtures(fixtures);
    // The '*' and '?' here belong to the names and get no blanks, unlike the operators; only the
    // comma gains one.
    check_fixtures({{"names of a DEFC list", "defc fmt*,q?x\n   sayerror 'x'\n", "defc fmt*, q?x\n   sayerror 'x'\n"}});
}

// Hello keeps its capital where it is defined, assigned and read, and so does the text in quotes.
// Only reserved words change.
TEST(KeywordCase, ReservedNamesOnlyAndAsSet) {
    check_fixtures({{"lower by default", "DEFC Hello\n   Hello = 1\n   SayError 'Hi' Hello\n   IF 1 THEN\n   ENDIF\n",
                     "defc Hello\n   Hello = 1\n   sayerror 'Hi' Hello\n   if 1 then\n   endif\n"}});
    LayoutSettings upper;
    upper.keyword_case = KeywordCase::Upper;
    check_fixtures({{"upper", "defc hello\n   sayerror 'hi'\n", "DEFC hello\n   SAYERROR 'hi'\n"}},
                   upper);
    LayoutSettings keep;
    keep.keyword_case = KeywordCase::Keep;
    check_fixtures({{"keep", "Defc x\n   SayError 'hi'\n", "Defc x\n   SayError 'hi'\n"}}, keep);
}

// A line of blanks or tabs counts as empty, so the four line ends after the last blank-filled run
// still leave one empty line. Empty lines at the start and end of the text go altogether.
TEST(BlankLines, RunsBecomeOneAndTheEndsGo) {
    check_fixtures({
        {"runs", "\n\ndefc x\n\n\n   sayerror 'a'\n\n \n\t\ndefc y\n\n\n", "defc x\n\n   sayerror 'a'\n\ndefc y\n"},
        {"a last line without its line end gets one", "defc x\n   sayerror 'a'", "defc x\n   sayerror 'a'\n"},
        {"CR LF lines stay CR LF", "defc x\r\nsayerror 'a'\r\n\r\n\r\n", "defc x\r\n   sayerror 'a'\r\n"},
    });
}

// The first row's line is 63 characters long; broken after "||" it gives 36 and 35. In the second
// the first piece is still 43, over the limit of 40, because no earlier break is allowed: the
// limit yields to the rules on where a line may go on.
TEST(Wrapping, AfterAnOperatorOrACommaWhereTheLineMayGoOn) {
    LayoutSettings narrow;
    narrow.max_line_length = 40;
    check_fixtures({
        {"after an operator",
         "defc w\n   x = substr('abcdefghij', 1, 2) || substr('abcdefghij', 3, 4)\n",
         "defc w\n   x = substr('abcdefghij', 1, 2) ||\n         substr('abcdefghij', 3, 4)\n"},
        {"after a comma in parentheses",
         "defc w\n   x = substr('abcdefghijklmnopqrstuvwxyz', 1, 2)\n",
         "defc w\n   x = substr('abcdefghijklmnopqrstuvwxyz',\n         1, 2)\n"},
        {"not inside a COMPILE IF group, whose other branches no run proves",
         "const A = 1\ndefc w\ncompile if A\n   x = substr('abcdefghij', 1, 2) || substr('abcdefghij', 3, 4)\n"
         "compile endif\n",
         "const A = 1\ndefc w\ncompile if A\n   x = substr('abcdefghij', 1, 2) || substr('abcdefghij', 3, 4)\n"
         "compile endif\n"},
        {"not in a PARSE template nor after '='",
         "defc w\n   parse value 'abcdefghijklmnopqrstuvwxyz' with a 'x' b 'y' c\n",
         "defc w\n   parse value 'abcdefghijklmnopqrstuvwxyz' with a 'x' b 'y' c\n"},
    }, narrow);
}

// Lines the scanner cannot be sure of are left byte for byte.
// The scanner reads numbers as the translator does: after the exponent
// letter one byte is taken whatever it is, so "1e/*" opens no comment, and
// the lines after it are code.
TEST(Scanner, AnExponentTakesTheByteAfterIt) {
    // With A = 0 the odd number is never compiled, so it reaches only the scanner. The last line
    // shows the outcome: its two blanks become one, which would not happen inside a comment.
    check_fixtures({{"in a branch passed over", "const A = 0\ndefc x\ncompile if A\n   y = 1e/*\ncompile endif\n   sayerror  'a'\n",
                     "const A = 0\ndefc x\ncompile if A\n   y = 1e/ *\ncompile endif\n   sayerror 'a'\n"}});
}

// A substitution may open a comment that ends in the source after it: the
// '*' and '/' of its end are never pulled apart.
TEST(Scanner, ACommentOpenedByASubstitutionKeepsItsEnd) {
    // In the source as written, '*' and '/' look like two operators. Blanks around them would give
    // "* /", which no longer ends the comment that the value of C opens.
    check_fixtures({{"'/*' substituted", "const C = '/*'\ndefc x\n   y = 1 $C a */\n",
                     "const C = '/*'\ndefc x\n   y = 1 $C a */\n"}});
}

// An unsure line keeps even its indentation: the hexadecimal row stays at two blanks where three
// would be the rule. After a CR or a NUL this lasts to the end of the text, so the double blanks
// on later lines remain.
TEST(Verbatim, UnsureLinesAreLeftAsWritten) {
    check_fixtures({
        {"a block comment's later lines", "defc x\n/* one\n      two   \n  */ sayerror 'a'\n",
         "defc x\n/* one\n      two   \n  */ sayerror 'a'\n"},
        {"a hexadecimal number continued after blanks", "defc x\n  a = 0x  1F\n", "defc x\n  a = 0x  1F\n"},
        // The translator ends the "--" comment at the NUL, so "/*" opens a
        // comment that runs to the last line.
        // A ';' comment line ends at a CR, and the text after it is code.
        {"everything from a CR inside a line on", "defc x\n; note\rsayerror  'a'\n   sayerror  'b'\n",
         "defc x\n; note\rsayerror  'a'\n   sayerror  'b'\n"},
        {"everything from a NUL on", "defc x\n   a = 1 -- c\0/* x\n  sayerror  'a'\n */ b = 2\n"s,
         "defc x\n   a = 1 -- c\0/* x\n  sayerror  'a'\n */ b = 2\n"s},
        {"a line end inside a COMPILE IF false branch text", "const A = 0\ndefc x\ncompile if A\n  'unterminated\n"
         "compile endif\n", "const A = 0\ndefc x\ncompile if A\n  'unterminated\ncompile endif\n"},
    });
}

}  // namespace
}  // namespace qtav::fmt

namespace qtav::fmt {
namespace {

// Texts the translator refuses are formatted by no run, but the editor's
// requests and the fuzzing reach the layout with them: it must end, keep
// every byte that is not a blank, and be stable.
TEST(Stability, TextsTheTranslatorRefuses) {
    // check_fixtures cannot serve here, since it demands that both texts compile. The low limit
    // brings wrapping into play on short texts.
    LayoutSettings narrow;
    narrow.max_line_length = 20;
    const std::vector<std::string> texts = {
        "/=",                                       // an operator cut by the line end
        " 0x<=\n[\n",                               // "0x" without digits before an operator
        "defc x\n   y = aaaaaaaaaaaaaa <)\n",       // a wrap point before ')'
        "defc x\n   y = aaaaaaaaaaaaaaaaaaa + #define\n",  // nor before '#'
        "defc x\n   y = (aaaaaaaaaa +\n",           // parentheses left open
        "defc x\n   y = (aaaaaaaaaa - defc ?, a*b\n",  // no wrap inside a DEFC name list
        // A long line whose last number took the blank after its exponent.
        "defc x\n   y = a" + [] {
            std::string names;
            // Each round adds seven characters, 420 in all, so the line is wrapped many times and
            // its double blanks shrink as well.
            for (int i = 0; i < 60; ++i) names += "  bbbbb";
            return names;
        }() + " 1e   \n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // There is no expected text: whatever comes out of the first run is held to the two
        // properties below.
        std::string once = format_layout(text, narrow);
        EXPECT_EQ(format_layout(once, narrow), once);
        // What is left after dropping blanks, tabs and line ends, in its order. Indenting and
        // wrapping do not show in it, but a lost, added or moved character does.
        auto visible = [](const std::string& s) {
            std::string v;
            for (char c : s)
                if (c != ' ' && c != '\t' && c != '\n') v += c;
            return v;
        };
        // The comparison minds case, and the default settings put keywords in lower case. A text
        // added to the list with a keyword in capitals would fail here.
        EXPECT_EQ(visible(once), visible(text));
    }
}

}  // namespace
}  // namespace qtav::fmt
