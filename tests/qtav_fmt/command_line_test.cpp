// The program as users and editors run it.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/programs.h"
#include "tests/support/temp_files.h"

namespace {

using qtav::testing::file_text;
using qtav::testing::run_program;
using qtav::testing::TempDir;
using qtav::testing::write_file;

// The pair differs only in the three-space indent of the body line. FORMATTED must be a fixed
// point of the formatter, since the --check test expects status 0 for it.
const std::string UNFORMATTED = "defc x\nsayerror 'a'\n";
const std::string FORMATTED = "defc x\n   sayerror 'a'\n";

// Running in `cwd` lets the tests pass bare names such as a.q, so the expected output holds no
// temporary path.
qtav::testing::ProgramResult fmt(const std::vector<std::string>& args, const std::string& cwd) {
    std::vector<std::string> words = {QTAV_FMT_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    return run_program(words, cwd);
}

TEST(CommandLine, RewritesInPlaceKeepingModeAndLineEnds) {
    TempDir dir;
    const std::string f = dir.file("a.q");
    write_file(f, "defc x\r\nsayerror 'a'\r\n");
    // A mode that a newly created file would not normally get, so a rewrite that loses the old
    // mode shows up below.
    ASSERT_EQ(::chmod(f.c_str(), 0640), 0);
    auto r = fmt({"a.q"}, dir.path.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(file_text(f), "defc x\r\n   sayerror 'a'\r\n");
    struct stat st;
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // No temporary or backup file may stay beside the source.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.q"});
}

TEST(CommandLine, CheckListsWhatWouldChangeAndWritesNothing) {
    TempDir dir;
    write_file(dir.file("a.q"), UNFORMATTED);
    write_file(dir.file("b.q"), FORMATTED);
    auto r = fmt({"--check", "a.q", "b.q"}, dir.path.string());
    // One file that would change is enough for status 1; b.q is already formatted and is not
    // listed.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "a.q\n");
    EXPECT_EQ(file_text(dir.file("a.q")), UNFORMATTED);
    EXPECT_EQ(fmt({"--check", "b.q"}, dir.path.string()).status, 0);
}

TEST(CommandLine, DiffPrintsAUnifiedDiff) {
    TempDir dir;
    // Thirteen lines: three of code, eight blank, two of code. The blank run shrinks to one, which
    // leaves six, hence the hunk header -1,13 +1,6 and seven removed blank lines.
    write_file(dir.file("a.q"), "defc x\nsayerror 'a'\nsayerror 'b'\n\n\n\n\n\n\n\n\ndefc y\nsayerror 'c'\n");
    auto r = fmt({"--diff", "a.q"}, dir.path.string());
    // Unlike --check, --diff returns 0 even when there are differences.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "--- a/a.q\n+++ b/a.q\n"
              "@@ -1,13 +1,6 @@\n defc x\n-sayerror 'a'\n-sayerror 'b'\n+   sayerror 'a'\n+   sayerror 'b'\n \n"
              "-\n-\n-\n-\n-\n-\n-\n defc y\n-sayerror 'c'\n+   sayerror 'c'\n");
    EXPECT_EQ(file_text(dir.file("a.q")), "defc x\nsayerror 'a'\nsayerror 'b'\n\n\n\n\n\n\n\n\ndefc y\nsayerror 'c'\n");
}

TEST(CommandLine, StandardInputToStandardOutput) {
    TempDir dir;
    write_file(dir.file("a.q"), UNFORMATTED);
    // The shell is there for the redirection; the formatter itself gets no file argument.
    auto r = run_program({"/bin/sh", "-c", std::string(QTAV_FMT_BINARY) + " < a.q"}, dir.path.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, FORMATTED);
}

TEST(CommandLine, ASourceThatDoesNotCompileIsLeftAlone) {
    TempDir dir;
    write_file(dir.file("bad.q"), "defc x\nsayerror 'a\n");
    auto r = fmt({"bad.q"}, dir.path.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("String not terminated"), std::string::npos) << r.err;
    EXPECT_EQ(file_text(dir.file("bad.q")), "defc x\nsayerror 'a\n");
}

TEST(CommandLine, SettingsFromEditorConfigAndTheCommandLine) {
    TempDir dir;
    write_file(dir.file(".editorconfig"), "root = true\n[*.q]\nindent_style = tab\nqtav_keyword_case = upper\n");
    write_file(dir.file("a.q"), UNFORMATTED);
    // --diff leaves a.q unformatted, so the next run starts from the same text. There the options
    // override both .editorconfig settings: two spaces instead of a tab, lower case instead of
    // upper.
    auto r = fmt({"--diff", "a.q"}, dir.path.string());
    EXPECT_NE(r.out.find("+DEFC x\n+\tSAYERROR 'a'\n"), std::string::npos) << r.out << r.err;
    r = fmt({"--indent", "2", "--keyword-case", "lower", "a.q"}, dir.path.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(file_text(dir.file("a.q")), "defc x\n  sayerror 'a'\n");
}

// A part that compiles only inside its main file is proven through it.
TEST(CommandLine, AnIncludedFileIsProvenThroughItsMainFile) {
    TempDir dir;
    write_file(dir.file("main.q"), "defc x\n   include 'part.q'\n");
    write_file(dir.file("part.q"), "a = 1\nsayerror   a\n");
    write_file(dir.file("other.q"), "a = 1\n");
    // Alone, part.q has statements outside any definition and fails; through main.q they become
    // the body of x.
    EXPECT_EQ(fmt({"part.q"}, dir.path.string()).status, 1);
    auto r = fmt({"--main", "main.q", "part.q"}, dir.path.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(file_text(dir.file("part.q")), "a = 1\nsayerror a\n");
    // main.q compiles but never includes other.q, so its success proves nothing about that file
    // and the run is refused.
    r = fmt({"--main", "main.q", "other.q"}, dir.path.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("compiles without reading"), std::string::npos) << r.err;
}

TEST(CommandLine, BadWordsAreUsageErrors) {
    TempDir dir;
    // Status 2 is for bad command-line words, status 1 for a file that fails.
    EXPECT_EQ(fmt({"--bogus"}, dir.path.string()).status, 2);
    EXPECT_EQ(fmt({"--indent", "0"}, dir.path.string()).status, 2);
    auto r = fmt({"missing.q"}, dir.path.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("missing.q: cannot be read"), std::string::npos) << r.err;
}

}  // namespace
