/*
 * Turns file URIs into normalised absolute paths and back, and holds the open documents in a map
 * keyed by URI. Lookups by path compare strings exactly, so a path must be in normal_path's form
 * to match a stored document. Reads by path try the open documents first and go to disk when none
 * matches, so unsaved text wins over the file. put takes a new revision from the store's counter,
 * while replace_text leaves the revision alone and relies on its caller to call edited.
 */
#include "lsp/document_store.h"

#include "platform/files.h"

namespace qtav::lsp {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

}  // namespace

std::optional<std::string> uri_to_path(const std::string& uri) {
    constexpr std::string_view scheme = "file://";
    if (uri.compare(0, scheme.size(), scheme) != 0) return std::nullopt;
    std::string rest = uri.substr(scheme.size());
    if (rest.compare(0, 9, "localhost") == 0) rest.erase(0, 9);
    if (rest.empty() || rest[0] != '/') return std::nullopt;
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '%') {
            // Both digits must lie within the string, so a URI ending in "%2" is refused; "%20"
            // gives 2 * 16 + 0 = 32, a space.
            int hi = i + 2 < rest.size() ? hex_digit(rest[i + 1]) : -1;
            int lo = hi >= 0 ? hex_digit(rest[i + 2]) : -1;
            if (lo < 0) return std::nullopt;
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c == '?' || c == '#') {
            // Only a literal ? or # is refused; the escaped "%3F" and "%23" take the branch above
            // and stay part of the name.
            return std::nullopt;
        }
        if (c == '\0') return std::nullopt;
        path += c;
    }
    // Normalising comes after decoding, so escaped dots count too: "/a/%2E%2E/b" becomes "/b".
    return normal_path(path, "/");
}

std::string path_to_uri(const std::string& path) {
    static const char digits[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        if (unreserved(c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 15];
        }
    }
    return uri;
}

std::string normal_path(const std::string& path, const std::string& base) {
    std::string full = !path.empty() && path[0] == '/' ? path : base + "/" + path;
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= full.size()) {
        size_t j = full.find('/', i);
        if (j == std::string::npos) j = full.size();
        std::string part = full.substr(i, j - i);
        if (part == "..") {
            // A ".." at the root is dropped, so "/../a" gives "/a".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    for (const std::string& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}

std::string folder_of(const std::string& path) {
    size_t cut = path.rfind('/');
    return cut == 0 || cut == std::string::npos ? "/" : path.substr(0, cut);
}

// The view points into the open document or into `held`, so it must not outlive `held` or a change
// to that document's text.
std::optional<std::string_view> text_view(const std::string& path, const DocumentStore& docs, std::string& held) {
    if (const Document* d = docs.find_path(path)) return std::string_view(d->text);
    std::optional<std::string> text = text_of(path, docs);
    if (!text) return std::nullopt;
    held = std::move(*text);
    return std::string_view(held);
}

std::optional<std::string> text_of(const std::string& path, const DocumentStore& docs) {
    if (const Document* d = docs.find_path(path)) return d->text;
    // Only a regular file is read (a FIFO would block the server).
    int fd = platform::open_file(path, platform::OPEN_READ);
    if (fd < 0) return std::nullopt;
    std::string text;
    char piece[65536];
    int n;
    // The size test ends the loop once the text has passed the limit, by one piece at most; the
    // check after it then refuses the file rather than return it cut short.
    while ((n = platform::read_file(fd, piece, sizeof piece)) > 0 && text.size() <= MAX_DOCUMENT_BYTES)
        text.append(piece, static_cast<size_t>(n));
    platform::close_file(fd);
    if (n < 0 || text.size() > MAX_DOCUMENT_BYTES) return std::nullopt;
    return text;
}

bool DocumentStore::inside_workspace(const std::string& path) const {
    if (roots_.empty()) return true;
    for (const std::string& root : roots_) {
        if (root == "/") return true;
        // The byte after the prefix must be a slash, so the root "/a/b" takes "/a/b/c" but not
        // "/a/bc".
        if (path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/'))
            return true;
    }
    return false;
}

void replace_text(Document& doc, size_t from, size_t to, std::string_view replacement) {
    doc.text.replace(from, to - from, replacement);
    doc.lines.replace(from, to, replacement);
}

Document& DocumentStore::put(Document doc) {
    doc.revision = ++last_revision_;
    doc.lines = LineStarts();  // found at the first ranged change
    std::string uri = doc.uri;
    // A document already stored under the URI is overwritten; std::map keeps the returned
    // reference valid until the entry is removed.
    return docs_[uri] = std::move(doc);
}

Document* DocumentStore::find(const std::string& uri) {
    auto it = docs_.find(uri);
    return it == docs_.end() ? nullptr : &it->second;
}

const Document* DocumentStore::find(const std::string& uri) const {
    auto it = docs_.find(uri);
    return it == docs_.end() ? nullptr : &it->second;
}

// Scans in URI order, so when two spellings of a URI lead to one path, the first is found.
const Document* DocumentStore::find_path(const std::string& path) const {
    for (const auto& [uri, doc] : docs_)
        if (doc.path == path) return &doc;
    return nullptr;
}

std::string DocumentStore::uri_of(const std::string& path) const {
    const Document* d = find_path(path);
    return d ? d->uri : path_to_uri(path);
}

}  // namespace qtav::lsp
