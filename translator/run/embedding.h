// What a program that runs compilations inside itself (the language server)
// sets on a run: texts held in memory instead of files, a check that writes
// no file, and the run's output delivered to it instead of to a handle. A run
// with nothing set here is the command-line translator's.
#pragma once
#include <functional>
#include <optional>
#include <string_view>

namespace qtav {

// The message output of an embedded run: neither standard output nor a file.
constexpr int EMBEDDED_MESSAGE_HANDLE = -2;

struct RunEmbedding {
    // No module file and no error file is written; everything else is done.
    bool check_only = false;
    // The text held for the source file the run is about to open, by the
    // name it opens (as given or as found by the search); nothing means the
    // file on disk. The text must stay valid for the run.
    std::function<std::optional<std::string_view>(std::string_view name)> source_text;
    // Every write of the run, with the handle it was meant for (standard
    // output for COMPILER_MSG lines, the message handle for messages).
    std::function<void(int handle, std::string_view bytes)> output;
};

}  // namespace qtav
