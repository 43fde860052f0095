/*
 * Gives requests their open document, the index of a file, and the list of files reachable through
 * includes. indexed keeps one entry per path and builds it again when the text differs; scope
 * calls it for the files it visits and follows the Include definitions found there. The returned
 * pointers belong to the cache, so they last only until that entry is rebuilt, forgotten or
 * trimmed.
 */
#include "lsp/workspace.h"

namespace qtav::lsp {

namespace {

std::string directory_of(const std::string& path) {
    size_t cut = path.rfind('/');
    // The root keeps its slash: "/a" gives "/", not an empty path.
    return cut == 0 ? "/" : path.substr(0, cut);
}

}  // namespace

Document& Workspace::document(const json& params) {
    const std::string uri = params.at("textDocument").at("uri").get<std::string>();
    Document* doc = docs.find(uri);
    if (!doc) throw RpcError{error_code::INVALID_PARAMS, "document is not open: " + uri};
    return *doc;
}

const IndexedFile* Workspace::indexed(const std::string& path) {
    std::optional<std::string> text = text_of(path, docs);
    if (!text) return nullptr;
    auto& slot = cache_[path];
    if (!slot || slot->text != *text) {
        slot = std::make_unique<IndexedFile>();
        slot->path = path;
        slot->text = std::move(*text);
        // Indexed from the stored copy, as text has been moved from by now.
        slot->index = index_definitions(slot->text, path);
    }
    return slot.get();
}

std::vector<const IndexedFile*> Workspace::scope(const std::string& path) {
    std::vector<const IndexedFile*> files;
    std::vector<std::string> queue = {path};
    std::set<std::string> seen;
    // The include search runs from the folder of the document checked, as
    // the translator runs there.
    const std::string dir = directory_of(path);
    for (size_t i = 0; i < queue.size() && files.size() < MAX_INCLUDE_SCOPE; ++i) {
        // Files that include each other end here: a path may be queued more than once but is
        // visited once.
        if (!seen.insert(queue[i]).second) continue;
        const IndexedFile* f = indexed(queue[i]);
        if (!f) continue;
        files.push_back(f);
        for (const Definition& d : f->index.definitions)
            if (d.kind == DefinitionKind::Include)
                if (auto found = find_include(d.detail, dir, settings)) queue.push_back(*found);
    }
    return files;
}

json position_json(int line, int character) { return {{"line", line}, {"character", character}}; }

json range_json(int line, int start, int end_line, int end) {
    return {{"start", position_json(line, start)}, {"end", position_json(end_line, end)}};
}

json location_json(const std::string& path, const Span& span) {
    // A Span lies within one line, so both ends take span.line.
    return {{"uri", path_to_uri(path)}, {"range", range_json(span.line, span.start, span.line, span.end)}};
}

}  // namespace qtav::lsp
