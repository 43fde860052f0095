// The command-line conventions of this host around the hand-off programs'
// own parameters: --help and --version, "--" ending them, and local file
// names made absolute before they leave this process.
#pragma once

#include <string>
#include <vector>

namespace hx::host {

struct HostCommandLine {
  enum class Action { Run, Help, Version } action = Action::Run;
  // The words that are not the host's own, in order; the first "--" is not
  // among them.
  std::vector<std::string> parameters;
};

// --help or --version anywhere before a word "--" asks for that and nothing
// else; every other word is a parameter. `argv[0]` is the program.
HostCommandLine read_host_command_line(int argc, char** argv);

// A relative `parameter` that names an existing file here, as its absolute
// path (the working directory in front, "." components left out); any other
// parameter as it is.
std::string absolute_if_local_file(const std::string& parameter);

// The working directory; empty when it cannot be told.
std::string working_directory();

// Writes `text` to standard output: 0, or 1 with a line on standard error
// from `program` when it could not be written.
int answer(const char* program, const std::string& text);

}  // namespace hx::host
