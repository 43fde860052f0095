// The source window, the include stack and the path search.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/source/source_fixture.h"
#include "translator/parser/source_directives.h"
#include "translator/source/lexer.h"
#include "translator/source/source_input.h"

namespace qtav::testing {
namespace {

using Tokens = std::vector<Lexed>;

// n bytes of comment lines ("--" ... LF, 100 bytes each but the last).
std::string comment_lines(size_t n) {
    std::string s;
    while (s.size() + 100 <= n) s += "--" + std::string(97, 'c') + "\n";
    if (s.size() < n) s += "--" + std::string(n - s.size() - 3, 'c') + "\n";
    return s;
}

// A variable the run reads (a search list), set for the rest of the test.
struct EnvVar {
    EnvVar(CompileRun& run, const char* name, const std::string& value) {
        run.embedding.variables.emplace_back(name, value);
    }
};

TEST_F(SourceFixture, FirstWindowOfEmptyFileHoldsBlankAndNewline) {
    start_text_file("");
    EXPECT_EQ(next_token(run), TK_END_OF_STATEMENT);
    EXPECT_EQ(std::string(window.data(), 4), std::string(" \n\0", 3).insert(0, "\n"));
    EXPECT_EQ(run.source.current.window_offset, -1);
    EXPECT_TRUE(run.source.file_complete);
    EXPECT_EQ(next_token(run), TK_END_OF_STATEMENT);
    EXPECT_EQ(next_token(run), TK_END_OF_FILE);
}

TEST_F(SourceFixture, LineAcrossWindowBoundary) {
    // The name starts at file offset 10230: window byte 10231, so the first
    // window ends inside it; the rest comes with the second window.
    std::string source = comment_lines(10230) + "abcdefghijklmnop = 1\nlast\n";
    std::vector<std::pair<std::string, int>> names;
    start_text_file(source);
    for (int code = next_token(run); code != TK_END_OF_FILE; code = next_token(run))
        if (code == TK_IDENTIFIER) names.push_back({std::string(run.lex.token.view()), run.source.current.line});
    EXPECT_EQ(names, (std::vector<std::pair<std::string, int>>{{"ABCDEFGHIJKLMNOP", 104}, {"LAST", 105}}));
}

TEST_F(SourceFixture, LongLineInsideWindowAndAcrossItsEnd) {
    const std::string line300 = "'" + std::string(298, 's') + "'";
    EXPECT_EQ(lex("x\n" + line300 + "\ny\n"), (Tokens{id("X"), op(TK_END_OF_STATEMENT), str(std::string(298, 's')),
                                                      op(TK_END_OF_STATEMENT), id("Y")}));
    // 256 bytes behind the last newline of a full window are allowed, 257 not.
    std::string at256 = comment_lines(10239 - 256) + "--" + std::string(300, 'y') + "\nz\n";
    EXPECT_EQ(lex(at256).back(), id("Z"));
    std::string at257 = comment_lines(10239 - 257) + "--" + std::string(300, 'y') + "\nz\n";
    EXPECT_EQ(lex_error(at257), 18);
}

TEST_F(SourceFixture, OneByteOfRoomCompletesFileOnNextRefill) {
    // 10238 bytes: the first read leaves exactly one byte, no newline is
    // added, and the next refill finds the end.
    std::string source = comment_lines(10236) + "zz";
    ASSERT_EQ(source.size(), 10238u);
    EXPECT_EQ(lex(source).back(), id("ZZ"));
}

TEST_F(SourceFixture, CtrlZAsLastByteOfARead) {
    EXPECT_EQ(lex("a\x1a"), (Tokens{id("A")}));
    std::string full = comment_lines(10238) + "\x1a" + "b\n";
    EXPECT_EQ(lex(full), (Tokens{id("B")}));
}

TEST_F(SourceFixture, NulInEarlierWindowIsLineEnd) {
    std::string source = std::string("a\0b\n", 4) + comment_lines(12000) + "c\n";
    Tokens t = lex(source);
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0], id("A"));
    EXPECT_EQ(t[2], id("B"));
    EXPECT_EQ(t.back(), id("C"));
}

