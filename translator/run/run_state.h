// All state of one compile run, owned by one object, so that one process
// (a test, a fuzzer, the language server) can run many compilations. Plain
// records only: the subsystems' functions take the run and work on them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "translator/run/code_state.h"
#include "translator/run/conditional_state.h"
#include "translator/run/embedding.h"
#include "translator/run/event_records.h"
#include "translator/run/expr_state.h"
#include "translator/run/file_state.h"
#include "translator/run/language_calls.h"
#include "translator/run/lex_state.h"
#include "translator/run/link_state.h"
#include "translator/run/module_layout.h"
#include "translator/run/parser_state.h"
#include "translator/run/pool_state.h"
#include "translator/run/source_state.h"
#include "translator/run/symbol_state.h"

namespace qtav {

struct DriverState {
    int message_handle = STDOUT_HANDLE;
    bool first_write = true;
    bool verbose = false;
    bool list_pool = false;
    bool line_records = false;
    std::string path_variable = "TAVPATH";
    // The running translator's full path; when empty, it is asked of the
    // host the first time an include search needs it, with the first
    // command-line word as the fallback.
    std::string program_path;
    std::string program_word;
    std::string output_name;
    uint16_t exit_code = 0;
    uint16_t error_line = 0;
    uint16_t error_col = 0;
    // The code of the token an error is about, when that is not the current
    // one (compile_error_about); 0 for the current token.
    uint16_t error_token_code = 0;
    // A file name too long for file_name, shown by messages in its place.
    std::string unopenable_name;
    std::string input_name;   // the main source file's name as processed
    std::string option_text;  // the /D text being compiled: text, LF, NUL
    std::string prelude;      // the prelude text and its NUL
    // --format=gnu: each message that ends the run is also written to
    // standard error as one line in the form other tools read.
    bool gnu_format = false;
    // --quiet: the banner, held until something else is written to the
    // message output (then it goes first); a run that succeeds without
    // writing anything else leaves it out.
    bool quiet = false;
    std::string held_banner;
    // --depfile-absolute: the rule names every source by an absolute path.
    bool absolute_depfile = false;
};

struct CompileRun {
    DriverState driver;
    RunEmbedding embedding;
    EventLog events;
    RunFiles files;
    LanguageCalls calls;
    SourceInput source;
    LexState lex;
    CifState cif;
    StringPool pool;
    SymbolTable symbols;
    UniversalLinkTable links;
    ExprState expr;
    ParserState parser;
    CodeBuffer code;
    ModuleImage image;
    // The fixed buffers, allocated once by the driver in one block.
    std::unique_ptr<char[]> buffer_block;
    // The string area of a pool used without the driver's block.
    std::unique_ptr<uint8_t[]> pool_block;
};

}  // namespace qtav
