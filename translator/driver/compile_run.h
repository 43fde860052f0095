// All state of one compile run, owned by one object, so that one process
// (a test, a fuzzer) can run many compilations.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "translator/codegen/code_buffer.h"
#include "translator/driver/diagnostics.h"
#include "translator/driver/embedding.h"
#include "translator/codegen/module_image.h"
#include "translator/parser/expressions.h"
#include "translator/parser/parser_state.h"
#include "translator/source/conditionals.h"
#include "translator/source/lexer.h"
#include "translator/source/source_input.h"
#include "translator/symbols/link_table.h"
#include "translator/symbols/string_pool.h"
#include "translator/symbols/symbol_table.h"

namespace qtav {

constexpr int MAX_PATH_VARIABLE = 127;
constexpr int MAX_OPTION_TEXT = 255;  // a /D text of 256 characters or more is message 269

inline constexpr std::string_view VERSION_TEXT = "6.03b";

struct DriverState {
    int message_handle = STDOUT_HANDLE;
    bool first_write = true;
    bool verbose = false;
    bool list_pool = false;
    bool line_records = false;
    std::string path_variable = "TAVPATH";
    std::string program_path;
    std::string output_name;
    uint16_t exit_code = 0;
    uint16_t error_line = 0;
    uint16_t error_col = 0;
    // A file name too long for file_name, shown by messages in its place.
    std::string unopenable_name;
    std::string input_name;   // the main source file's name as processed
    std::string option_text;  // the /D text being compiled: text, LF, NUL
    std::string prelude;      // the prelude text and its NUL
};

struct CompileRun {
    DriverState driver;
    RunEmbedding embedding;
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
    // Fixed buffers, allocated once by the driver.
    std::unique_ptr<uint8_t[]> code_block, pool_block, image_block;
    std::unique_ptr<char[]> window_block;
};

constexpr int MAX_INPUT_NAME = 263;  // longest main source file name
constexpr std::string_view PRELUDE_TEXT =
    "rc const argsep='/',QVERSION='6.03b',MAXCOL=1600;defkeys edit_keys";
constexpr std::string_view INPUT_EXTENSION = ".q";
constexpr std::string_view OUTPUT_EXTENSION = ".qx";

// Runs one compilation with the given command-line words (argv[0] is the
// program path); returns the exit status: 0, or the number of the message
// that ended the run.
int compile_run(int argc, const char* const* argv);
// The same on a given run; an error ends it by throwing CompileError.
int compile_run(CompileRun& run, int argc, const char* const* argv);
// Processes the words after the first: options (a /D is compiled at once),
// file names, the banner, the output name, the buffers and the header.
void parse_command_line(CompileRun& run, int argc, const char* const* argv);
// The output name derived from the input name: up to its last '.', then ".qx".
std::string default_output_name(std::string_view input_name);

}  // namespace qtav
