// Host process services: environment, the program's own path, signals.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qtav::platform {

// The variables of the process's environment whose names `wanted` takes,
// as name and value pairs: read once by a program's entry and handed to the
// translator in its request.
std::vector<std::pair<std::string, std::string>> environment(const std::function<bool(std::string_view)>& wanted);
// Full path of the running executable, or `fallback` (the first
// command-line word) when the host cannot tell.
std::string program_path(std::string_view fallback);
// A write to a closed pipe must fail like any other write (and be ignored
// by the message writer) rather than end the process.
void ignore_broken_pipes();
// For a process that runs one compilation and ends: every allocation comes
// from the heap, and freed memory is not handed back to the host, whose
// ending of the process releases it all at once. (Mapping the fixed buffers
// and unmapping them again cost a small run more than its compilation.)
void keep_memory_until_exit();
// Writes all of `text` to standard output. When the output cannot take it
// (a full disk, a closed pipe) it says so on standard error, as
// "PROGRAM: cannot write to standard output: REASON", and returns false.
bool write_standard_output(std::string_view program, std::string_view text);

}  // namespace qtav::platform
