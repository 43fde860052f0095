// The qxdump program's command line and its output failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/programs.h"
#include "tests/support/temp_files.h"

namespace qtav {
namespace {

using testing::ProgramResult;
using testing::run_program;

const std::string kUsage = "usage: qxdump FILE.qx\n";

struct QxdumpCommandLine : ::testing::Test {
    testing::TempDir dir;
    std::string module = dir.file("m.qx");
    void SetUp() override {
        if (!std::filesystem::exists(QTAV_BINARY)) GTEST_SKIP() << "the translator " << QTAV_BINARY << " is not built";
        testing::write_file(dir.file("m.q"), "defc hi = sayerror 'Hi'\r\n");
        ASSERT_EQ(run_program({QTAV_BINARY, "--", dir.file("m.q"), module}).status, 0);
    }
};

// --help and --version answer on standard output and do nothing else, even
// with a module named beside them.
TEST_F(QxdumpCommandLine, HelpAndVersionAnswerOnStandardOutput) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        ProgramResult r = run_program({QXDUMP_BINARY, module, option});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.find("commands"), std::string::npos) << "the module was listed:\n" << r.out;
    }
    EXPECT_EQ(run_program({QXDUMP_BINARY, "--help"}).out.rfind(kUsage, 0), 0u);
    // The translator's version, the one its banner shows.
    ProgramResult banner = run_program({QTAV_BINARY}, dir.path.string());
    ProgramResult version = run_program({QXDUMP_BINARY, "--version"});
    ASSERT_EQ(version.out.rfind("qxdump (qtav) ", 0), 0u) << version.out;
    std::string number = version.out.substr(14, version.out.size() - 15);
    EXPECT_FALSE(number.empty());
    EXPECT_NE(banner.out.find(number), std::string::npos) << banner.out;
}

TEST_F(QxdumpCommandLine, WrongCommandLineExits2WithTheUsage) {
    const struct {
        std::vector<std::string> words;
        int status;
        std::string err;
    } cases[] = {
        {{}, 2, kUsage},
        {{module, module}, 2, "qxdump: more than one module named\n" + kUsage},
        {{"--frobnicate", module}, 2, "qxdump: unknown option --frobnicate\n" + kUsage},
        // After "--" a word is a file name: there is no file "--help".
        {{"--", "--help"}, 1, "qxdump: --help: cannot open: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {QXDUMP_BINARY};
        args.insert(args.end(), c.words.begin(), c.words.end());
        ProgramResult r = run_program(args, dir.path.string());
        SCOPED_TRACE(args.size() > 1 ? args[1] : "(no words)");
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
    // "--" ends the options: a module whose name begins with "--" is listed.
    std::filesystem::copy_file(module, dir.file("--m.qx"));
    ProgramResult r = run_program({QXDUMP_BINARY, "--", "--m.qx"}, dir.path.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"HI\""), std::string::npos);
}

// -o never destroys the module it reads (under any of its names), and a
// name it cannot write says why; the module stays as it was.
TEST_F(QxdumpCommandLine, SourceOutputThatCannotBeWrittenSaysWhy) {
    std::filesystem::create_hard_link(module, dir.file("hard.qx"));
    std::filesystem::create_symlink(module, dir.file("soft.qx"));
    std::filesystem::create_directory(dir.file("sub"));
    const std::string module_bytes = testing::file_text(module);
    const struct {
        std::string output;
        int status;
        std::string err;
    } cases[] = {
        {"m.qx", 1, "qxdump: m.qx: cannot write the source: it is the module being read\n"},
        {"hard.qx", 1, "qxdump: hard.qx: cannot write the source: it is the module being read\n"},
        {"soft.qx", 1, "qxdump: soft.qx: cannot write the source: it is the module being read\n"},
        {"nodir/x.q", 1, "qxdump: nodir/x.q: cannot write the source: No such file or directory\n"},
        {"sub", 1, "qxdump: sub: cannot write the source: it is neither a regular file nor a device\n"},
        {"/dev/full", 1, "qxdump: /dev/full: cannot write the source: No space left on device\n"},
        {"", 2, "qxdump: -o wants a file name, not an empty word\n" + kUsage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        ProgramResult r = run_program({QXDUMP_BINARY, "--source", "m.qx", "-o", c.output}, dir.path.string());
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(testing::file_text(module), module_bytes);
    }
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"hard.qx", "m.q", "m.qx", "soft.qx", "sub"}));
    // Written: what standard output would get replaces an existing file
    // whole, through a link too.
    const std::string source = run_program({QXDUMP_BINARY, "--source", "m.qx"}, dir.path.string()).out;
    ASSERT_FALSE(source.empty());
    testing::write_file(dir.file("old.q"), std::string(5000, 'x'));
    std::filesystem::create_symlink("old.q", dir.file("link.q"));
    ProgramResult r = run_program({QXDUMP_BINARY, "--source", "m.qx", "-o", "link.q"}, dir.path.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.q")));
    EXPECT_EQ(testing::file_text(dir.file("old.q")), source);
}

// A listing that cannot be written is a failure that says so.
TEST_F(QxdumpCommandLine, FullOutputDeviceExits1WithAMessage) {
    for (const char* option : {"", "--version"}) {
        SCOPED_TRACE(option);
        ProgramResult r = run_program({"/bin/sh", "-c", "exec \"$0\" \"$1\" $2 >/dev/full", QXDUMP_BINARY, module, option});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "qxdump: cannot write to standard output: No space left on device\n");
    }
}

}  // namespace
}  // namespace qtav
