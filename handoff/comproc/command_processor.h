// Starting the system's command processor with a parameter string, as the
// hand-off does to launch the browser, and waiting for it to end.
//
// When COMSPEC is set, the program it names runs with the parameter string
// split into words (blanks separate, double quotes group). Otherwise the
// POSIX shell runs the string read the way the original command processor
// read it: switches such as "/Q" are dropped, "/C command" runs the command,
// and "START program args" starts the program detached, the program looked
// up on PATH without regard to case and with an ".exe" ending optional.
//
// The command processor runs in a session of its own with its standard
// streams on /dev/null, as it ran in a child session of its own before.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hx::comproc {

// Splits a parameter string into words at blanks; a double-quoted part may
// hold blanks and loses its quotes.
std::vector<std::string> split_words(std::string_view text);

// Finds an executable regular file for `name` in the directories of
// `path_list` (separated by ':', an empty entry meaning the current
// directory). A name ending in ".exe" (any case) also matches without that
// ending, and one without it also matches with it; letter case is ignored.
// In each directory the exact spelling is taken first, else the first
// matching entry in byte order. A name holding '/' is taken as it is.
std::optional<std::string> find_program(const std::string& name, const std::string& path_list);

// The argument vector that runs `parameters`: with `comspec` non-empty the
// command processor named there, else "/bin/sh" "-c" and the shell script
// that does what the parameter string asks.
std::vector<std::string> command_processor_argv(const std::string& parameters,
                                                const std::string& comspec,
                                                const std::string& path_list);

// Starts the command processor for `parameters` (COMSPEC and PATH of this
// process) and waits for it to end, calling `pump(ms)` meanwhile so the
// caller keeps handling its window's events. False when it could not be
// started.
bool run_command_processor(const std::string& parameters, const std::function<void(int)>& pump);

}  // namespace hx::comproc
