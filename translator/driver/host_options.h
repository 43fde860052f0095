// The host's own options: words that begin with "--" other than "--"
// itself (which ends the options). They are read before the other words,
// so that they hold for the whole run, whatever their place, and so that
// --help and --version do nothing else; the translator's own options,
// which begin with '/', are untouched by them. QTAV_FORMAT and
// QTAV_DEPFILE in the environment give defaults that the options override.
#pragma once
#include <optional>
#include <string_view>

namespace qtav {

struct CompileRun;

bool is_host_option(std::string_view word);
// Message 232, after a line on standard error that names the word.
[[noreturn]] void invalid_option(CompileRun& run, std::string_view word);
// Applies the host options of the command line and the environment. The
// exit status when the run is complete already (--help, --version: written
// to standard output, 0; 1 when that write failed); an unknown host option
// or value is message 232.
std::optional<int> read_host_options(CompileRun& run, int argc, const char* const* argv);

}  // namespace qtav
