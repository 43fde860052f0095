// Findings of the fuzz targets (fuzz/), each kept as a small input under
// tests/fuzz_findings/ with what the run must do.
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "translator/driver/compile_run.h"

namespace {

namespace fs = std::filesystem;

int open_descriptors() {
    int n = 0;
    DIR* d = opendir("/proc/self/fd");
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') ++n;
    closedir(d);
    return n - 1;  // the directory's own descriptor
}

// Runs one compilation in process, in a copy of the finding's folder.
struct InFolder {
    fs::path dir;
    fs::path previous = fs::current_path();
    explicit InFolder(const char* finding) {
        char tmpl[] = "/tmp/qtav-finding-XXXXXX";
        dir = mkdtemp(tmpl);
        fs::copy(fs::path(QTAV_SOURCE_DIR) / "tests/fuzz_findings" / finding, dir);
        fs::current_path(dir);
    }
    ~InFolder() {
        fs::current_path(previous);
        fs::remove_all(dir);
    }
    int compile(std::vector<const char*> words) {
        words.insert(words.begin(), "qtav");
        return qtav::compile_run(static_cast<int>(words.size()), words.data());
    }
};

// The compile target found that every run ending with an error left its
// source files open, and a run with /E its error file: after about a
// thousand such runs in one process no file could be opened and a correct
// source ended with message 206. A run must close what it opened, however
// it ends.
TEST(FuzzFindings, RunClosesItsFiles) {
    struct Case {
        std::vector<const char*> words;
        int exit;
    };
    const std::vector<Case> cases = {
        {{"main_error.q", "main_error.qx"}, 55},       // "Invalid expression" in the main file
        {{"nested_error.q", "nested_error.qx"}, 55},   // the same two includes deep
        {{"/E", "err.txt", "clean.q", "clean.qx"}, 0},  // messages in an error file
        {{"/E", "err.txt", "main_error.q", "x.qx"}, 55},
        {{"missing.q", "missing.qx"}, 206},
    };
    InFolder folder("descriptor_leak");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[c.words.size() - 2]);
        const int before = open_descriptors();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(folder.compile(c.words), c.exit);
        EXPECT_EQ(open_descriptors(), before);
    }
}


// Runs the real binary on a copy of the finding's folder; the exit status
// and what it wrote (a sanitizer report included).
std::pair<int, std::string> run_binary(const char* finding, const char* source) {
    InFolder folder(finding);
    std::string cmd = std::string(QTAV_BINARY) + " " + source + " out.qx 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// The lexer target found a read past the end of the source window
// (lexer.cpp, line_end): a '$' reads the next token as the name of the
// constant to substitute while it has already marked a substitution as
// active. When that token is COMPILE, the whole directive, its skipped
// branch included, is read inside the name's read; a '$' in the skipped
// branch then ends the "active" substitution and moves the cursor back to
// where it was saved, although the window has been refilled since, so the
// cursor points past the window's data. The run must end with a message
// of the table and no memory error. (The input is the fuzzer's, minimised:
// 7,824 '$' before a COMPILE IF 0 whose skipped text crosses the window
// end and holds further '$'.) A '$' met while a name is read is now error
// 160; tests/cli/cases/conditionals.json has the COMPILE form of it.
TEST(FuzzFindings, SubstitutionNameIsNoDirective) {
    const std::set<int> messages = {15,  18,  24,  29,  55,  58,  133, 158, 160,
                                    187, 195, 197, 239, 250, 257};
    auto [status, out] = run_binary("substitution_window", "main.q");
    EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out.substr(0, 3000);
    EXPECT_TRUE(messages.count(status) || messages.count(status + 256)) << status;
}

}  // namespace
