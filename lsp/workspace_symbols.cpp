/*
 * Keeps definitions by path in files_ and answers name searches from them. After start has set the
 * roots, each turn of step indexes one queued file or, when none waits, has list_some walk on for
 * more, until busy turns false. The index is built without the editor's text; symbols puts the
 * open documents in its place at each query.
 */
#include "lsp/workspace_symbols.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "lsp/fuzzy.h"
#include "lsp/navigation.h"

namespace qtav::lsp {

namespace {

// Asked by update and again by symbols, since an open document's index has not passed through
// update.
bool listed(const Definition& d) { return d.kind != DefinitionKind::Include; }

}  // namespace

bool is_q_file(const std::string& path) {
    // Longer than 2, so a file named just .q does not count and size() - 2 cannot wrap.
    return path.size() > 2 &&
           (path.compare(path.size() - 2, 2, ".q") == 0 || path.compare(path.size() - 2, 2, ".Q") == 0);
}

void SymbolIndex::start(const std::vector<std::string>& roots) {
    roots_ = roots;
    root_ = 0;
    walker_.reset();
    queue_.clear();
    next_ = 0;
    entries_ = 0;
    listing_ = !roots_.empty();
}

// A few entries of the walk of the folders, the .q files among them queued.
void SymbolIndex::list_some() {
    namespace fs = std::filesystem;
    constexpr int ENTRIES_AT_ONCE = 64;
    std::error_code ec;
    if (!walker_) {
        if (root_ >= roots_.size()) {
            listing_ = false;
            return;
        }
        // root_ moves on before the outcome is known, so a folder that cannot be opened is passed
        // over, not tried again.
        walker_.emplace(roots_[root_++], fs::directory_options::skip_permission_denied, ec);
        if (ec) {
            walker_.reset();
            return;
        }
    }
    fs::recursive_directory_iterator& it = *walker_;
    for (int k = 0; k < ENTRIES_AT_ONCE && it != fs::recursive_directory_iterator(); ++k, it.increment(ec)) {
        if (ec) break;
        // Both limits run over all roots together; files already queued are still indexed, as busy
        // looks at the queue too.
        if (++entries_ > MAX_WORKSPACE_ENTRIES || queue_.size() >= MAX_WORKSPACE_FILES) {
            listing_ = false;
            return;
        }
        const fs::directory_entry& e = *it;
        std::string name = e.path().filename().string();
        std::error_code type_ec;
        if (e.is_directory(type_ec)) {
            // This stops the descent only: a hidden file with a fitting name is still queued.
            if (!name.empty() && name[0] == '.') it.disable_recursion_pending();
        } else if (e.is_regular_file(type_ec) && is_q_file(name)) {
            queue_.push_back(e.path().string());
        }
    }
    // An error gives up the rest of this root; without a walker the next call opens the next one.
    if (ec || it == fs::recursive_directory_iterator()) walker_.reset();
}

void SymbolIndex::step() {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(INDEX_SLICE_MS);
    while (busy() && std::chrono::steady_clock::now() < until) {
        if (next_ < queue_.size())
            update(queue_[next_++]);
        else
            list_some();
    }
}

void SymbolIndex::update(const std::string& path) {
    static const DocumentStore none;
    auto text = text_of(path, none);
    if (!text) {
        files_.erase(path);
        return;
    }
    std::vector<Definition> defs;
    for (Definition& d : index_definitions(*text).definitions)
        if (listed(d)) defs.push_back(std::move(d));
    files_[path] = std::move(defs);
}

json SymbolIndex::symbols(const std::string& query, Workspace& ws) {
    // Points into files_ and the open documents' indexes, so neither may change until the answer
    // is built.
    struct Hit {
        int score;
        const Definition* d;
        const std::string* path;
    };
    std::vector<Hit> hits;
    auto look = [&](const std::string& path, const std::vector<Definition>& defs) {
        for (const Definition& d : defs)
            if (listed(d))
                if (auto score = fuzzy_score(query, d.name)) hits.push_back({*score, &d, &path});
    };
    // An open document counts with the text in the editor.
    std::vector<const IndexedFile*> open;
    for (const auto& [uri, doc] : ws.docs.all())
        if (const IndexedFile* f = ws.indexed(doc.path)) open.push_back(f);
    for (const IndexedFile* f : open) look(f->path, f->index.definitions);
    for (const auto& [path, defs] : files_)
        if (!ws.docs.find_path(path)) look(path, defs);
    // Sorted before the cut, so that the weakest go: 9 b, 9 a, 12 z become z, a, b.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.score != b.score ? a.score > b.score : a.d->name < b.d->name;
    });
    if (hits.size() > MAX_WORKSPACE_SYMBOLS) hits.resize(MAX_WORKSPACE_SYMBOLS);
    json out = json::array();
    for (const Hit& h : hits)
        out.push_back({{"name", h.d->name},
                       {"kind", symbol_kind(h.d->kind)},
                       {"location", location_json(*h.path, h.d->name_span)}});
    return out;
}

}  // namespace qtav::lsp
