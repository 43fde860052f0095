// workspace/symbol: the definitions of every .q file in the workspace
// folders, indexed in slices between messages and kept current from the
// client's file events; open documents count with their editor text.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "lsp/workspace.h"

namespace qtav::lsp {

constexpr size_t MAX_WORKSPACE_FILES = 20000;   // files listed past it are not indexed
constexpr size_t MAX_WORKSPACE_SYMBOLS = 1000;  // an answer holds the best matches up to it
constexpr int INDEX_SLICE_MS = 5;               // indexing gives way to messages this often

class SymbolIndex {
public:
    // Lists the .q files under the folders (hidden folders left out, links
    // not followed) for indexing.
    void start(const std::vector<std::string>& roots);
    bool busy() const { return next_ < queue_.size(); }
    // Indexes files for about INDEX_SLICE_MS.
    void step();
    size_t done() const { return next_; }
    size_t total() const { return queue_.size(); }
    void update(const std::string& path);
    void remove(const std::string& path) { files_.erase(path); }
    json symbols(const std::string& query, Workspace& ws);

private:
    std::vector<std::string> queue_;
    size_t next_ = 0;
    std::map<std::string, std::vector<Definition>> files_;
};

bool is_q_file(const std::string& path);

}  // namespace qtav::lsp
