// The compile run: command line, banner, buffers, prelude, definitions,
// module output.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "translator/run/run_state.h"

namespace qtav {

constexpr int MAX_PATH_VARIABLE = 127;
constexpr int MAX_OPTION_TEXT = 255;  // a /D text of 256 characters or more is message 269
constexpr int MAX_INPUT_NAME = 263;   // longest main source file name
constexpr std::string_view INPUT_EXTENSION = ".q";
constexpr std::string_view OUTPUT_EXTENSION = ".qx";

// Runs one compilation with the given command-line words (argv[0] is the
// program path); returns the exit status: 0, or the number of the message
// that ended the run.
int compile_run(int argc, const char* const* argv);
// The same, with `prepare` called on the fresh run before it starts (the
// tests set the run's switches there).
int compile_run(int argc, const char* const* argv, void (*prepare)(CompileRun&));
// The same on a given run; an error ends it by throwing CompileError.
int compile_run(CompileRun& run, int argc, const char* const* argv);
// The end of every run, whatever its outcome: the source files an error
// left open are closed and the error files receive what was written to
// them.
void close_run_files(CompileRun& run);
// The start of a run up to the first token of the definitions: the
// command line (options, banner, buffers), the prelude and the symbols it
// seeds. The exit status when the run is complete already (--help).
std::optional<int> start_run(CompileRun& run, int argc, const char* const* argv);
// Processes the words after the first: options (a /D is compiled at once),
// file names, the banner, the output name, the buffers and the header.
void parse_command_line(CompileRun& run, int argc, const char* const* argv);
// The output name derived from the input name: up to its last '.', then ".qx".
std::string default_output_name(std::string_view input_name);
// The prelude compiled before the main file (without its NUL); QVERSION is
// the version text.
std::string prelude_text();
// Connects the lexer's two calls into the parser and the symbol table
// (run/language_calls.h); compile_run does it, and so must whoever reads
// tokens from a run it set up itself.
void connect_language_calls(CompileRun& run);

}  // namespace qtav
