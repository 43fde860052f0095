// The fixed limits of the translator, each met exactly and passed by one,
// on the real binary: the source at the limit compiles, the source one past
// it ends with the limit's message. Sizes are worked out from the layout of
// the records and instructions involved (see each case).
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Result {
    int exit = -1;  // the exit status as a caller sees it (mod 256)
    std::string out;
    std::optional<std::vector<uint8_t>> module;
};

using Files = std::map<std::string, std::string>;

std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Runs qtav in a fresh directory holding `files`, with `args` (default:
// main.q), and collects standard output and the module main.qx.
Result run_qtav(const Files& files, std::vector<std::string> args = {"main.q"}) {
    char tmpl[] = "/tmp/qtav-limits-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    for (const auto& [name, text] : files) {
        std::ofstream f(dir / name, std::ios::binary);
        f.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const fs::path out_path = dir / "stdout.txt";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        int fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1);
        close(fd);
        unsetenv("TAVPATH");
        unsetenv("DPATH");
        std::vector<char*> argv = {const_cast<char*>(QTAV_BINARY)};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(QTAV_BINARY, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Result r;
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    r.out = slurp(out_path);
    if (fs::exists(dir / "main.qx")) {
        std::string m = slurp(dir / "main.qx");
        r.module = std::vector<uint8_t>(m.begin(), m.end());
    }
    fs::remove_all(dir);
    return r;
}

std::string repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// `count` copies of `statement`, several to a line, joined by ';'.
std::string statements(const std::string& statement, size_t count, size_t per_line = 40) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        out += (i % per_line == 0) ? "  " : ";";
        out += statement;
        if (i % per_line == per_line - 1 || i + 1 == count) out += "\r\n";
    }
    return out;
}

// One limit: the files of the source at the limit (n = 0) and one past it
// (n = 1), the message that reports passing it.
struct Limit {
    const char* name;
    std::function<Files(int)> source;
    int message;
    const char* text;
};

void check_limit(const Limit& limit) {
    SCOPED_TRACE(limit.name);
    const Result at = run_qtav(limit.source(0));
    EXPECT_EQ(at.exit, 0) << at.out.substr(0, 2000);
    EXPECT_TRUE(at.module.has_value());

    const Result past = run_qtav(limit.source(1));
    EXPECT_EQ(past.exit, limit.message % 256) << past.out.substr(0, 2000);
    EXPECT_NE(past.out.find(limit.text), std::string::npos) << past.out.substr(0, 2000);
    EXPECT_FALSE(past.module.has_value()) << "a failed run left a module";
}

// 39 pending operands. The statement 1 + (1 + ( ... (1) ... )) with k
// openings holds k + 1 operands when its innermost 1 is read: each level's
// left 1 waits for its parenthesis. An expression statement has no target
// operand of its own, so k = 38 reaches 39 and k = 39 asks for a 40th.
Files operands(int past) {
    const int k = 38 + past;
    return {{"main.q", "defmain\r\n  " + repeat("1 + (", k) + "1" + repeat(")", k) + "\r\n"}};
}

// 1,039 locals: numbers 8201..9239; the 1,040th local would be 9240.
Files locals(int past) {
    std::string body = "defmain\r\n";
    for (int i = 1; i <= 1039 + past; ++i) body += "  v" + std::to_string(i) + " = 1\r\n";
    return {{"main.q", body}};
}

// 8 parameters; a ninth is "Too many arguments".
Files parameters(int past) {
    std::string list;
    for (int i = 1; i <= 8 + past; ++i) list += (i > 1 ? ", a" : "a") + std::to_string(i);
    return {{"main.q", "defproc p(" + list + ")\r\n  return a1\r\n"}};
}

// 65,279 bytes of code in one definition. The DEFMAIN body is its 4-byte
// header, one byte per TOP (code 245, no operands) and the closing return:
// 4 + 65,274 + 1 = 65,279. One TOP more makes the return the 65,280th byte.
Files definition_code(int past) {
    return {{"main.q", "defmain\r\n" + statements("top", 65274 + past)}};
}

// 7,935 link entries. Entry 1 is RC, 2 is ".", 3 the prelude's EDIT_KEYS;
// every DEFINIT adds one entry (named INIT). 7,932 DEFINITs fill entries up
// to 7,935; the next one would be the 7,936th.
Files link_entries(int past) {
    return {{"main.q", repeat("definit\r\n", 7932 + past)}};
}

// The string area of 65,500 bytes, filled from the top; at least one byte
// stays free. Before the source: RC (4 bytes), "." (3), "" (2), "1" (3),
// EDIT_KEYS (11) leave 65,477 free. Texts of n characters take n + 2:
// forty of 1,598 characters (1,600 each, 64,000) and one of 1,474 (1,476)
// leave exactly 1 byte free. One character more in the last text needs
// 1,477 bytes where 1,476 are free. Each text is a constant folded from
// short pieces joined by || across lines (no long source lines).
std::string long_text_statement(int index, int length) {
    std::string text(static_cast<size_t>(length), 'a');
    std::string id = std::to_string(index + 10);
    text.replace(0, id.size(), id);  // distinct texts
    std::string out = "  ";
    for (int i = 0; i < length; i += 200) {
        out += '\'';
        out.append(text, static_cast<size_t>(i), 200);
        out += '\'';
        out += (i + 200 < length) ? " ||\r\n    " : "\r\n";
    }
    return out;
}

