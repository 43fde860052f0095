// The documents the client has open: their text as last sent, by URI, and
// the mapping between file URIs and paths.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/text_lines.h"

namespace qtav::lsp {

constexpr size_t MAX_DOCUMENT_BYTES = 4u << 20;  // larger documents are not kept

struct Document {
    std::string uri;
    std::string path;  // absolute, normalised
    std::string text;
    long long version = 0;
    // Which text this is: a number no other text the store was given had.
    uint64_t revision = 0;
    // Where the text's lines start, kept through its ranged changes
    // (replace_text) from the first; of another text (of another size)
    // before it.
    LineStarts lines{};
};

// Replaces the bytes [from, to) of the document's text, and its line starts.
void replace_text(Document& doc, size_t from, size_t to, std::string_view replacement);

// The absolute path of a file URI ("file:///a%20b/c.q" -> "/a b/c.q"), or
// nothing for any other scheme or a malformed one.
std::optional<std::string> uri_to_path(const std::string& uri);
std::string path_to_uri(const std::string& path);
// An absolute path with "." and ".." resolved and duplicate slashes removed;
// relative paths are taken from `base`.
std::string normal_path(const std::string& path, const std::string& base);

// The folder of an absolute path ("/a/b.q" -> "/a", "/b.q" -> "/").
std::string folder_of(const std::string& path);

class DocumentStore;
// The text of a file: the open document's, else the file's on disk (up to
// MAX_DOCUMENT_BYTES); nothing when neither can be had.
std::optional<std::string> text_of(const std::string& path, const DocumentStore& docs);
// The same without copying an open document's text: a view of it, or of
// the file's text, kept in `held`.
std::optional<std::string_view> text_view(const std::string& path, const DocumentStore& docs, std::string& held);

class DocumentStore {
public:
    // Folders the documents must lie in; none means any path.
    void set_workspace(std::vector<std::string> roots) { roots_ = std::move(roots); }
    const std::vector<std::string>& roots() const { return roots_; }
    bool inside_workspace(const std::string& path) const;
    // Stores the document under a new revision.
    Document& put(Document doc);
    // A stored document's text was changed in place.
    void edited(Document& doc) { doc.revision = ++last_revision_; }
    void remove(const std::string& uri) { docs_.erase(uri); }
    Document* find(const std::string& uri);
    const Document* find(const std::string& uri) const;
    const Document* find_path(const std::string& path) const;
    // The URI of a file: as the client spelt it when the file is open.
    std::string uri_of(const std::string& path) const;
    const std::map<std::string, Document>& all() const { return docs_; }

private:
    std::map<std::string, Document> docs_;
    std::vector<std::string> roots_;
    uint64_t last_revision_ = 0;
};

}  // namespace qtav::lsp
