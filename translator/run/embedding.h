// What a run takes from the program that asked for it rather than from the
// process: the values of the variables it reads, the directory relative
// names start from, the texts held in memory instead of files, and, for a
// run that writes no file, where its output goes. A run with nothing set
// here is the command-line translator's as a test drives it: the process's
// working directory, no variables, files written.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qtav {

// The handles a run writes to.
constexpr int STDOUT_HANDLE = 1;
constexpr int STDERR_HANDLE = 2;
// The message output of an embedded run: neither standard output nor a file.
constexpr int EMBEDDED_MESSAGE_HANDLE = -2;
// The /E file of a run that writes no file: its bytes are kept.
constexpr int EMBEDDED_ERROR_FILE_HANDLE = -3;

struct RunEmbedding {
    // No module file, error file or depfile is written; everything else is
    // done, and the error file's bytes go to `output`.
    bool in_memory = false;
    // Relative names are taken from here; empty: the process's directory.
    std::string working_directory;
    // The variables the run may read (search lists, /P, the QTAV_ defaults).
    std::vector<std::pair<std::string, std::string>> variables;
    // The text held for the source file the run is about to open, by its
    // host path; nothing means the file on disk. The text must stay valid
    // for the run.
    std::function<std::optional<std::string_view>(std::string_view host_path)> source_text;
    // Every write of the run, with the handle it was meant for (standard
    // output for COMPILER_MSG lines, the message handle for messages).
    std::function<void(int handle, std::string_view bytes)> output;
    // The make rule of a run that writes no depfile.
    std::string depfile_text;
    std::string error_file_name;

    std::optional<std::string> variable(std::string_view name) const {
        for (const auto& [n, value] : variables)
            if (n == name) return value;
        return std::nullopt;
    }
    // The name as the host takes it: '\' as '/', a relative name joined to
    // the working directory.
    std::string host_path(std::string_view name) const {
        std::string path(name);
        for (char& c : path)
            if (c == '\\') c = '/';
        if (working_directory.empty() || (!path.empty() && path[0] == '/')) return path;
        std::string joined = working_directory;
        if (joined.back() != '/') joined += '/';
        return joined + path;
    }
};

}  // namespace qtav
