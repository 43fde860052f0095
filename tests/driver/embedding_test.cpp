// A run embedded in another program: sources held in memory, a check that
// writes no file, the output handed over, and the message text on its own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_files.h"
#include "translator/driver/compile_run.h"
#include "translator/driver/diagnostics.h"

namespace qtav {
namespace {

class Embedded : public ::testing::Test {
protected:
    testing::TempDir dir;
    std::string previous;
    std::unique_ptr<CompileRun> owned = std::make_unique<CompileRun>();
    CompileRun& run = *owned;
    std::map<std::string, std::string> held;  // name -> text
    std::vector<std::pair<int, std::string>> writes;

    void SetUp() override {
        char cwd[4096];
        previous = getcwd(cwd, sizeof cwd) ? cwd : "/";
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
        run.embedding.in_memory = true;
        run.driver.message_handle = EMBEDDED_MESSAGE_HANDLE;
        run.embedding.source_text = [this](std::string_view name) -> std::optional<std::string_view> {
            auto it = held.find(std::string(name));
            if (it == held.end()) return std::nullopt;
            return std::string_view(it->second);
        };
        run.embedding.output = [this](int handle, std::string_view bytes) { writes.emplace_back(handle, bytes); };
    }
    void TearDown() override { ASSERT_EQ(chdir(previous.c_str()), 0); }

    // The exit status, 0 or the message number.
    int compile(const char* name) {
        const char* argv[] = {"qtav", "--", name};
        try {
            return compile_run(run, 3, argv);
        } catch (const CompileError& e) {
            return e.number;
        }
    }
    // Joins the pieces for one handle in the order they arrived. Nothing is removed, so repeated
    // calls return the same text.
    std::string written(int handle) const {
        std::string all;
        for (const auto& [h, bytes] : writes)
            if (h == handle) all += bytes;
        return all;
    }
};

TEST_F(Embedded, HeldTextIsReadInsteadOfTheFileAndNothingIsWritten) {
    testing::write_file(dir.file("a.q"), "defmain\r\n  x = )\r\n");
    held["a.q"] = "defmain\r\n  x = 1\r\n";
    // Neither an error file nor a dependency file, whatever asks for them.
    run.embedding.variables.emplace_back("QTAV_DEPFILE", "a.d");
    const char* argv[] = {"qtav", "/E", "err.txt", "--", "a.q"};
    int status = -1;
    try {
        status = compile_run(run, 5, argv);
    } catch (const CompileError& e) {
        status = e.number;
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.q"});  // no a.qx, a.d or err.txt
    EXPECT_EQ(written(STDOUT_HANDLE), "");
    // The messages went to the /E file, whose bytes are kept.
    EXPECT_EQ(written(EMBEDDED_MESSAGE_HANDLE), "");
    EXPECT_NE(written(EMBEDDED_ERROR_FILE_HANDLE).find(" compiling ...\r\n"), std::string::npos);
}

TEST_F(Embedded, HeldIncludeAndItsErrorPlace) {
    held["a.q"] = "compiler_msg first\ninclude 'b.q'\n";
    // This version on disk is correct, so error 55 can come only from the held text.
    testing::write_file(dir.file("b.q"), "defmain\r\n  y = 1\r\n");
    held["b.q"] = "defmain\r\n  y = (\r\n";  // the editor's unsaved text
    EXPECT_EQ(compile("a.q"), 55);
    // `message_text` gives the bare text, without excerpt or location. An embedding program takes
    // the place from the run's fields, which still hold their values after the exception.
    EXPECT_EQ(message_text(run, Msg::InvalidExpression), "Invalid expression");
    EXPECT_TRUE(message_has_location(Msg::InvalidExpression));
    EXPECT_STREQ(run.source.current.file_name, "b.q");
    EXPECT_EQ(run.driver.error_line, 2);
    // The open parenthesis is the seventh byte of "  y = (".
    EXPECT_EQ(run.driver.error_col, 7);
    // The include stack is not unwound by the error: entry 0 still names the including file, while
    // `current` describes b.q.
    EXPECT_EQ(run.source.include_depth, 1);
    EXPECT_STREQ(run.source.include_stack[0].file_name, "a.q");
    // COMPILER_MSG lines keep their own channel, standard output.
    EXPECT_EQ(written(STDOUT_HANDLE), "  Msg:  first\r\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"b.q"});
}

TEST_F(Embedded, MessageWithoutPlaceNamesTheMissingFile) {
    // The name is neither held nor present in the folder, so opening it fails with 206.
    held["a.q"] = "include 'nosuch.q'\r\n";
    EXPECT_EQ(compile("a.q"), 206);
    EXPECT_EQ(message_text(run, Msg::InputNotOpened), "Unable to open input file: nosuch.q");
    EXPECT_FALSE(message_has_location(Msg::InputNotOpened));
    EXPECT_TRUE(message_has_location(Msg::CommentNotTerminated));  // location block without excerpt
    // Asking for a text does not need that error to have occurred in the run.
    EXPECT_EQ(message_text(run, Msg::TooManyLocals), "More than 1039 local variables");
}

}  // namespace
}  // namespace qtav
