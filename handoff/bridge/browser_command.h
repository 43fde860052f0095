// $BROWSER as the common convention has it: a colon-separated list of
// commands, tried in turn; in each, "%s" stands for the URL and "%%" for a
// "%", and a command without "%s" gets the URL as its last word. Commands
// are split into words as the POSIX shell splits them, but no shell runs:
// nothing is expanded, so neither the variable's quoting nor the URL can
// make more of a command than its words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hx::bridge {

// The program used when $BROWSER is unset or names no command.
constexpr const char* kDefaultBrowser = "xdg-open";

// The commands of a $BROWSER value (null: unset), in order; empty entries
// are left out. Without any, the default browser alone.
std::vector<std::string> browser_commands(const char* browser);

// Splits `command` into words: blanks (space, tab, newline) separate them;
// '...' keeps everything inside; "..." keeps everything but a backslash
// before $ ` " \ or newline; a backslash elsewhere keeps the next byte.
// nullopt, with `error` set, for an unterminated quote or a backslash at
// the end.
std::optional<std::vector<std::string>> split_command(std::string_view command, std::string& error);

// The argument vector of a split command for `url`.
std::vector<std::string> command_for(const std::vector<std::string>& words, const std::string& url);

}  // namespace hx::bridge
