// COMPILE IF / ELSEIF / ELSE / ENDIF and COMPILER_MSG, seen through the
// module: each source ends with `defmain` and `sayerror R`, so the constant
// R that the compiled branch defined is the one text the body pushes. "yes"
// lands at 65472 and "n" at 65474 (the first new text after the prelude).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/compile_fixture.h"

namespace qtav::testing {
namespace {

// Table-driven tests compile small sources in memory and judge conditional compilation by exit
// code, printed output and the bytes of the first body. Branch tests build a source in which each
// branch gives R its own text, append MAIN so that R is pushed, and let pushed_text turn the pool
// offset back into a branch name. Error tests look at the exit code and expect no module. The last
// tests search the captured output for message lines.
const std::string MAIN = "defmain\r\n  sayerror R\r\n";

// Compares only as many bytes as items describes, so code after them goes unnoticed; the closing
// 36 (return) in the callers' lists pins the end of the body.
bool body_is(const Compiled& r, const std::string& items) {
    std::vector<uint8_t> want = bytes(items);
    return r.at(FIRST_BODY, want.size()) == want;
}

// The offset reveals a text's length, not its letters: from 65477, "yes" takes 3 + 2 bytes and
// lands at 65472, "n" takes 1 + 2 and lands at 65474. This holds only while R is the first new
// text pooled, so a source that pushes another new text earlier shifts both numbers.
std::string pushed_text(const Compiled& r) {
    if (body_is(r, "0 1 0 0 105 w:65472 121 36")) return "yes";
    if (body_is(r, "0 1 0 0 105 w:65474 121 36")) return "n";
    return "?";
}

// The condition is spliced in unquoted, so a text operand must bring its own quotes. Were both
// branches compiled, the second CONST would give R a different value and end in exit 259.
std::string if_else(const std::string& condition) {
    return "compile if " + condition + "\r\nconst R = 'yes'\r\ncompile else\r\nconst R = 'n'\r\ncompile endif\r\n" +
           MAIN;
}

// Only the empty text and "0" count as false here: '00' and a blank select the IF branch. 2 > 10
// is false because numbers compare by value; as texts, '2' would sort after '10'.
TEST(Conditionals, ConditionValues) {
    const struct {
        std::string condition;
        const char* branch;
    } cases[] = {
        {"1", "yes"},        {"0", "n"},           {"''", "n"},
        {"'00'", "yes"},     {"' '", "yes"},       {"2 > 10", "n"},
        {"'abc' == 'ABC'", "yes"},                 // comparisons ignore case here
        {"'abc' << 'ABD'", "yes"},
        {"'a' = 'A'", "yes"},
        {"defined(nothing)", "n"},
        {"defined(QVERSION)", "yes"},
        {"QVERSION = '6.03b'", "yes"},
    };
    for (const auto& c : cases) {
        Compiled r = compile_source(if_else(c.condition), BARE_MAIN);
        // ASSERT ends the whole test at the first source that fails to compile, since a failed
        // compile has no body to inspect.
        ASSERT_EQ(r.exit, 0) << c.condition << "\n" << r.output;
        EXPECT_EQ(pushed_text(r), c.branch) << c.condition;
    }
}

TEST(Conditionals, CommandLineDefinitions) {
    const std::string source = if_else("DEBUG = 1");
    EXPECT_EQ(pushed_text(compile_source(source, {"/DDEBUG=1", "a"})), "yes");
    EXPECT_EQ(pushed_text(compile_source(source, {"/DDEBUG=0", "a"})), "n");
    // An unknown name in a condition is an error, not a false value, so this source needs DEBUG
    // from the command line.
    EXPECT_EQ(compile_source(source, BARE_MAIN).exit, 257);  // DEBUG unknown
    // /DDEBUG without a value defines the empty text, which would be false as a condition;
    // defined() asks only whether the name exists.
    EXPECT_EQ(pushed_text(compile_source(if_else("defined(DEBUG)"), {"/DDEBUG", "a"})), "yes");
}

// Exit 0 is part of the proof in the ELSEIF row: NOPE is undefined, and evaluating it would give
// 257, as the Errors test shows.
TEST(Conditionals, BranchSelection) {
    const struct {
        const char* name;
        std::string source;
        const char* branch;
    } cases[] = {
        {"nested groups in a skipped branch are passed over whole",
         "compile if 0\r\ncompile if 1\r\nconst R = 'a'\r\ncompile else\r\nconst R = 'b'\r\ncompile endif\r\n"
         "compile else\r\nconst R = 'yes'\r\ncompile endif\r\n",
         "yes"},
        {"a COMPILE after a semicolon is a directive",
         "compile if 0\r\nconst R = 'x'; compile endif\r\nconst R = 'yes'\r\n", "yes"},
        {"a COMPILE in the middle of a line is not",
         "compile if 0\r\nfoo compile endif\r\nconst R = 'x'\r\ncompile endif\r\nconst R = 'n'\r\n", "n"},
        {"ELSEIF after a compiled branch is not evaluated",
         "compile if 1\r\nconst R = 'yes'\r\ncompile elseif NOPE = 1\r\nconst R = 'x'\r\ncompile endif\r\n", "yes"},
        {"the first true ELSEIF is compiled",
         "compile if 0\r\nconst R = 'x'\r\ncompile elseif 1\r\nconst R = 'n'\r\ncompile elseif 1\r\n"
         "const R = 'z'\r\ncompile else\r\nconst R = 'w'\r\ncompile endif\r\n",
         "n"},
        {"ELSE does not mark the group taken: a second ELSE is compiled too",
         "compile if 0\r\ncompile else\r\nconst Q = 'x'\r\ncompile else\r\nconst R = 'yes'\r\ncompile endif\r\n",
         "yes"},
        {"directive words in any case", "COMPILE IF 1\r\nconst R = 'n'\r\nCompile EndIf\r\n", "n"},
    };
    for (const auto& c : cases) {
        Compiled r = compile_source(c.source + MAIN, BARE_MAIN);
        ASSERT_EQ(r.exit, 0) << c.name << "\n" << r.output;
        EXPECT_EQ(pushed_text(r), c.branch) << c.name;
    }
}

TEST(Conditionals, TwentyOpenGroupsAndNoMore) {
    // Opens n groups before the one CONST and closes them all after it, so n is exactly the
    // greatest depth reached.
    auto nested = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "compile if 1\r\n";
        s += "const R = 'yes'\r\n";
        for (int i = 0; i < n; ++i) s += "compile endif\r\n";
        return s + MAIN;
    };
    Compiled r = compile_source(nested(20), BARE_MAIN);
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(pushed_text(r), "yes");
    // One group more than the limit; the source is still balanced, so depth alone causes the
    // error.
    r = compile_source(nested(21), BARE_MAIN);
    EXPECT_EQ(r.exit, 158) << r.output;
    EXPECT_NE(r.output.find("Exceeded if_stack limits"), std::string::npos);
}

TEST(Conditionals, Errors) {
    const struct {
        std::string source;
        int exit;
    } cases[] = {
        {"compile endif\r\n", 133},
        {"compile else\r\n", 133},
        {"compile elseif 1\r\n", 133},
        {"compile if 1\r\ncompile endif\r\ncompile endif\r\n", 133},
        {"compile if 1\r\nconst R = 1\r\n", 133},                     // still open at the end
        {"compile if 0\r\nconst R = 1\r\n", 133},                     // end reached while skipping
        {"compile bogus\r\n", 187},
        {"compile if 0\r\ncompile bogus\r\ncompile endif\r\n", 187},  // also while skipping
        {"compile if NOPE = 1\r\ncompile endif\r\n", 257},
        {"compile if length('x')\r\ncompile endif\r\n", 195},
        {"compile if 1 +\r\n", 55},                                   // no operand before the end
    };
    for (const auto& c : cases) {
        // MAIN is not appended: a source without DEFMAIN compiles, so the exit code comes from the
        // directives in the row.
        Compiled r = compile_source(c.source, BARE_MAIN);
        EXPECT_EQ(r.exit, c.exit) << c.source << "\n" << r.output;
        EXPECT_TRUE(r.module.empty());
    }
}

TEST(Conditionals, GroupOpenedInAnIncludedFile) {
    // IF and ENDIF balance across the two files, yet the result is the 133 of an unclosed group: a
    // group has to end in the file that opened it.
    Compiled r = compile_files({{"inc.q", "compile if 1\r\nconst R = 1\r\n"},
                                {"a.q", "include 'inc.q'\r\ncompile endif\r\n" + MAIN}}, BARE_MAIN);
    EXPECT_EQ(r.exit, 133) << r.output;
}

TEST(Conditionals, DirectivesInsideABody) {
    Compiled r = compile_source(
        "defmain\r\ncompile if 1\r\n  sayerror 'a'\r\ncompile else\r\n  sayerror 'b'\r\n"
        "compile endif\r\n  sayerror 'c'\r\n", BARE_MAIN);
    ASSERT_EQ(r.exit, 0) << r.output;
    // 'a' lands at 65474 and 'c' 1 + 2 bytes lower at 65471; a pooled 'b' between them would have
    // pushed 'c' down to 65468.
    EXPECT_TRUE(body_is(r, "0 1 0 0 105 w:65474 121 105 w:65471 121 36"));
    // Pooled texts carry a two-byte length, low byte first. The explicit 2 keeps the zero byte,
    // which would otherwise end the literal.
    EXPECT_FALSE(r.has_text(std::string("\x01\x00", 2) + "b"));
}

// The message runs up to the LF. Blanks and tabs before it are dropped, those after it are kept,
// and the printed line gets its own CR LF, hence the doubled CR in the last row.
TEST(CompilerMsg, WritesTheRestOfTheLine) {
    const struct {
        std::string line;
        std::string printed;
    } cases[] = {
        {"compiler_msg hello world\n", "  Msg:  hello world\r\n"},
        {"compiler_msg \t  padded  \n", "  Msg:  padded  \r\n"},
        {"compiler_msg\n", "  Msg:  \r\n"},
        {"compiler_msg with cr\r\n", "  Msg:  with cr\r\r\n"},  // the CR belongs to the text
    };
    for (const auto& c : cases) {
        Compiled r = compile_source(c.line + "const R = 'yes'\r\n" + MAIN, BARE_MAIN);
        ASSERT_EQ(r.exit, 0) << r.output;
        EXPECT_NE(r.output.find(c.printed), std::string::npos) << c.line;
        EXPECT_EQ(pushed_text(r), "yes") << c.line;  // the next line compiles normally
    }
}

TEST(CompilerMsg, SilentInASkippedBranch) {
    // The second message stands after the ENDIF and shows that output resumes once skipping ends.
    Compiled r = compile_source("compile if 0\r\ncompiler_msg hidden\r\ncompile endif\r\n"
                                "compiler_msg shown\nconst R = 1\r\n" + MAIN, BARE_MAIN);
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.output.find("hidden"), std::string::npos);
    EXPECT_NE(r.output.find("  Msg:  shown\r\n"), std::string::npos);
}

TEST(CompilerMsg, GoesToStandardOutputUnderE) {
    Compiled r = compile_source("compiler_msg one\ncompiler_msg two\n" + std::string("const R = 1\r\n") + MAIN,
                                {"a", "/e", "err.txt"});
    ASSERT_EQ(r.exit, 0);
    // Compares the entire output, so the messages must keep source order and nothing else may be
    // printed.
    EXPECT_EQ(r.output, "  Msg:  one\r\n  Msg:  two\r\n");
}

}  // namespace
}  // namespace qtav::testing
