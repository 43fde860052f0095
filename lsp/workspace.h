// What the capabilities share: the open documents, the settings, and the
// definition index of every file they look into.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lsp/check.h"
#include "lsp/definition_index.h"
#include "lsp/document_store.h"
#include "lsp/json_rpc.h"

namespace qtav::lsp {

constexpr int MAX_INCLUDE_SCOPE = 64;      // files looked into from one document
constexpr size_t MAX_INDEXED_FILES = 256;  // the cache starts afresh beyond it

struct IndexedFile {
    std::string path;
    std::string text;
    DefinitionIndex index;
};

class Workspace {
public:
    DocumentStore docs;
    CheckSettings settings;
    // The open document a request names; an RpcError when it is not open.
    Document& document(const json& params);
    // The file and the files it includes (in search order, each once),
    // indexed; files that cannot be read are left out.
    std::vector<const IndexedFile*> scope(const std::string& path);
    const IndexedFile* indexed(const std::string& path);
    void forget(const std::string& path) { cache_.erase(path); }
    // Between messages (no index is in use then): a cache grown past its
    // bound starts afresh.
    void trim_cache() {
        if (cache_.size() > MAX_INDEXED_FILES) cache_.clear();
    }

private:
    std::map<std::string, std::unique_ptr<IndexedFile>> cache_;
};

json position_json(int line, int character);
json range_json(int line, int start, int end_line, int end);
json location_json(const std::string& path, const Span& span);

}  // namespace qtav::lsp