TEST_F(SourceFixture, RunOfNulsLongerThanWindowThenLastLine) {
    // Each NUL moves the window by one byte; the end of the file is then met
    // with a read of one byte, which must end the file, not add blanks.
    Tokens t = lex("a\n" + std::string(12000, '\0') + "b c");
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t.front(), id("A"));
    EXPECT_EQ(Tokens(t.end() - 2, t.end()), (Tokens{id("B"), id("C")}));
}

TEST_F(SourceFixture, OpenFailsForMissingFile) {
    start("nosuch.q");
    EXPECT_EQ(error_of([&] { next_token(run); }), 206);
    EXPECT_NE(messages().find("Unable to open input file: "), std::string::npos);
}

TEST_F(SourceFixture, VerboseAnnouncesFile) {
    run.driver.verbose = true;
    start_text_file("x\n");
    all_tokens();
    EXPECT_EQ(messages(), "compiling " + (dir / "a.q").string() + "\r\n");
}

TEST_F(SourceFixture, FindSourceAlongPathVariableDpathAndCase) {
    write_file("p1/b.q", "");
    write_file("d1/c.q", "");
    write_file("Mixed/Case.Q", "");
    char found[FILE_NAME_SIZE];
    EnvVar tav(run, "TAVPATH", (dir / "none").string() + ";" + (dir / "p1").string());
    EnvVar dpath(run, "DPATH", (dir / "d1/").string() + ":" + dir.string());
    ASSERT_TRUE(find_source(run, found, "b.q"));
    EXPECT_EQ(std::string(found), (dir / "p1").string() + "\\b.q");
    ASSERT_TRUE(find_source(run, found, "c.q"));
    EXPECT_EQ(std::string(found), (dir / "d1/c.q").string());
    ASSERT_TRUE(find_source(run, found, "mixed\\case.q"));
    EXPECT_EQ(std::string(found), "Mixed\\Case.Q") << "letters as the directory spells them, separator as written";
    std::string inside = (dir / "MIXED/case.q").string();
    ASSERT_TRUE(find_source(run, found, inside.c_str()));
    EXPECT_EQ(std::string(found), (dir / "Mixed/Case.Q").string());
    EXPECT_FALSE(find_source(run, found, "sub\\b.q"));
}

TEST_F(SourceFixture, FindSourceUsesPathOptionName) {
    write_file("inc/b.q", "");
    char found[FILE_NAME_SIZE];
    EnvVar mine(run, "MYINCLUDES", (dir / "inc/").string());
    EXPECT_FALSE(find_source(run, found, "b.q"));
    run.driver.path_variable = "MYINCLUDES";
    EXPECT_TRUE(find_source(run, found, "b.q"));
}

TEST_F(SourceFixture, SearchResultsThatDoNotFitAreNotFound) {
    std::string deep = std::string(200, 'd') + "/" + std::string(62, 'e');
    write_file(deep + "/b.q", "");
    char found[FILE_NAME_SIZE];
    EnvVar tav(run, "TAVPATH", (dir / deep).string() + "/");
    EXPECT_FALSE(find_source(run, found, "b.q")) << "joined name longer than 263";
    std::string long_name(300, 'n');
    EXPECT_FALSE(find_source(run, found, long_name.c_str()));
}

TEST_F(SourceFixture, PathPieceOver260CharactersIsSplit) {
    // 262 characters: split after the 260th, so "zz" is a piece of its own.
    const std::string piece = std::string(130, 'x') + "/" + std::string(129, 'y') + "zz";
    write_file(piece + "/b.q", "");
    write_file("zz/b.q", "");
    char found[FILE_NAME_SIZE];
    EnvVar tav(run, "TAVPATH", piece);
    ASSERT_TRUE(find_source(run, found, "b.q"));
    EXPECT_EQ(std::string(found), "zz\\b.q");
}

