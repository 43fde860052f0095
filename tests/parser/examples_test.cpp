// The example sources shipped in examples/ compile.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/compile_fixture.h"
#include "tests/support/temp_files.h"

namespace qtav::testing {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> example_files() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(QTAV_SOURCE_DIR) / "examples")) {
        if (entry.path().extension() != ".q") continue;
        files[entry.path().filename().string()] = file_text(entry.path().string());
    }
    return files;
}

TEST(Examples, AllCompile) {
    const auto files = example_files();
    ASSERT_TRUE(files.count("hello.q"));
    for (const char* main : {"commands.q", "keys.q", "tracing.q"}) {
        SCOPED_TRACE(main);
        const Compiled r = compile_files(files, {main, "a.qx"});
        EXPECT_EQ(r.exit, 0) << r.output;
        EXPECT_FALSE(r.module.empty());
    }
}

// hello.q: the command HELLO (8-byte entry, body saying 'Hello from Q'),
// then F1 at 399 in EDIT_KEYS executing 'hello'. Pool: HELLO 65470,
// 'Hello from Q' 65456, 'hello' 65449.
TEST(Examples, Hello) {
    const Compiled r = compile_files(example_files(), {"hello.q", "a.qx"});
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(EDIT_KEYS_HEADER),
              bytes("w:1 d:399 | d:0 w:65470 w:2 0 1 w:0 105 w:65456 121 36"
                    " | w:0x0220 d:-1 0 0 w:0 105 w:65449 128 36"));
    EXPECT_EQ(r.dword(COMMAND_BUCKETS + 4 * 56), FIRST_BODY);
}

// tracing.q, release and debug builds. Link entries: RC, ".", EDIT_KEYS,
// then common.q's IS_WORD_CHAR, TRIMMED, PADDED, so TRACE is entry 7. Its
// body (one parameter by value: mask 1) is empty in the release build; the
// debug build says 'trace:' joined with a blank to the parameter 9240. The
// texts pooled before it: IS_WORD_CHAR 65463, WORD_CHARS' 63 characters
// 65398, "0" 65395, TRIMMED 65386, 'B' 65383, ' ' 65380, PADDED 65372,
// TRACE 65365, so "trace: " lands at 65356.
TEST(Examples, TracingReleaseAndDebugBuilds) {
    const auto files = example_files();
    struct Build {
        std::vector<std::string> args;
        const char* message;
        std::string trace_body;
    };
    const Build builds[] = {
        {{"tracing.q", "a.qx"}, "  Msg:  Release build\r\n", "0 1 w:1 | 105 w:65491 113"},
        {{"/DDEBUG=1", "tracing.q", "a.qx"}, "  Msg:  Debug build: tracing\r\n",
         "0 1 w:1 | 105 w:65356 106 w:9240 26 121 | 105 w:65491 113"},
    };
    for (const Build& b : builds) {
        SCOPED_TRACE(b.args[0]);
        const Compiled r = compile_files(files, b.args);
        ASSERT_EQ(r.exit, 0) << r.output;
        EXPECT_NE(r.output.find(b.message), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Msg:"), r.output.rfind("Msg:")) << "one message only";
        ASSERT_EQ(r.link_kind(7), 9);
        const std::vector<uint8_t> want = bytes(b.trace_body);
        EXPECT_EQ(r.at(r.link_value(7), want.size()), want);
        EXPECT_EQ(r.has_text("trace: "), b.args.size() == 3);
    }
}

}  // namespace
}  // namespace qtav::testing
