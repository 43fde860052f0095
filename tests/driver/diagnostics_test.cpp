// Message texts, numbers as text, the excerpt, and the end of a run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "translator/diagnostics/message_writer.h"
#include "translator/driver/compile_run.h"

namespace qtav {
namespace {

// A run whose message output is a pipe that the test reads back.
class Messages : public ::testing::Test {
protected:
    // Declared before `run`, because members are initialised in declaration order and the
    // reference binds to `*owned`.
    std::unique_ptr<CompileRun> owned = std::make_unique<CompileRun>();
    CompileRun& run = *owned;
    // If pipe() fails, the -1 values stay, and the close calls in TearDown, which runs even then,
    // just return an error.
    int fds[2] = {-1, -1};
    std::string text;  // an in-memory source the excerpt reads

    void SetUp() override {
        ASSERT_EQ(pipe(fds), 0);
        // The write end stays open in this same process, so a blocking read on the drained pipe
        // would wait forever; non-blocking, it returns -1 and ends the loop in written().
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        run.driver.message_handle = fds[1];
    }
    void TearDown() override {
        close(fds[0]);
        close(fds[1]);
    }
    // Drains the pipe, so each call returns only what was written since the previous one. Several
    // checks in one test therefore don't see each other's output.
    std::string written() {
        std::string out;
        char buf[4096];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
        return out;
    }
    // Takes a plain number so that tests can also ask for slots without a text, such as 17 or
    // 5000.
    std::string message(int n) {
        write_message(run, static_cast<Msg>(n));
        return written();
    }
    // The lexer stands at `cursor` bytes into `line_index`'s line of `source`.
    void position(const std::string& source, size_t line_start, size_t cursor, uint16_t line) {
        // Kept in the member because the run holds raw pointers into it; the next call replaces
        // the text and those pointers with it.
        text = source;
        // The added NUL lies inside the range, as `memory_end` points just past it.
        text += '\0';
        run.source.memory_start = text.data();
        run.source.memory_end = text.data() + text.size();
        run.source.current.line_start = text.data() + line_start;
        run.source.current.cursor = text.data() + cursor;
        run.source.current.line = line;
        std::snprintf(run.source.current.file_name, FILE_NAME_SIZE, "my.q");
    }
};

TEST_F(Messages, FixedTexts) {
    EXPECT_EQ(message(7), "The 'Q' Language Translator for OS/2.  Version ");
    EXPECT_EQ(message(9), "\r\n(C) Copyright The QTAV Authors 2026. All rights reserved.\r\n");
    EXPECT_EQ(message(11), " compiling ...\r\n");
    EXPECT_EQ(message(13),
              "\r\n\nQTAV [/V] InputFile[.Q] [OutputFile[.QX]] [/e ErrorFile]\r\n"
              "translates an Q source file into a form executable by TAV\r\n\n"
              "Verbose option /V reports all filenames included\r\n\n"
              "Typical usage:   QTAV TAV   translates TAV.Q into TAV.QX");
    EXPECT_EQ(message(261), ".QX file greater than 64k file size limit. ");
    EXPECT_EQ(message(232), "Invalid option");
    EXPECT_EQ(message(269), "/D option too long");
}

TEST_F(Messages, TextsOfPlaces) {
    std::snprintf(run.source.current.file_name, FILE_NAME_SIZE, "dir/in.q");
    // Messages 200 and 206 end with the current source file's name, 212 and 218 with this one.
    run.driver.output_name = "out.qx";
    EXPECT_EQ(message(200), "Unable to read input file: dir/in.q");
    EXPECT_EQ(message(206), "Unable to open input file: dir/in.q");
    EXPECT_EQ(message(212), "Unable to create output file: out.qx");
    EXPECT_EQ(message(218), "Unable to write output file: out.qx");
}

TEST_F(Messages, LocationBlockOfMessage0) {
    std::snprintf(run.source.current.file_name, FILE_NAME_SIZE, "my.q");
    run.driver.error_line = 12;
    run.driver.error_col = 9;
    EXPECT_EQ(message(0), "\r\nfilename=my.q \r\nline= 12 \r\ncol= 9");
    // 40000 - 65536 = -25536.
    run.driver.error_line = 40000;  // written as a signed 16-bit number
    EXPECT_EQ(message(0), "\r\nfilename=my.q \r\nline= -25536 \r\ncol= 9");
    // Its own text comes first, then message 0's block, filled from the line and column still set
    // above.
    EXPECT_EQ(message(239), "Comment not terminated\r\nfilename=my.q \r\nline= -25536 \r\ncol= 9");
}

TEST_F(Messages, NumberInTableAndExcerpt) {
    // Seven bytes of the line are read, so the column is 7 and the caret follows six blanks, under
    // the last digit of `v1040`.
    position("  v1040 = 1\r\n", 0, 7, 1041);
    EXPECT_EQ(
        message(244),
        "More than 1039 local variables\r\n  v1040 = 1\r\n      ^\r\nfilename=my.q \r\nline= 1041 \r\ncol= 7");
}

TEST_F(Messages, UnusedSlotsWriteNothing) {
    EXPECT_EQ(message(17), "");
    EXPECT_EQ(message(1), "");  // inside message 0's slots
    EXPECT_EQ(message(5000), "");
}

TEST_F(Messages, CompileErrorWritesLineEndAndThrowsNumber) {
    try {
        compile_error(run, Msg::ExtraneousParameters);
        // Reached only if compile_error returns instead of throwing.
        FAIL();
    } catch (const CompileError& e) {
        EXPECT_EQ(e.number, 235);
    }
    EXPECT_EQ(written(), "Extraneous parameters\r\n");
    EXPECT_EQ(run.driver.exit_code, 235);
}

// The second argument is a minimum width filled with blanks on the left: 42 in 5 gives three
// blanks first, while 123456 in 3 is written whole. Width 20 is still honoured, but width 21
// writes nothing, so the expected text has a single "1" before the last number.
TEST_F(Messages, WriteNumberFields) {
    write_number(run, fds[1], 42, 5);
    write_number(run, fds[1], -7, 6);
    write_number(run, fds[1], 123456, 3);
    write_number(run, fds[1], 1, 20);
    write_number(run, fds[1], 1, 21);
    // Written as a subtraction so that the smallest 32-bit value is formed in int arithmetic.
    write_number(run, fds[1], -2147483647 - 1, 0);
    EXPECT_EQ(written(), "   42    -7123456" + std::string(19, ' ') + "1-2147483648");
}

TEST_F(Messages, WriteBytesReportsFailure) {
    EXPECT_EQ(write_bytes(run, fds[1], "abc", 3), 3);
    // A failed write is reported by the return value, not thrown, and leaves the pipe's contents
    // as they were.
    EXPECT_EQ(write_bytes(run, -1, "abc", 3), -1);
    EXPECT_EQ(written(), "abc");
}

struct ExcerptCase {
    const char* name;
    std::string source;
    // Byte offsets from the start of `source`; unless the excerpt backs up, the column shown is
    // `cursor - line_start`.
    size_t line_start, cursor;
    uint16_t line;
    int token;
    bool main_opened;
    std::string expected;
    // Found by GoogleTest through the argument's type, so a failure shows the case's name instead
    // of the raw bytes of the struct.
    friend void PrintTo(const ExcerptCase& c, std::ostream* os) { *os << c.name; }
};

class Excerpt : public Messages, public ::testing::WithParamInterface<ExcerptCase> {};

TEST_P(Excerpt, Shows) {
    const ExcerptCase& c = GetParam();
    position(c.source, c.line_start, c.cursor, c.line);
    run.lex.token.code = static_cast<uint16_t>(c.token);
    run.source.main_opened = c.main_opened;
    write_excerpt(run);
    EXPECT_EQ(written(), c.expected);
}

const std::string long_line = "x" + std::string(299, '-');

// Most sources open with a newline, so their first line starts at offset 1: cursor 7 gives column
// 6, with five blanks before the caret. Tabs are copied into the caret line to keep it aligned. A
// statement end at column 0 moves to the end of the previous line, from cursor 6 to 4 with CRLF or
// 5 to 4 with LF, and the line number drops from 3 to 2 only once the main file is open. Column 0
// with nothing before it leaves the caret line empty; column 256 replaces the whole excerpt with
// "?".
INSTANTIATE_TEST_SUITE_P(
    Table, Excerpt,
    ::testing::Values(
        ExcerptCase{"caret_under_last_byte_read", "\nab = )\r\n", 1, 7, 1, TK_RIGHT_PAREN, true,
                    "\r\nab = )\r\n     ^\r\nfilename=my.q \r\nline= 1 \r\ncol= 6"},
        ExcerptCase{"tabs_in_caret_line", "\n\ta\tb\r\n", 1, 5, 3, TK_IDENTIFIER, true,
                    "\r\n\ta\tb\r\n\t \t^\r\nfilename=my.q \r\nline= 3 \r\ncol= 4"},
        ExcerptCase{"statement_end_at_line_start_backs_up", "\nx =\r\ny\r\n", 6, 6, 3, TK_END_OF_STATEMENT, true,
                    "\r\nx =\r\n  ^\r\nfilename=my.q \r\nline= 2 \r\ncol= 3"},
        ExcerptCase{"lf_only_backs_up_the_same", "\nx =\ny\n", 5, 5, 3, TK_END_OF_STATEMENT, true,
                    "\r\nx =\r\n  ^\r\nfilename=my.q \r\nline= 2 \r\ncol= 3"},
        ExcerptCase{"no_statement_back_up_before_main_file", "\nx =\r\ny\r\n", 6, 6, 3, TK_END_OF_STATEMENT, false,
                    "\r\nx =\r\n  ^\r\nfilename=my.q \r\nline= 3 \r\ncol= 3"},
        ExcerptCase{"carriage_return_line_keeps_number", "\nab\r\n\r\n", 5, 6, 4, TK_IDENTIFIER, true,
                    "\r\nab\r\n ^\r\nfilename=my.q \r\nline= 4 \r\ncol= 2"},
        ExcerptCase{"ctrl_z_line_backs_up_three", "\nabc\r\n\x1a", 6, 6, 3, TK_END_OF_FILE, true,
                    "\r\nabc\r\n ^\r\nfilename=my.q \r\nline= 3 \r\ncol= 2"},
        ExcerptCase{"column_zero_at_text_start", "x", 0, 0, 1, TK_IDENTIFIER, false,
                    "\r\nx\r\n\r\nfilename=my.q \r\nline= 1 \r\ncol= 0"},
        ExcerptCase{"line_cut_to_256", "\n" + long_line + "\r\n", 1, 2, 1, TK_IDENTIFIER, true,
                    "\r\n" + long_line.substr(0, 256) + "\r\n^\r\nfilename=my.q \r\nline= 1 \r\ncol= 1"},
        ExcerptCase{"column_256_is_question_mark", "\n" + long_line + "\r\n", 1, 257, 1, TK_MINUS, true, "?"}),
    [](const auto& info) { return std::string(info.param.name); });

// The last dot of the whole string counts, even one in a directory part: `dir.x\foo` is cut after
// `dir`. Earlier dots stay, as in `a.b.qx`.
TEST(OutputName, UpToLastDotThenQx) {
    EXPECT_EQ(default_output_name("foo.q"), "foo.qx");
    EXPECT_EQ(default_output_name("foo.bar"), "foo.qx");
    EXPECT_EQ(default_output_name("dir.x\\foo"), "dir.qx");
    EXPECT_EQ(default_output_name("a.b.c"), "a.b.qx");
}

}  // namespace
}  // namespace qtav
