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
    for (const char* main : {"commands.q", "keys.q"}) {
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

}  // namespace
}  // namespace qtav::testing
