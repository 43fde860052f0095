// workspace/symbol: the definitions of every .q file in the workspace
// folders, indexed in slices between messages and kept current from the
// client's file events; open documents count with their editor text.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lsp/workspace.h"

namespace qtav::lsp {

constexpr size_t MAX_WORKSPACE_FILES = 20000;     // files listed past it are not indexed
constexpr size_t MAX_WORKSPACE_ENTRIES = 200000;  // nor files past this many folder entries looked at
constexpr size_t MAX_WORKSPACE_SYMBOLS = 1000;    // an answer holds the best matches up to it
constexpr int INDEX_SLICE_MS = 5;                 // indexing gives way to messages this often

class SymbolIndex {
public:
    // Indexing starts afresh: the .q files under the folders (hidden folders
    // left out, links not followed), listed and indexed in slices.
    void start(const std::vector<std::string>& roots);
    bool busy() const { return listing_ || next_ < queue_.size(); }
    // Lists and indexes files for about INDEX_SLICE_MS.
    void step();
    size_t done() const { return next_; }
    size_t total() const { return queue_.size(); }  // as far as listed
    bool listing() const { return listing_; }
    void update(const std::string& path);
    void remove(const std::string& path) { files_.erase(path); }
    // The files indexed, by path.
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& [path, definitions] : files_) out.push_back(path);
        return out;
    }
    json symbols(const std::string& query, Workspace& ws);

private:
    void list_some();
    std::vector<std::string> roots_;
    size_t root_ = 0;
    std::optional<std::filesystem::recursive_directory_iterator> walker_;
    bool listing_ = false;
    size_t entries_ = 0;
    std::vector<std::string> queue_;
    size_t next_ = 0;
    std::map<std::string, std::vector<Definition>> files_;
};

bool is_q_file(const std::string& path);

}  // namespace qtav::lsp
