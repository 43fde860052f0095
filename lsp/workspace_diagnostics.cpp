/*
 * Checks the files of a workspace, each as a main file, and reports the diagnostics by path,
 * running again only what may have changed. report calls diagnose, which gets a FileRun per file
 * through run; a run is kept with the stamps of its inputs and reused while these match. diagnose
 * then merges the runs of files that no other run reads, so that an included file shows what was
 * found through its includer. reported_ carries over from one report to the next, so that a path
 * that drops out can still be cleared at the client.
 */
#include "lsp/workspace_diagnostics.h"

#include <algorithm>
#include <functional>

#include "lsp/check.h"
#include "lsp/diagnostics.h"

namespace qtav::lsp {

namespace {

// A setting that changes what a check finds has to be compared here: the stamps do not cover
// settings, and old runs would stay in use.
bool same_settings(const CheckSettings& a, const CheckSettings& b) {
    return a.tavpath == b.tavpath && a.dpath == b.dpath && a.defines == b.defines;
}

InputStamp stamp_of(const std::string& path, const DocumentStore& docs) {
    InputStamp s;
    s.path = path;
    // While a document is open only its revision counts, so a write to its file on disk leaves the
    // stamp as it is.
    if (const Document* open = docs.find_path(path))
        s.revision = open->revision;
    else
        s.disk = platform::file_stamp(path);
    return s;
}

bool inputs_unchanged(const FileRun& run, const DocumentStore& docs) {
    if (!run.settled) return false;
    for (const InputStamp& in : run.inputs)
        if (!(stamp_of(in.path, docs) == in)) return false;
    return true;
}

// The one diagnostic of a file of the workspace whose text cannot be had;
// none for a file that is gone.
std::vector<json> unchecked(const std::optional<platform::FileStamp>& disk) {
    if (!disk) return {};
    if (disk->size > MAX_DOCUMENT_BYTES)
        return {refusal_diagnostic("qtav-lsp: the file (" + std::to_string(disk->size) +
                                   " bytes) is larger than the " + std::to_string(MAX_DOCUMENT_BYTES) +
                                   " bytes it checks")};
    return {refusal_diagnostic("qtav-lsp: the file cannot be read")};
}

// The stamps of a run's inputs: its main file, every file it read, and the
// folders of these (a file created there may be found by an include search
// that failed, or found another file, before).
void stamp_inputs(FileRun& r, std::set<std::string> inputs, int64_t began, const DocumentStore& docs) {
    std::set<std::string> folders;
    for (const std::string& f : inputs) folders.insert(folder_of(f));
    inputs.merge(folders);
    r.settled = true;
    for (const std::string& f : inputs) {
        InputStamp s = stamp_of(f, docs);
        // A file written shortly before the run, or during it, may differ from what was read
        // without its stamp showing it; such a run serves once and is made again next time.
        if (s.disk && std::max(s.disk->modified_ns, s.disk->changed_ns) > began - STAMP_SETTLE_NS)
            r.settled = false;
        r.inputs.push_back(std::move(s));
    }
}

// A run of `path` as the main file: the open document's text, else the
// file's on disk.
FileRun check_file(const std::string& path, Workspace& ws) {
    const int64_t began = platform::clock_now_ns();
    FileRun r;
    // The path is an input even when its text cannot be had, so that the file appearing or
    // changing later leads to a new run.
    std::set<std::string> inputs = {path};
    std::optional<Document> own;
    const Document* main = ws.docs.find_path(path);
    if (!main)
        if (auto text = text_of(path, ws.docs))
            main = &own.emplace(Document{path_to_uri(path), path, std::move(*text)});
    if (main) {
        CheckOutcome outcome = check_document(*main, ws.docs, ws.settings);
        for (const std::string& f : outcome.files) {
            inputs.insert(f);
            // A file that reads itself is left out, or diagnose would take it for one read by
            // another.
            if (f != path) r.reads.insert(f);
        }
        for (auto& [uri, list] : diagnostics_of(outcome, *main, ws))
            if (auto p = uri_to_path(uri)) {
                std::vector<json>& into = r.diagnostics[*p];
                into.insert(into.end(), list.begin(), list.end());
            }
    } else {
        r.diagnostics[path] = unchecked(platform::file_stamp(path));
    }
    stamp_inputs(r, std::move(inputs), began, ws.docs);
    return r;
}

}  // namespace

// Equal lists give equal ids within one process; std::hash promises no more, so after a restart a
// client's old id may just lead to a full report.
std::string diagnostics_result_id(const json& items) {
    return std::to_string(std::hash<std::string>{}(items.dump()));
}

const FileRun& WorkspaceChecks::run(const std::string& path, Workspace& ws) {
    // A std::map keeps its elements in place, so the references handed out stay good while
    // diagnose adds further runs.
    FileRun& kept = runs_[path];
    if (!inputs_unchanged(kept, ws.docs)) {
        ++last_runs_;
        kept = check_file(path, ws);
    }
    return kept;
}

DiagnosticsByPath WorkspaceChecks::diagnose(const std::vector<std::string>& files, Workspace& ws) {
    if (!same_settings(settings_, ws.settings)) {
        runs_.clear();
        settings_ = ws.settings;
    }
    last_runs_ = 0;
    std::vector<const FileRun*> runs;
    for (const std::string& f : files) runs.push_back(&run(f, ws));
    std::set<std::string> read_by_other;
    for (const FileRun* r : runs) read_by_other.insert(r->reads.begin(), r->reads.end());
    std::vector<size_t> mains;
    std::set<std::string> reached;
    auto take = [&](size_t i) {
        mains.push_back(i);
        reached.insert(files[i]);
        reached.insert(runs[i]->reads.begin(), runs[i]->reads.end());
    };
    for (size_t i = 0; i < files.size(); ++i)
        if (!read_by_other.count(files[i])) take(i);
    // Files that read each other are all passed over above. With c and d reading each other, c is
    // taken here as the first listed, which puts d into reached, so d is not taken as well.
    for (size_t i = 0; i < files.size(); ++i)
        if (!reached.count(files[i])) take(i);
    DiagnosticsByPath out;
    for (const std::string& f : files) out[f];
    // A file that several runs read shows what they found there once.
    for (size_t i : mains)
        for (const auto& [path, list] : runs[i]->diagnostics) {
            std::vector<json>& into = out[path];
            for (const json& d : list)
                if (std::find(into.begin(), into.end(), d) == into.end()) into.push_back(d);
        }
    // The runs of files no longer in the workspace go.
    const std::set<std::string> listed(files.begin(), files.end());
    // This comes last because runs points into runs_ up to here.
    std::erase_if(runs_, [&](const auto& entry) { return !listed.count(entry.first); });
    return out;
}

std::map<std::string, std::string> previous_result_ids(const json& params) {
    if (!params.is_object() || !params.contains("previousResultIds") || !params["previousResultIds"].is_array())
        throw RpcError{error_code::INVALID_PARAMS, "workspace/diagnostic needs previousResultIds, an array"};
    std::map<std::string, std::string> out;
    for (const json& e : params["previousResultIds"]) {
        if (!e.is_object() || !e.contains("uri") || !e["uri"].is_string() || !e.contains("value") ||
            !e["value"].is_string())
            throw RpcError{error_code::INVALID_PARAMS,
                           "a previousResultIds entry needs a uri and a value, both texts"};
        // Keyed by path, as report looks them up; a uri that gives no path is skipped, and of two
        // entries for one path the later holds.
        if (auto path = uri_to_path(e["uri"])) out[*path] = e["value"];
    }
    return out;
}

json WorkspaceChecks::report(const std::vector<std::string>& files,
                             const std::map<std::string, std::string>& previous, Workspace& ws,
                             const DiagnosticsPublisher& published) {
    DiagnosticsByPath found = diagnose(files, ws);
    // A path of the last report that is missing from this one gets an empty list, which can clear
    // it at the client; try_emplace leaves new findings alone.
    for (const std::string& gone : reported_) found.try_emplace(gone);
    reported_.clear();
    json reports = json::array();
    for (const auto& [path, list] : found) {
        const Document* open = ws.docs.find_path(path);
        json items = open ? published.list(open->uri) : json(list);
        json version = open ? json(open->version) : json(nullptr);
        std::string id = diagnostics_result_id(items);
        json r = {{"uri", open ? open->uri : path_to_uri(path)}, {"version", version}, {"resultId", id}};
        auto held = previous.find(path);
        if (held != previous.end() && held->second == id) {
            r["kind"] = "unchanged";
        } else {
            r["kind"] = "full";
            r["items"] = std::move(items);
        }
        reports.push_back(std::move(r));
        // The binary search needs files in ascending order. A path that is closed, unlisted and
        // without findings is not remembered, so its empty list is not sent again with the next
        // report.
        if (open || !list.empty() || std::binary_search(files.begin(), files.end(), path)) reported_.insert(path);
    }
    return {{"items", std::move(reports)}};
}

}  // namespace qtav::lsp
