// A compile run whose lexer reads one main source file from a fresh
// temporary directory; messages go to a file there.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/identifier_token.h"
#include "tests/support/temp_files.h"
#include "translator/driver/compile_run.h"
#include "translator/source/conditionals.h"
#include "translator/source/lexer.h"
#include "translator/symbols/link_table.h"
#include "translator/symbols/string_pool.h"
#include "translator/symbols/symbol_table.h"

namespace qtav::testing {

// One token as the tests compare it. Equality covers both fields, so text must be empty for tokens
// other than identifiers, strings and numbers, as all_tokens leaves it.
struct Lexed {
    int code;
    std::string text;
    bool operator==(const Lexed&) const = default;
};

// Lets a failed comparison print tokens readably, such as 7:'X' for code 7 with text X. It must
// stay in the namespace of Lexed for the test library to find it.
inline std::ostream& operator<<(std::ostream& os, const Lexed& t) { return os << t.code << ":'" << t.text << "'"; }

class SourceFixture : public ::testing::Test {
protected:
    // Members are initialised in the order declared: owned must precede run, which refers into it,
    // and temp must precede dir.
    std::unique_ptr<CompileRun> owned = std::make_unique<CompileRun>();
    CompileRun& run = *owned;
    TempDir temp;
    std::filesystem::path dir = temp.path;
    std::filesystem::path old_directory;
    std::string start_text = std::string(1, '\0');  // its NUL opens the main file
    // The run holds just a pointer to this buffer, so it must not be resized while the run uses
    // it.
    std::vector<char> window = std::vector<char>(WINDOW_SIZE);

    void SetUp() override {
        old_directory = std::filesystem::current_path();
        // Relative names in a test, such as an include of 'i1.q', then refer to files in the
        // temporary directory.
        std::filesystem::current_path(dir);
        run.source.window = window.data();
        run.driver.message_handle = ::open((dir / "messages").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Makes bin under the temporary directory the program's directory, where a test can place
        // a file for the last step of the include search.
        run.driver.program_path = (dir / "bin" / "qtav").string();
        allocate_string_pool(run);
        allocate_link_table(run);
        // Sized before data() is taken, because a later resize could move the storage and leave
        // run.code.bytes dangling.
        code.resize(CODE_BUFFER_SIZE);
        run.code.bytes = code.data();
        reset_conditionals(run);
        connect_language_calls(run);
    }
    void TearDown() override {
        ::close(run.driver.message_handle);
        // The working directory belongs to the whole process, so it is put back for the next test,
        // before temp is destroyed.
        std::filesystem::current_path(old_directory);
    }

    void write_file(const std::string& name, const std::string& bytes) {
        std::filesystem::path p = dir / name;
        std::filesystem::create_directories(p.parent_path());
        // The qualifier is needed: inside the class, the plain name would find this member instead
        // of the free function.
        testing::write_file(p.string(), bytes);
    }

    // Makes `name` (relative to the temporary directory) the main file.
    void start(const std::string& name) {
        // Clears what an earlier reading left, even one broken off by an error inside an include,
        // so a test can start several sources in turn.
        SourceInput& in = run.source;
        if (in.current.handle >= 0) ::close(in.current.handle);
        in.current.handle = -1;
        in.main_opened = in.file_complete = false;
        in.include_depth = 0;
        in.include_cif_levels.clear();
        run.lex.after_end_of_file = run.lex.substitution_active = false;
        std::string full = (dir / name).string();
        std::snprintf(run.source.current.file_name, FILE_NAME_SIZE, "%s", full.c_str());
        // The file is not opened here. The cursor stands on the single NUL, and the first
        // next_token opens the file on meeting it, so a missing file is reported there.
        run.source.memory_start = start_text.data();
        run.source.memory_end = start_text.data() + start_text.size();
        run.source.current.cursor = run.source.current.line_start = start_text.data();
    }

    void start_text_file(const std::string& bytes) {
        write_file("a.q", bytes);
        start("a.q");
    }

    // Every token up to END_OF_FILE (at most `limit`).
    std::vector<Lexed> all_tokens(size_t limit = 100000) {
        std::vector<Lexed> out;
        while (out.size() < limit) {
            int code = next_token(run);
            std::string text;
            // Copied, since run.lex.token describes just the latest token.
            if (code == TK_IDENTIFIER || code == TK_STRING || code == TK_NUMBER)
                text.assign(run.lex.token.text, run.lex.token.length);
            if (code == TK_END_OF_FILE) break;
            out.push_back({code, text});
        }
        return out;
    }

    // The tokens of a source text without the line ends around them.
    std::vector<Lexed> lex(const std::string& source) {
        // Line ends between tokens stay: "x\ny\n" gives X, TK_END_OF_STATEMENT, Y.
        start_text_file(source);
        std::vector<Lexed> t = all_tokens();
        while (!t.empty() && t.front().code == TK_END_OF_STATEMENT) t.erase(t.begin());
        while (!t.empty() && t.back().code == TK_END_OF_STATEMENT) t.pop_back();
        return t;
    }

    // The first n tokens after the invented line end of the file.
    std::vector<Lexed> first_tokens(const std::string& source, size_t n) {
        start_text_file(source);
        next_token(run);
        // Fewer than n come back if the file ends first; unlike lex, line ends at either end of
        // the result are kept.
        std::vector<Lexed> t = all_tokens(n);
        return t;
    }

    // Gives the number of the error that stopped the reading, or 0 if it reached the end; the
    // tokens are dropped.
    int lex_error(const std::string& source) {
        return error_of([&] { lex(source); });
    }

    std::string messages() { return file_text(temp.file("messages")); }

    // Defines a constant as the definitions of a source would.
    void define_constant(const std::string& name, const std::string& value) {
        create_symbol(run, SymbolKind::Constant, false, name, name_bucket(name), value);
    }

    std::vector<uint8_t> code;
};

// Builders for expected tokens. Identifiers are given in upper case, as the lexer delivers them,
// numbers as written and strings without their quotes.
inline Lexed id(const std::string& upper) { return {TK_IDENTIFIER, upper}; }
inline Lexed num(const std::string& text) { return {TK_NUMBER, text}; }
inline Lexed str(const std::string& text) { return {TK_STRING, text}; }
inline Lexed op(int code) { return {code, ""}; }

}  // namespace qtav::testing
