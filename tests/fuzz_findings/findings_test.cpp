// Findings of the fuzz targets (fuzz/), each kept as a small input under
// tests/fuzz_findings/ with what the run must do.
#include <dirent.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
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

}  // namespace