// Includes need the expression parser for their name: a whole source.
class IncludeTest : public SourceFixture {
protected:
    int compile_main(const std::string& source) {
        write_file("a.q", source);
        start("a.q");
        return error_of([&] {
            next_token(run);
            while (run.lex.token.code != TK_END_OF_FILE) {
                if (run.lex.token.code == TK_INCLUDE || run.lex.token.code == TK_TRYINCLUDE) {
                    include_directive(run, run.lex.token.code == TK_INCLUDE);
                    continue;
                }
                if (run.lex.token.code == TK_IDENTIFIER) names.push_back(std::string(run.lex.token.view()));
                next_token(run);
            }
        });
    }
    std::vector<std::string> names;
};

TEST_F(IncludeTest, FiveLevelsThenTheSixthIs124) {
    for (int i = 1; i <= 6; ++i)
        write_file("i" + std::to_string(i) + ".q", "n" + std::to_string(i) + "\ninclude 'i" +
                                                       std::to_string(i + 1) + ".q'\nm" + std::to_string(i) + "\n");
    write_file("i6.q", "deepest\n");
    EXPECT_EQ(compile_main("include 'i1.q'\nafter\n"), 124);
    names.clear();
    write_file("i5.q", "n5\nm5\n");
    EXPECT_EQ(compile_main("include 'i1.q'\nafter\n"), 0);
    EXPECT_EQ(names,
              (std::vector<std::string>{"N1", "N2", "N3", "N4", "N5", "M5", "M4", "M3", "M2", "M1", "AFTER"}));
    EXPECT_EQ(run.source.include_depth, 0);
}

TEST_F(IncludeTest, IncludingWindowIsReadAgain) {
    // The directive lies in the includer's second window; after the
    // included file its window is read again from its offset.
    write_file("b.q", comment_lines(15000) + "inner\n");
    EXPECT_EQ(
        compile_main(comment_lines(12000) + "before; include '" + (dir / "b.q").string() + "'; after\nlast\n"), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"BEFORE", "INNER", "AFTER", "LAST"}));
}

TEST_F(IncludeTest, TryincludeOfMissingFileLeavesNoTrace) {
    EXPECT_EQ(compile_main("a\ntryinclude 'nosuch.q'\nb\n"), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(compile_main("include 'nosuch.q'\n"), 206);
}

TEST_F(IncludeTest, DirectiveNeedsEndOfStatement) {
    write_file("b.q", "");
    EXPECT_EQ(compile_main("include 'b.q' )\n"), 108);
}

TEST_F(IncludeTest, FoundInProgramDirectoryLast) {
    write_file("bin/lib.q", "from_bin\n");
    EXPECT_EQ(compile_main("include 'lib.q'\n"), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"FROM_BIN"}));
    EXPECT_STREQ(run.source.current.file_name, (dir / "a.q").c_str());
}

TEST_F(IncludeTest, CtrlZEndsIncludedFileOnly) {
    write_file("b.q", "inner\n\x1aignored\n");
    EXPECT_EQ(compile_main("include '" + (dir / "b.q").string() + "'\nouter\n"), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"INNER", "OUTER"}));
}

TEST_F(SourceFixture, LineRecordPoolsFileNameOnce) {
    start_text_file("x\n");
    next_token(run);
    next_token(run);
    emit_line_record(run);
    run.source.current.last_line_recorded = run.source.current.line;
    emit_line_record(run);
    const uint16_t offset = run.source.current.file_name_offset;
    // source_line: the two-byte code 256 high byte first, the name's pool
    // offset and the line, both times with the same offset.
    const std::vector<uint8_t> one = {1, 0, uint8_t(offset), uint8_t(offset >> 8), 1, 0};
    ASSERT_EQ(run.code.code_length, 12);
    EXPECT_EQ(std::vector<uint8_t>(code.begin(), code.begin() + 6), one);
    EXPECT_EQ(std::vector<uint8_t>(code.begin() + 6, code.begin() + 12), one);
}

