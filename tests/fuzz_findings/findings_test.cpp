// Findings of the fuzz targets (fuzz/), each kept as a small input under
// tests/fuzz_findings/ with what the run must do.
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "translator/api.h"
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

// The byte offsets the light scan gives its tokens: none before the one
// before it, none past the line end the lexer adds to the text.
void expect_scan_in_order(const std::string& text) {
    long long previous = 0;
    qtav::scan_tokens(text, {}, [&](const qtav::ScannedToken& t) {
        EXPECT_GE(t.end, previous) << "token " << t.code;
        EXPECT_LE(t.end, static_cast<long long>(text.size()) + 1);
        previous = t.end;
        return false;
    });
}

// The index target found a definition whose extent ended before it began,
// on a text with NULs in its first window (the file longer than one). A
// NUL of the text there makes the window move on as at its end, and the
// read that fills it may end the run with "Line too long"; the window had
// moved but its file offset was set only after that read, so the error's
// place, and every token the light scan read after stepping over the
// error, stood at a stale offset (the scan's offsets went back to the
// first line). The input is the fuzzer's; the fixture is made to show the
// fault through the interface: a NUL at offset 100, and a 400-byte comment
// line from offset 9,989 across the first window's end (at 10,239: 250 of
// its bytes are read), so that 101 more bytes make it too long.
TEST(FuzzFindings, WindowOffsetMovesBeforeTheRead) {
    std::ifstream in(fs::path(QTAV_SOURCE_DIR) / "tests/fuzz_findings/window_offset/index_input.q",
                     std::ios::binary);
    std::ostringstream found;
    found << in.rdbuf();
    ASSERT_GT(found.str().size(), 10240u);
    expect_scan_in_order(found.str());

    std::string text = "--" + std::string(98, 'a') + '\0' + "\n";
    while (text.size() + 20 <= 9989) text += "-- " + std::string(16, 'f') + "\n";
    text += "--" + std::string(9989 - text.size() - 3, 'g') + "\n";
    ASSERT_EQ(text.size(), 9989u);
    text += "--" + std::string(397, 'b') + "\n" + "defmain\n";
    qtav::CompileRequest request;
    request.main_file = "long.q";
    request.working_directory = "/";
    request.check_only = true;
    request.source_text = [&](std::string_view) -> std::optional<std::string> { return text; };
    const qtav::CompileResult result = qtav::compile(request);
    EXPECT_EQ(result.status, 18);        // "Line too long"
    EXPECT_EQ(result.place.offset, 100);  // where the NUL stood and the window now starts
    expect_scan_in_order(text);
}

}  // namespace
