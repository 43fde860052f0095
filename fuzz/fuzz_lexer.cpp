// Fuzz target: the lexer alone. The input is the main source file; the run
// is set up as the driver sets it up (command line, buffers, prelude,
// seeding), and then tokens are read up to END_OF_FILE instead of being
// compiled, so every byte of the input reaches the lexer whatever the
// parser would say about it. The compile-time directives the lexer handles
// itself (COMPILE IF and friends, COMPILER_MSG, '$' substitution) run as in
// a compilation.
//
// Properties: the run ends at END_OF_FILE or with a message number of the
// table; every token code is one the lexer produces; a token text never
// exceeds its 1600 bytes; identifiers are upper case and carry the hash
// and bucket of their text.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "fuzz/descriptors.h"
#include "platform/files.h"
#include "translator/driver/compile_run.h"
#include "translator/source/conditionals.h"
#include "translator/source/lexer.h"
#include "translator/symbols/string_pool.h"
#include "translator/symbols/symbol_table.h"

using namespace qtav;

namespace {

const std::set<int> MESSAGE_NUMBERS = {
    13,  15,  18,  21,  24,  27,  29,  35,  40,  43,  46,  49,  55,  58,  61,  64,  67,
    72,  77,  80,  85,  88,  93,  96,  99,  102, 108, 111, 114, 121, 124, 127, 130, 133,
    135, 139, 142, 149, 151, 154, 158, 160, 163, 166, 169, 187, 189, 192, 195, 197, 200,
    206, 212, 218, 232, 235, 239, 242, 244, 248, 250, 255, 257, 259, 261, 263, 266, 269};

// More tokens than any input of the fuzzer's sizes can hold: a lexer that
// stops advancing is caught here rather than by the time limit.
constexpr long TOKEN_LIMIT = 4'000'000;

[[noreturn]] void finding(const char* what, int code) {
    std::fprintf(stderr, "lexer finding: %s (code %d)\n", what, code);
    std::abort();
}

void check_token(const Token& t) {
    if (t.code > 509 || t.code == 27) finding("token code the lexer never produces", t.code);
    if (t.length > MAX_TEXT) finding("token text longer than 1600 bytes", t.code);
    if (t.code != TK_IDENTIFIER) return;
    uint16_t hash = 0;
    for (int i = 0; i < t.length; ++i) {
        unsigned char c = static_cast<unsigned char>(t.text[i]);
        if (c >= 'a' && c <= 'z') finding("identifier not upper-cased", t.code);
        hash = static_cast<uint16_t>(hash + c);
    }
    // Names are cut to 28 characters by the symbol table, which keeps the
    // hash of the whole name; only names the table has not cut are checked.
    if (t.length < 28 && t.hash != hash) finding("identifier hash differs from its text", t.code);
    if (t.bucket != t.hash % SYMBOL_BUCKET_COUNT) finding("identifier bucket", t.code);
}

// The driver's start of a run, up to the first token of the definitions.
void start_run(CompileRun& run) {
    const char* argv[] = {"qtav", "in.q", "out.qx"};
    run.driver.program_path = "qtav";
    connect_language_calls(run);
    parse_command_line(run, 3, argv);
    reset_conditionals(run);
    std::string& prelude = run.driver.prelude;
    prelude = prelude_text();
    prelude += '\0';
    SourceInput& in = run.source;
    in.memory_start = prelude.data();
    in.memory_end = prelude.data() + prelude.size();
    in.current.cursor = in.current.line_start = prelude.data();
    run.lex.reading_option_text = false;
    run.lex.after_end_of_file = false;
    next_token(run);  // RC
    seed_symbols(run);
    run.parser.empty_text_offset = pool_string(run, "");
    run.parser.one_text_offset = pool_string(run, "1");
}

// What compile_run does when a run ends, here where the harness owns the
// run: close the files it still holds (the sources being read when an
// error ended it).
void end_run(CompileRun& run) {
    SourceInput& in = run.source;
    if (in.current.handle >= 0) platform::close_file(in.current.handle);
    for (int i = 0; i < in.include_depth && i < MAX_INCLUDE_DEPTH; ++i)
        if (in.include_stack[i].handle >= 0) platform::close_file(in.include_stack[i].handle);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A directory in memory where there is one: every input writes files.
    std::string dir = (access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/") + std::string("qtav-lexfuzz-XXXXXX");
    if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0) {
        std::perror("qtav fuzz: temporary directory");
        std::exit(1);
    }
    unsetenv("TAVPATH");
    unsetenv("DPATH");
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    if (!getenv("QTAV_FUZZ_VERBOSE")) dup2(null, 1);
    close(null);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream src("in.q", std::ios::binary | std::ios::trunc);
        src.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::set<int> fds = open_descriptors();
    auto run = std::make_unique<CompileRun>();
    try {
        start_run(*run);
        long n = 0;
        while (next_token(*run) != TK_END_OF_FILE) {
            check_token(run->lex.token);
            if (++n > TOKEN_LIMIT) finding("no END_OF_FILE after four million tokens", 0);
        }
    } catch (const CompileError& e) {
        if (!MESSAGE_NUMBERS.count(e.number)) finding("run ended with no message number", e.number);
    }
    end_run(*run);
    run.reset();
    close_leaked_descriptors("lexer", fds);
    unlink("in.q");
    return 0;
}
