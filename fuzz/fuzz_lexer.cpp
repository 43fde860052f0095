// Fuzz target: the lexer alone. The input is the main source file, held in
// memory; the run is started by the driver's own start (command line,
// buffers, prelude, seeding), and then tokens are read up to END_OF_FILE
// instead of being compiled, so every byte of the input reaches the lexer whatever the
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
#include <memory>
#include <set>
#include <string>

#include "fuzz/descriptors.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/driver/compile_run.h"
#include "translator/source/lexer.h"
#include "translator/symbols/symbol_table.h"

using namespace qtav;

namespace {

const std::set<int> MESSAGE_NUMBERS = {13,  15,  18,  21,  24,  27,  29,  35,  40,  43,  46,  49,  55,  58,
                                       61,  64,  67,  72,  77,  80,  85,  88,  93,  96,  99,  102, 108, 111,
                                       114, 121, 124, 127, 130, 133, 135, 139, 142, 149, 151, 154, 158, 160,
                                       163, 166, 169, 187, 189, 192, 195, 197, 200, 206, 212, 218, 232, 235,
                                       239, 242, 244, 248, 250, 255, 257, 259, 261, 263, 266, 269};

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    close(null);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::set<int> fds = open_descriptors();
    auto run = std::make_unique<CompileRun>();
    run->embedding.in_memory = true;
    run->driver.program_path = "qtav";
    run->driver.message_handle = EMBEDDED_MESSAGE_HANDLE;
    const bool verbose = getenv("QTAV_FUZZ_VERBOSE");
    run->embedding.output = [verbose](int, std::string_view bytes) {
        if (verbose) std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    };
    run->embedding.source_text = [input](std::string_view path) -> std::optional<std::string_view> {
        if (path == "in.q") return input;
        return std::nullopt;
    };
    const char* argv[] = {"qtav", "in.q", "out.qx"};
    try {
        start_run(*run, 3, argv);
        long n = 0;
        while (next_token(*run) != TK_END_OF_FILE) {
            check_token(run->lex.token);
            if (++n > TOKEN_LIMIT) finding("no END_OF_FILE after four million tokens", 0);
        }
    } catch (const CompileError& e) {
        if (!MESSAGE_NUMBERS.count(e.number)) finding("run ended with no message number", e.number);
    }
    close_run_files(*run);
    run.reset();
    close_leaked_descriptors("lexer", fds);
    return 0;
}
