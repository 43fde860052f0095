// A false COMPILE IF branch is passed line by line where its lines allow it.
// Whatever a branch holds, the run must end exactly as when every token of
// the branch is read: the same exit status, messages (with their places)
// and module bytes. Each source below is compiled both ways and compared.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/support/compile_fixture.h"
#include "translator/driver/compile_run.h"

namespace qtav {
namespace {

using testing::Compiled;

void tokens_only(CompileRun& run) { run.lex.line_skipping = false; }

Compiled compile_both_ways(const std::string& source, Compiled& plain) {
    plain = testing::compile_files({{"a.q", source}}, testing::MAIN_FILE, tokens_only);
    return testing::compile_source(source);
}

void expect_same_run(const std::string& source, const std::string& label) {
    Compiled plain;
    Compiled fast = compile_both_ways(source, plain);
    EXPECT_EQ(fast.exit, plain.exit) << label;
    EXPECT_EQ(fast.output, plain.output) << label;
    EXPECT_EQ(fast.module, plain.module) << label;
}

// Lines that need care inside a false branch: those that end it or open a
// nested group, those whose tokens act while skipping ('$', '#', block
// comments, "0x" reading across line ends, comment lines and Ctrl-Z at a
// line start), and plain ones with bytes of every other kind.
const std::vector<std::string> AWKWARD = {
    "compile endif",
    "  COMPILE ENDIF",
    "\tCompile\tEndIf",
    "compile else",
    "compile elseif 1",
    "compile elseif 0",
    "compile if 1",
    "compile if 0",
    "compile wrong",
    "compiled = 2",
    "compile_x = 1",
    "  x = 1; compile endif",
    "  x = 1 ;compile else",
    "compiler_msg ; compile endif",
    "compiler_msg text",
    "  sayerror 'compile endif'",
    "  sayerror \"a;b\" || 'c$d' || '#e'",
    "  -- compile endif",
    "  x = y -- ; compile endif",
    "/* compile endif */",
    "/* an open comment",
    "  still in it */ x = 1",
    "  x = 1 /*/ y",
    "*/",
    "  x = a / b // c",
    "  x = 0x",
    "  1f",
    "c0ffee = 1",
    "  y = 0X  ",
    "  z = 0x1F + 10",
    "  w = 100x",
    "$name",
    "  x = $name y",
    "$undefined",
    "#define",
    "# define x 1",
    "#",
    ";",
    "; a comment line ; compile endif",
    "; " + std::string(300, 'c'),
    "\x1a",
    "\x1a after a Ctrl-Z",
    "  x = 1 \x1a y",
    "  x = 'open string",
    "  x = \"open ; string",
    "  x = \\",
    "  x = \\q",
    "  x = 1e",
    "  x = 1e+",
    "  x /= y",
    "  x = .5",
    "a\rb",
    "\r",
    "  \xe9\xff\x80",
    "  x = 1 \x00 y",
    std::string(1, '\0'),
    "  x = 1 " + std::string(40, '\0') + " compile endif",
    std::string(3000, '\0'),
    "  " + std::string(240, 'a'),
    "",
    "   ",
    "else",
    "endif",
    "  if x then endif",
    "  sayerror 'plain' || x",
    "  acc = pr00001(pa0, 2) * (cnt + 17)",
};

const std::vector<std::string> FILLER = {
    "  acc = pa0 || 'gamma'",
    "  if (pa2 * 40 // 3 > cnt) and (gv13 >= pa1) then",
    "  endif",
    "    sayerror 'name:' pa0",
    "defproc pr00001(pa0, pa1)",
    "  return cnt",
    "",
};

std::string source_of(const std::vector<std::string>& lines, const std::string& line_end) {
    std::string text;
    for (const std::string& line : lines) text += line + line_end;
    return text;
}

// The frame every source shares: a constant for '$', a main body and a
// false branch whose contents vary, then code that must still compile.
std::vector<std::string> framed(const std::vector<std::string>& branch) {
    std::vector<std::string> lines = {"const name = 'txt; compile endif'", "defmain", "  sayerror 'start'",
                                      "compile if 0"};
    lines.insert(lines.end(), branch.begin(), branch.end());
    lines.insert(lines.end(), {"compile endif", "  sayerror 'after'", "compile if 0", "  x = 1",
                               "compile else", "  sayerror 'else'", "compile endif"});
    return lines;
}

TEST(SkipLines, EachAwkwardLineInAFalseBranch) {
    for (const char* line_end : {"\r\n", "\n"}) {
        for (const std::string& line : AWKWARD) {
            const std::string source = source_of(framed({"  x = 1", line, "  y = 2"}), line_end);
            expect_same_run(source, "line " + ::testing::PrintToString(line));
        }
    }
}

TEST(SkipLines, AwkwardLineAtTheEndOfTheFile) {
    for (const std::string& line : AWKWARD) {
        const std::string source = "defmain\r\ncompile if 0\r\n  x = 1\r\n" + line;
        expect_same_run(source, "last line " + ::testing::PrintToString(line));
    }
}

// Random branches of filler and awkward lines, long enough that window ends
// fall on every kind of line, with either line end.
TEST(SkipLines, GeneratedBranchesAcrossWindowEnds) {
    std::mt19937 rng(17);
    for (int round = 0; round < 400; ++round) {
        std::vector<std::string> branch;
        const int lines = static_cast<int>(rng() % 900);
        for (int i = 0; i < lines; ++i) {
            if (rng() % 12 == 0)
                branch.push_back(AWKWARD[rng() % AWKWARD.size()]);
            else
                branch.push_back(FILLER[rng() % FILLER.size()]);
        }
        const std::string line_end = rng() % 3 == 0 ? "\n" : "\r\n";
        expect_same_run(source_of(framed(branch), line_end), "round " + std::to_string(round));
    }
}

}  // namespace
}  // namespace qtav
