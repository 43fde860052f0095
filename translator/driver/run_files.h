// The driver's side of the files a run writes besides the module: the
// error files of /E and the dependency rule for build tools.
#pragma once
#include <string>
#include <string_view>

namespace qtav {

struct CompileRun;
struct ModuleFile;

// /E: opens the file as the new message output (message 40 when it cannot).
void open_error_output(CompileRun& run, const char* name);
// After a successful run: the rule "MODULE: SOURCES..." into the
// dependency file's temporary file; 212 or 218 naming that file on failure.
void write_depfile(CompileRun& run, ModuleFile& file);
// The end of a successful run: the dependency file is written, then it and
// the module are put in place together (212 when either cannot be), so a
// failure leaves both as they were.
void place_outputs(CompileRun& run);
// The end of the run, whatever its outcome: every error file receives what
// was written to it.
void finish_error_outputs(CompileRun& run);
// The rule "MODULE: SOURCES..." with its line end, every path escaped.
std::string dependency_rule(const CompileRun& run, std::string_view module);
// The make-syntax form of one path: blanks, '#', '*' and '[' after a
// backslash, '$' doubled.
std::string make_escaped(std::string_view path);

}  // namespace qtav
