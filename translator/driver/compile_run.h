// All state of one compile run, owned by one object, so that one process
// (a test, a fuzzer) can run many compilations.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "translator/codegen/code_buffer.h"
#include "translator/driver/diagnostics.h"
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
};

struct CompileRun {
    DriverState driver;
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

// Runs one compilation with the given command-line words (argv[0] is the
// program path); returns the exit status.
int compile_run(int argc, const char* const* argv);

}  // namespace qtav