Files string_area(int past) {
    std::string body = "defmain\r\n";
    for (int i = 0; i < 40; ++i) body += long_text_statement(i, 1598);
    body += long_text_statement(40, 1474 + past);
    return {{"main.q", body}};
}

// The module of 266,240 bytes: 376 header bytes, the prelude's keyset
// header (6), five DEFINITs (stubs 13 + 4 x 9, bodies of 4 + m + 1 bytes),
// the string area (23 bytes of the prelude + INIT, 6) and the link table
// (entries 0..8, 72 bytes): 376 + 6 + 49 + 25 + M + 29 + 72 = 557 + M. With
// M = 265,683 TOPs (four bodies of 65,274, one of 4,587) the module has
// exactly 266,240 bytes; one TOP more makes 266,241.
Files module_size(int past) {
    std::string src;
    for (int i = 0; i < 4; ++i) src += "definit\r\n" + statements("top", 65274);
    src += "definit\r\n" + statements("top", 4587 + past);
    return {{"main.q", src}};
}

// Five levels of INCLUDE below the main file; a sixth is too deep.
Files include_levels(int past) {
    Files f;
    const int levels = 5 + past;
    f["main.q"] = "include 'l1.q'\r\n";
    for (int i = 1; i <= levels; ++i) {
        std::string next = i < levels ? "include 'l" + std::to_string(i + 1) + ".q'\r\n" : "";
        f["l" + std::to_string(i) + ".q"] = next + "defproc p" + std::to_string(i) + "\r\n";
    }
    return f;
}

// 20 open COMPILE IF groups; a 21st exceeds the stack.
Files conditionals(int past) {
    const int n = 20 + past;
    return {{"main.q", repeat("compile if 1\r\n", n) + "defmain\r\n" + repeat("compile endif\r\n", n)}};
}

// An identifier of 1,600 characters (in the first window of the file, so
// its long line needs no window boundary); 1,601 is too long.
Files identifier(int past) {
    return {{"main.q", "defmain\r\n  " + std::string(1600 + past, 'x') + " = 1\r\n"}};
}

// A string of 1,600 characters, the longest token text; 1,601 is too long.
Files string_literal(int past) {
    return {{"main.q", "defmain\r\n  sayerror '" + std::string(1600 + past, 's') + "'\r\n"}};
}

TEST(Limits, OperandStack) { check_limit({"39 operands", operands, 35, "Expression too complex"}); }

TEST(Limits, LocalVariables) {
    check_limit({"1,039 locals", locals, 244, "More than 1039 local variables"});
}

TEST(Limits, Parameters) { check_limit({"8 parameters", parameters, 248, "Too many arguments"}); }

TEST(Limits, CodePerDefinition) {
    check_limit({"65,279 bytes in one definition", definition_code, 266, "Code scope too large"});
}

TEST(Limits, LinkTable) {
    check_limit({"7,935 link entries", link_entries, 255, "Out of Universal Link Table space"});
}

TEST(Limits, StringArea) {
    check_limit({"65,500-byte string area", string_area, 263, "String table too large"});
}

TEST(Limits, ModuleSize) {
    check_limit({"266,240-byte module", module_size, 261,
                 ".QX file greater than 64k file size limit. "});
    // The module at the limit is written whole.
    const Result at = run_qtav(module_size(0));
    ASSERT_TRUE(at.module.has_value());
    EXPECT_EQ(at.module->size(), 266240u);
}

TEST(Limits, IncludeLevels) {
    check_limit({"5 include levels", include_levels, 124, "INCLUDES nested too deep"});
}

TEST(Limits, NestedConditionals) {
    check_limit({"20 nested conditionals", conditionals, 158, "Exceeded if_stack limits"});
}

TEST(Limits, IdentifierLength) {
    check_limit({"1,600-character identifier", identifier, 15, "Identifier too long"});
}

TEST(Limits, StringLength) {
    check_limit({"1,600-character string", string_literal, 15, "Identifier too long"});
}

// /D text: 255 characters are accepted, 256 are "/D option too long".
TEST(Limits, DefineOption) {
    const Files src = {{"main.q", "defmain\r\n"}};
    const Result at = run_qtav(src, {"/D" + std::string(255, 'D'), "main.q"});
    EXPECT_EQ(at.exit, 0) << at.out;
    const Result past = run_qtav(src, {"/D" + std::string(256, 'D'), "main.q"});
    EXPECT_EQ(past.exit, 269 % 256) << past.out;
    EXPECT_NE(past.out.find("/D option too long"), std::string::npos) << past.out;
    EXPECT_FALSE(past.module.has_value());
}

}  // namespace