// Random bytes, biased towards the characters the lexer treats specially,
// must end in a token stream or a numbered message: never a crash or hang.
TEST_F(SourceFixture, MalformedInputEndsCleanly) {
    static const char chars[] = "\0\n\r\t\x1a '\"\\$#/*-;.0xXeE1L?_=<>|!a";
    const std::string alphabet(chars, sizeof chars - 1);
    std::mt19937 random(20261220);
    for (int round = 0; round < 1500; ++round) {
        size_t size = random() % (round % 50 == 0 ? 30000 : 300);
        std::string source(size, ' ');
        for (char& c : source)
            c = random() % 4 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        run.lex.skipping = round % 3 == 0;
        run.lex.defc_name_mode = round % 5 == 0;
        start_text_file(source);
        error_of([&] { all_tokens(200000); });
    }
    SUCCEED();
}

// The driver lets the window slide through a larger block over a run of
// NULs; that must read exactly as the moving window does: the same tokens,
// and the same error with the same excerpt and place where a long line
// meets the end of a window placed by the NULs.
class SlidingWindow : public SourceFixture {
protected:
    std::vector<char> block = std::vector<char>(WINDOW_SIZE + WINDOW_SLIDE_ROOM);

    struct Outcome {
        std::vector<Lexed> tokens;
        int error = 0;
        std::string messages;
    };

    Outcome read_all(bool sliding) {
        run.source.window = sliding ? block.data() : window.data();
        run.source.window_base = sliding ? block.data() : nullptr;
        run.source.window_room = sliding ? block.size() : 0;
        ::ftruncate(run.driver.message_handle, 0);
        ::lseek(run.driver.message_handle, 0, SEEK_SET);
        Outcome o;
        o.error = error_of([&] {
            start("a.q");
            // INCLUDE is followed, as the definition loop follows it.
            for (int code = next_token(run); code != TK_END_OF_FILE;) {
                if (code == TK_INCLUDE) {
                    include_directive(run, true);
                    code = run.lex.token.code;
                    continue;
                }
                std::string text;
                if (code == TK_IDENTIFIER || code == TK_STRING)
                    text.assign(run.lex.token.text, run.lex.token.length);
                o.tokens.push_back({code, text});
                code = next_token(run);
            }
        });
        o.messages = messages();
        return o;
    }

    void expect_same_reading(const std::string& source) {
        write_file("a.q", source);
        Outcome moving = read_all(false);
        Outcome sliding = read_all(true);
        EXPECT_EQ(sliding.error, moving.error);
        EXPECT_EQ(sliding.messages, moving.messages);
        EXPECT_EQ(sliding.tokens, moving.tokens);
    }
};

TEST_F(SlidingWindow, RunLongerThanTheBlockReadsAsMoving) {
    expect_same_reading("a\n" + std::string(WINDOW_SLIDE_ROOM + 5000, '\0') + "b c\n");
}

TEST_F(SlidingWindow, LongLineAtTheEndOfAWindowPlacedByNuls) {
    // The window after the last NUL ends 10239 bytes behind it; a 400-byte
    // line that starts 300 bytes before that end lies across it.
    std::string text = std::string(3000, '\0') + "b\n";
    text += "--" + std::string(WINDOW_SIZE - 1 - 2 - 300 - 3, 'y') + "\n";
    text += "--" + std::string(400, 'z') + "\n";
    expect_same_reading(text);
    EXPECT_EQ(read_all(true).error, 18);
}

TEST_F(SlidingWindow, IncludedFileWithNulsReturnsToTheIncludingWindow) {
    write_file("b.q", std::string(20000, '\0') + "y\n");
    expect_same_reading("w\ninclude 'b.q'\nx " + std::string(5000, ' ') + "z\n");
    Tokens t = read_all(true).tokens;
    Tokens words;
    for (const Lexed& l : t)
        if (l.code == TK_IDENTIFIER) words.push_back(l);
    EXPECT_EQ(words, (Tokens{id("W"), id("Y"), id("X"), id("Z")}));
}
}  // namespace
}  // namespace qtav::testing
