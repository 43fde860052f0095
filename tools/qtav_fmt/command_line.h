// qtav-fmt's command line.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/qtav_fmt/fmt_settings.h"

namespace qtav::fmt {

struct Options {
    bool check = false;  // list the files that would change; write nothing
    bool diff = false;   // print the change as a unified diff; write nothing
    bool help = false;
    bool version = false;
    std::vector<std::string> defines;  // --define N=V, as /DN=V
    SettingOverrides overrides;
    std::string stdin_name;            // --stdin-name: the path standard input stands for
    std::string main_file;             // --main: the file that includes the ones formatted
    std::vector<std::string> files;    // "-" is standard input
};

// The options, or nothing with `problem` naming the word that is wrong.
std::optional<Options> parse_command_line(const std::vector<std::string>& words, std::string& problem);

extern const char USAGE[];

}  // namespace qtav::fmt
