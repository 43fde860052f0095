// Fuzz target: the lexer, as a request that asks for the tokens it hands
// the parser. The input is the main source file, held in memory; the run
// is a check (nothing is written) in a directory that does not exist, with
// no include search lists, so that it reads nothing but the input (and a
// file an INCLUDE names by an absolute path). The compile-time directives
// the lexer handles itself (COMPILE IF and friends, COMPILER_MSG, '$'
// substitution) run as in any compilation.
//
// Properties: the run ends at the end of the input (status 0) or with a
// message number of the table; every token code is one the lexer
// produces; a token that comes from the input lies inside it (a statement
// end may be the line end the reader adds after the text), and a name's
// bytes never exceed the longest token text; the run leaves no descriptor
// open.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "fuzz/descriptors.h"
#include "translator/api.h"
#include "translator/run/counted_text.h"
#include "translator/run/reserved_names.h"

using namespace qtav;

namespace {

const std::set<int> MESSAGE_NUMBERS = {13,  15,  18,  21,  24,  27,  29,  35,  40,  43,  46,  49,  55,  58,
                                       61,  64,  67,  72,  77,  80,  85,  88,  93,  96,  99,  102, 108, 111,
                                       114, 121, 124, 127, 130, 133, 135, 139, 142, 149, 151, 154, 158, 160,
                                       163, 166, 169, 187, 189, 192, 195, 197, 200, 206, 212, 218, 232, 235,
                                       239, 242, 244, 248, 250, 255, 257, 259, 261, 263, 266, 269};

const char* const DIRECTORY = "/nonexistent-qtav-fuzz";

[[noreturn]] void finding(const char* what, int code) {
    std::fprintf(stderr, "lexer finding: %s (code %d)\n", what, code);
    std::abort();
}

// `in_input`: the token's file is the input (an absolute INCLUDE may read
// another file of the host).
void check_token(const TokenRecord& t, bool in_input, size_t input_size) {
    if (t.code > 509 || t.code == 27) finding("token code the lexer never produces", t.code);
    if (t.file < 0) return;  // the prelude's, a /D text's or a substitution's
    // The reader ends the text with a line end of its own, after a blank
    // when the file is empty.
    const size_t room = t.code == TK_END_OF_STATEMENT ? 2 : 0;
    if (in_input && (t.begin < 0 || static_cast<size_t>(t.end()) > input_size + room))
        finding("token outside the input", t.code);
    const bool name = t.code == TK_IDENTIFIER || t.code >= 32;
    if (name && t.length > static_cast<uint32_t>(MAX_TEXT)) finding("name longer than 1600 bytes", t.code);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    close(null);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::set<int> fds = open_descriptors();
    CompileRequest request;
    request.main_file = "in.q";
    request.check_only = true;
    request.working_directory = DIRECTORY;
    request.program_directory = DIRECTORY;
    request.tavpath = "";
    request.dpath = "";
    request.want_events = true;
    request.want_tokens = true;
    const std::string main_path = std::string(DIRECTORY) + "/in.q";
    request.source_text = [&](std::string_view path) -> std::optional<std::string> {
        if (path == main_path) return input;
        return std::nullopt;
    };
    const CompileResult result = compile(request);
    if (getenv("QTAV_FUZZ_VERBOSE"))
        std::fwrite(result.standard_output.data(), 1, result.standard_output.size(), stdout);
    if (result.status != 0 && !MESSAGE_NUMBERS.count(result.status))
        finding("run ended with no message number", result.status);
    for (const TokenRecord& t : result.tokens) {
        const bool in_input = t.file >= 0 && static_cast<size_t>(t.file) < result.event_files.size() &&
                              result.event_files[static_cast<size_t>(t.file)] == main_path;
        check_token(t, in_input, size);
    }
    close_leaked_descriptors("lexer", fds);
    return 0;
}
