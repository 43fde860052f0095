#include "lsp/server.h"

#include <cstdio>

#include "lsp/code_actions.h"
#include "lsp/formatting.h"
#include "lsp/help.h"
#include "lsp/inlay_hints.h"
#include "lsp/json_scan.h"
#include "lsp/navigation.h"
#include "lsp/position_encoding.h"
#include "lsp/references.h"
#include "lsp/semantic_tokens.h"
#include "lsp/structure.h"
#include "lsp/text_edit.h"

namespace qtav::lsp {

namespace {

constexpr int MESSAGE_ERROR = 1, MESSAGE_WARNING = 2;
constexpr int SYNC_INCREMENTAL = 2;
constexpr int MAX_DEBOUNCE_MS = 2000;
constexpr int FILE_CHANGED = 2, FILE_DELETED = 3;  // FileChangeType
constexpr const char* PROGRESS_TOKEN = "qtav-indexing";

// Whether a client capability is set: the path of keys leads to true.
bool capability(const json& caps, std::initializer_list<const char*> keys) {
    const json* at = &caps;
    for (const char* k : keys) {
        if (!at->is_object() || !at->contains(k)) return false;
        at = &(*at)[k];
    }
    return *at == true;
}

std::vector<std::string> text_list(const json& v) {
    std::vector<std::string> out;
    if (v.is_string()) out.push_back(v.get<std::string>());
    if (v.is_array())
        for (const json& e : v)
            if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

// Nothing means the key is absent; a key that is present gives a value even when its list is
// empty. ["a", "b"] becomes "a;b", and a string passes through unchanged.
std::optional<std::string> search_list(const json& settings, const char* key) {
    if (!settings.contains(key)) return std::nullopt;
    std::vector<std::string> parts = text_list(settings[key]);
    std::string joined;
    for (const std::string& p : parts) joined += (joined.empty() ? "" : ";") + p;
    return joined;
}

// A document's version; a client that sends none (or null, or a text)
// leaves it as it was.
long long version_of(const json& text_document, long long before) {
    auto it = text_document.find("version");
    return it != text_document.end() && it->is_number_integer() ? it->get<long long>() : before;
}

// The document a request's params name, when they name one.
std::string document_uri(const json& params) {
    if (params.contains("textDocument") && params["textDocument"].contains("uri") &&
        params["textDocument"]["uri"].is_string())
        return params["textDocument"]["uri"];
    return {};
}

}  // namespace

Server::Server(int in_fd, int out_fd) : transport_(in_fd, out_fd) { register_handlers(); }

void Server::send(const json& message) {
    if (!peer_gone_) send_text(message_text(message));
}

void Server::send_text(const std::string& message) {
    if (!peer_gone_ && !transport_.write(message)) peer_gone_ = true;
}

// A request about a document: its positions are read and answered in the
// client's encoding, the handler sees byte columns.
void Server::on_document_request(const std::string& method, DocumentRequest handler) {
    dispatcher_.on_request(method, [this, handler](const json& params) {
        PositionMap map(ws_.docs, utf16_);
        const std::string uri = document_uri(params);
        json result;
        if (utf16_) {
            json in = params;
            map.from_client(in, uri);
            result = handler(ws_, in);
        } else {
            result = handler(ws_, params);
        }
        map.to_client(result, uri);
        return result;
    });
}

void Server::on_document_text_request(const std::string& method, DocumentTextRequest handler) {
    dispatcher_.on_text_request(method, [this, handler](const json& params) {
        if (!utf16_) return handler(ws_, params);
        PositionMap map(ws_.docs, true);
        json in = params;
        map.from_client(in, document_uri(params));
        return handler(ws_, in);
    });
}

// publishDiagnostics with the version of the open document it is about.
void Server::publish(std::vector<json> notes, bool always) {
    if (client_pulls_ && !always) return;
    PositionMap map(ws_.docs, utf16_);
    for (json& n : notes) {
        json& p = n["params"];
        const std::string uri = p["uri"];
        if (const Document* doc = ws_.docs.find(uri)) p["version"] = doc->version;
        map.to_client(p, uri);
        send(n);
    }
}

void Server::show_message(int type, const std::string& text) {
    send(notification("window/showMessage", {{"type", type}, {"message", "qtav-lsp: " + text}}));
}

void Server::register_handlers() {
    Dispatcher& d = dispatcher_;
    d.on_request("initialize", [this](const json& p) { return initialize(p); });
    d.on_notification("initialized", [this](const json&) { start_indexing(); });
    d.on_request("shutdown", [this](const json&) {
        shutdown_ = true;
        dispatcher_.phase = Dispatcher::Phase::ShutDown;
        return json(nullptr);
    });
    d.on_notification("exit", [this](const json&) { exit_ = true; });
    d.on_notification("$/setTrace", [this](const json& p) { trace_ = p.value("value", "off") != "off"; });
    d.on_notification("textDocument/didOpen", [this](const json& p) { open_document(p); });
    d.on_notification("textDocument/didChange", [this](const json& p) { change_document(p); });
    d.on_notification("textDocument/didSave", [this](const json& p) {
        const std::string uri = p.at("textDocument").at("uri");
        if (ws_.docs.find(uri)) schedule(uri);
    });
    d.on_notification("textDocument/didClose", [this](const json& p) { close_document(p); });
    d.on_notification("workspace/didChangeConfiguration", [this](const json& p) {
        if (p.contains("settings")) read_settings(p["settings"]);
        for (const auto& [uri, doc] : ws_.docs.all()) schedule(uri);
        // Defines and search lists bear on every file.
        refresh_diagnostics();
    });
    on_document_request("textDocument/documentSymbol", document_symbols);
    on_document_request("textDocument/definition", find_definition);
    on_document_request("textDocument/hover", hover);
    on_document_request("textDocument/completion", completion);
    on_document_request("textDocument/signatureHelp", signature_help);
    on_document_request("textDocument/documentLink", document_links);
    on_document_request("workspace/symbol", [this](Workspace&, const json& p) {
        while (symbols_.busy()) index_step();
        return symbols_.symbols(p.value("query", ""), ws_);
    });
    d.on_notification("workspace/didChangeWatchedFiles", [this](const json& p) { watched_files_changed(p); });
    on_document_request("textDocument/foldingRange", folding_ranges);
    on_document_request("textDocument/codeAction", code_actions);
    on_document_request("textDocument/selectionRange", selection_ranges);
    on_document_request("textDocument/formatting", format_document);
    on_document_request("textDocument/rangeFormatting", format_range);
    on_document_request("textDocument/references", [this](Workspace& ws, const json& p) {
        return find_references(ws, p, runs_reading(p, true));
    });
    on_document_request("textDocument/documentHighlight", [this](Workspace& ws, const json& p) {
        return document_highlight(ws, p, runs_reading(p, false));
    });
    on_document_request("textDocument/prepareRename", [this](Workspace& ws, const json& p) {
        return prepare_rename(ws, p, runs_reading(p, true));
    });
    on_document_request("textDocument/rename", [this](Workspace& ws, const json& p) {
        return rename_symbol(ws, p, runs_reading(p, true));
    });
    // A delta is answered with the whole list, which the protocol allows.
    auto tokens = [this](Workspace& ws, const json& p) { return semantic_tokens(ws, p, utf16_); };
    on_document_text_request("textDocument/semanticTokens/full", tokens);
    on_document_text_request("textDocument/semanticTokens/full/delta", tokens);
    on_document_text_request("textDocument/semanticTokens/range", [this](Workspace& ws, const json& p) {
        return semantic_tokens(ws, p, utf16_, &p.at("range"));
    });
    on_document_request("textDocument/inlayHint",
                        [this](Workspace& ws, const json& p) { return inlay_hints(ws, p, hints_); });
    on_document_request("textDocument/diagnostic",
                        [this](Workspace&, const json& p) { return pull_diagnostics(p); });
    d.on_request("workspace/diagnostic", [this](const json& p) { return workspace_diagnostics(p); });
}

// A request without params leaves them out (JSON-RPC has no null params).
void Server::send_request(const std::string& method, json params) {
    json request = {{"jsonrpc", "2.0"}, {"id", "qtav-" + std::to_string(next_request_id_++)}, {"method", method}};
    if (!params.is_null()) request["params"] = std::move(params);
    send(request);
}

// The request goes once the messages that came together are handled: a
// burst of file events asks once.
void Server::refresh_diagnostics() { refresh_due_ = client_refreshes_; }

// The workspace's files are indexed a slice at a time between messages,
// with progress shown where the client takes it; the client is asked to
// report changes of .q files.
void Server::start_indexing() {
    if (client_watch_register_)
        send_request(
            "client/registerCapability",
            {{"registrations",
              json::array({{{"id", "qtav-watch"},
                            {"method", "workspace/didChangeWatchedFiles"},
                            {"registerOptions", {{"watchers", json::array({{{"globPattern", "**/*.q"}}})}}}}})}});
    symbols_.start(ws_.docs.roots());
    if (!symbols_.busy() || !client_progress_) return;
    send_request("window/workDoneProgress/create", {{"token", PROGRESS_TOKEN}});
    send(notification(
        "$/progress",
        {{"token", PROGRESS_TOKEN},
         {"value",
          {{"kind", "begin"}, {"title", "Indexing Q files"}, {"percentage", 0}, {"message", "listing files"}}}}));
    progress_open_ = true;
    progress_percent_ = 0;
}

void Server::index_step() {
    symbols_.step();
    if (!progress_open_) return;
    std::string count = std::to_string(symbols_.done()) + "/" + std::to_string(symbols_.total());
    if (!symbols_.busy()) {
        send(notification("$/progress", {{"token", PROGRESS_TOKEN},
                                         {"value", {{"kind", "end"}, {"message", count + " files indexed"}}}}));
        progress_open_ = false;
        return;
    }
    // While files are still being listed the share is that of the ones
    // found so far, short of the whole.
    int percent = symbols_.total() == 0 ? 0 : static_cast<int>(symbols_.done() * 100 / symbols_.total());
    if (symbols_.listing()) percent = std::min(percent, 99);
    if (percent == progress_percent_) return;
    progress_percent_ = percent;
    send(notification(
        "$/progress",
        {{"token", PROGRESS_TOKEN}, {"value", {{"kind", "report"}, {"percentage", percent}, {"message", count}}}}));
}

// Files changed outside the editor: the index follows, and the checks that
// read such a file run again.
void Server::watched_files_changed(const json& params) {
    bool changed = false;
    for (const json& change : params.at("changes")) {
        auto path = uri_to_path(change.at("uri").get<std::string>());
        if (!path || !ws_.docs.inside_workspace(*path)) continue;
        ws_.forget(*path);
        changed = true;
        // A file that comes or goes may change what any include search finds.
        if (change.value("type", 0) != FILE_CHANGED) workspace_checks_.forget_all();
        if (is_q_file(*path)) {
            if (change.value("type", 0) == FILE_DELETED)
                symbols_.remove(*path);
            else
                symbols_.update(*path);
        }
        std::vector<std::string> owners;
        for (const auto& [owner, files] : files_of_)
            if (files.count(*path)) owners.push_back(owner);
        for (const std::string& o : owners) schedule(o);
    }
    if (changed) refresh_diagnostics();
}

// textDocument/diagnostic: a check that is due for the document runs first,
// so that the answer is that of its current text. The result id names the
// list, so that a client asking again learns whether it changed.
json Server::pull_diagnostics(const json& params) {
    const Document& doc = ws_.document(params);
    std::vector<std::string> due;
    for (const auto& [owner, when] : pending_) {
        auto files = files_of_.find(owner);
        if (owner == doc.uri || (files != files_of_.end() && files->second.count(doc.path))) due.push_back(owner);
    }
    const std::string uri = doc.uri;
    for (const std::string& owner : due) {
        pending_.erase(owner);
        check_owner(owner);
    }
    json items = publisher_.list(uri);
    const std::string id = diagnostics_result_id(items);
    if (params.contains("previousResultId") && params["previousResultId"] == id)
        return {{"kind", "unchanged"}, {"resultId", id}};
    return {{"kind", "full"}, {"resultId", id}, {"items", items}};
}

// workspace/diagnostic: every .q file of the workspace folders and every
// open document. The checks that are due run first, so that open documents
// are reported as textDocument/diagnostic would answer now.
json Server::workspace_diagnostics(const json& params) {
    const std::map<std::string, std::string> previous = previous_result_ids(params);
    while (symbols_.busy()) index_step();
    run_due_checks(true);
    auto started = Clock::now();
    std::set<std::string> files;
    for (const std::string& path : symbols_.paths()) files.insert(path);
    for (const auto& [uri, doc] : ws_.docs.all()) files.insert(doc.path);
    json result = workspace_checks_.report({files.begin(), files.end()}, previous, ws_, publisher_);
    if (trace_) {
        char text[128];
        std::snprintf(text, sizeof text, "workspace diagnostics: %zu files, %zu checked, %.3f ms", files.size(),
                      workspace_checks_.last_runs(),
                      std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        send(notification("$/logTrace", {{"message", text}}));
    }
    PositionMap(ws_.docs, utf16_).to_client(result, "");
    return result;
}

std::vector<std::string> Server::runs_reading(const json& params, bool whole_workspace) {
    const Document& doc = ws_.document(params);
    std::vector<std::string> mains = {doc.path};
    for (const auto& [owner, files] : files_of_)
        if (files.count(doc.path))
            if (const Document* o = ws_.docs.find(owner)) mains.push_back(o->path);
    if (!whole_workspace) return mains;
    while (symbols_.busy()) index_step();
    for (const auto& [uri, open] : ws_.docs.all()) mains.push_back(open.path);
    for (const std::string& path : symbols_.paths()) mains.push_back(path);
    return mains;
}

// Settings, as initializationOptions or under "qtav" in a configuration:
//   {"tavpath": [dir, ...] | "a;b", "dpath": ..., "defines": ["NAME=value", ...], "debounce": ms,
//    "inlayHints": {"parameterNames": bool, "constantValues": bool}}
void Server::read_settings(const json& given) {
    const json& s = given.is_object() && given.contains("qtav") ? given["qtav"] : given;
    if (!s.is_object()) return;
    if (s.contains("tavpath")) ws_.settings.tavpath = search_list(s, "tavpath");
    if (s.contains("dpath")) ws_.settings.dpath = search_list(s, "dpath");
    if (s.contains("defines")) ws_.settings.defines = text_list(s["defines"]);
    if (s.contains("inlayHints") && s["inlayHints"].is_object()) {
        const json& h = s["inlayHints"];
        if (h.contains("parameterNames") && h["parameterNames"].is_boolean())
            hints_.parameter_names = h["parameterNames"];
        if (h.contains("constantValues") && h["constantValues"].is_boolean())
            hints_.constant_values = h["constantValues"];
    }
    if (s.contains("debounce") && s["debounce"].is_number_integer())
        debounce_ms_ = std::clamp(s["debounce"].get<int>(), 0, MAX_DEBOUNCE_MS);
}

json Server::initialize(const json& params) {
    if (dispatcher_.phase != Dispatcher::Phase::BeforeInitialize)
        throw RpcError{error_code::INVALID_REQUEST, "initialize was already received"};
    std::vector<std::string> roots;
    if (params.contains("workspaceFolders") && params["workspaceFolders"].is_array()) {
        for (const json& f : params["workspaceFolders"])
            if (f.contains("uri") && f["uri"].is_string())
                if (auto p = uri_to_path(f["uri"])) roots.push_back(*p);
    }
    if (roots.empty() && params.contains("rootUri") && params["rootUri"].is_string())
        if (auto p = uri_to_path(params["rootUri"])) roots.push_back(*p);
    if (roots.empty() && params.contains("rootPath") && params["rootPath"].is_string())
        roots.push_back(normal_path(params["rootPath"], "/"));
    ws_.docs.set_workspace(roots);
    if (params.contains("trace") && params["trace"].is_string()) trace_ = params["trace"] != "off";
    if (params.contains("initializationOptions")) read_settings(params["initializationOptions"]);
    dispatcher_.phase = Dispatcher::Phase::Running;
    // Columns are byte offsets inside; a client that takes them so is told,
    // the others get UTF-16 units.
    std::string encoding = "utf-16";
    const json* encodings = nullptr;
    if (params.contains("capabilities") && params["capabilities"].contains("general") &&
        params["capabilities"]["general"].contains("positionEncodings"))
        encodings = &params["capabilities"]["general"]["positionEncodings"];
    if (encodings && encodings->is_array())
        for (const json& e : *encodings)
            if (e == "utf-8") encoding = "utf-8";
    utf16_ = encoding == "utf-16";
    if (params.contains("capabilities")) {
        const json& caps = params["capabilities"];
        client_pulls_ = caps.contains("textDocument") && caps["textDocument"].is_object() &&
                        caps["textDocument"].contains("diagnostic") &&
                        caps["textDocument"]["diagnostic"].is_object();
        client_progress_ = capability(caps, {"window", "workDoneProgress"});
        client_watch_register_ = capability(caps, {"workspace", "didChangeWatchedFiles", "dynamicRegistration"});
        client_refreshes_ = capability(caps, {"workspace", "diagnostics", "refreshSupport"});
    }
    json capabilities = {
        {"positionEncoding", encoding},
        {"textDocumentSync",
         {{"openClose", true}, {"change", SYNC_INCREMENTAL}, {"save", {{"includeText", false}}}}},
        {"documentSymbolProvider", true},
        {"definitionProvider", true},
        {"hoverProvider", true},
        {"completionProvider", {{"triggerCharacters", {"."}}}},
        {"signatureHelpProvider", {{"triggerCharacters", {"(", ","}}}},
        {"documentLinkProvider", {{"resolveProvider", false}}},
        {"foldingRangeProvider", true},
        {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
        {"workspaceSymbolProvider", true},
        {"selectionRangeProvider", true},
        {"referencesProvider", true},
        {"documentHighlightProvider", true},
        {"renameProvider", {{"prepareProvider", true}}},
        {"inlayHintProvider", true},
        {"semanticTokensProvider",
         {{"legend", semantic_tokens_legend()}, {"full", {{"delta", true}}}, {"range", true}}},
        {"documentFormattingProvider", true},
        {"documentRangeFormattingProvider", true},
        {"diagnosticProvider", {{"interFileDependencies", true}, {"workspaceDiagnostics", true}}},
    };
    return {{"capabilities", capabilities}, {"serverInfo", {{"name", "qtav-lsp"}, {"version", "6.03b"}}}};
}

void Server::open_document(const json& params) {
    const json& td = params.at("textDocument");
    const std::string uri = td.at("uri");
    auto path = uri_to_path(uri);
    if (!path) {
        show_message(MESSAGE_WARNING, "not a file URI, not checked: " + uri);
        return;
    }
    if (!ws_.docs.inside_workspace(*path)) {
        show_message(MESSAGE_WARNING, "outside the workspace, not checked: " + *path);
        return;
    }
    const std::string& text = td.at("text").get_ref<const std::string&>();
    if (text.size() > MAX_DOCUMENT_BYTES) {
        show_message(MESSAGE_ERROR, "document too large to check: " + *path);
        publish({notification("textDocument/publishDiagnostics",
                              {{"uri", uri},
                               {"diagnostics", json::array({refusal_diagnostic(
                                                   "qtav-lsp: the document (" + std::to_string(text.size()) +
                                                   " bytes) is larger than the " +
                                                   std::to_string(MAX_DOCUMENT_BYTES) + " bytes it checks")})}})},
                true);
        return;
    }
    Document doc{uri, *path, text, version_of(td, 0)};
    ws_.docs.put(std::move(doc));
    schedule(uri);
}

void Server::change_document(const json& params) {
    const std::string uri = params.at("textDocument").at("uri");
    Document* doc = ws_.docs.find(uri);
    if (!doc) return;  // a change of a document never opened (or refused)
    const json& changes = params.at("contentChanges");
    if (!changes.is_array() || changes.empty()) return;
    // The changes apply in order, each to the text the one before left. A
    // malformed one is passed over (the text may no longer be the editor's:
    // the client is told).
    const std::string& text = doc->text;
    for (const json& change : changes) {
        if (!apply_change(*doc, change, utf16_))
            show_message(MESSAGE_ERROR, "a change with a malformed range was passed over: " + doc->path);
        if (text.size() > MAX_DOCUMENT_BYTES) {
            // The document is dropped rather than kept with a text that is
            // no longer the editor's.
            std::string path = doc->path;
            ws_.docs.remove(uri);
            publish(publisher_.drop(uri));
            show_message(MESSAGE_ERROR, "document grew too large to check: " + path);
            return;
        }
    }
    ws_.docs.edited(*doc);
    doc->version = version_of(params.at("textDocument"), doc->version);
    schedule(uri);
}

void Server::close_document(const json& params) {
    const std::string uri = params.at("textDocument").at("uri");
    Document* doc = ws_.docs.find(uri);
    if (!doc) return;
    std::string path = doc->path;
    // The documents that included it read the file from disk again.
    std::vector<std::string> includers;
    for (const auto& [owner, files] : files_of_)
        if (owner != uri && files.count(path)) includers.push_back(owner);
    // The open documents it included are checked again, on their own
    // unless another open document includes them.
    std::vector<std::string> included;
    if (auto it = files_of_.find(uri); it != files_of_.end())
        for (const std::string& f : it->second)
            if (const Document* inc = ws_.docs.find_path(f)) included.push_back(inc->uri);
    ws_.docs.remove(uri);
    ws_.forget(path);
    pending_.erase(uri);
    last_change_.erase(uri);
    arrived_.erase(uri);
    files_of_.erase(uri);
    publish(publisher_.drop(uri));
    for (const std::string& o : includers) schedule(o);
    for (const std::string& i : included) schedule(i);
}

// Looks at files_of_, which holds the last run of each owner; an include typed since then counts
// only after the owner's next check.
bool Server::included_elsewhere(const std::string& uri) const {
    const Document* doc = ws_.docs.find(uri);
    if (!doc) return false;
    for (const auto& [owner, files] : files_of_)
        if (owner != uri && files.count(doc->path)) return true;
    return false;
}

// A change is checked through the documents whose runs read it; a document
// no open document includes is checked on its own.
// The first change after a quiet spell is checked at once; changes that
// follow it within the debounce time wait until they stop for that long.
void Server::schedule(const std::string& uri) {
    const Document* doc = ws_.docs.find(uri);
    if (!doc) return;
    auto now = Clock::now();
    auto quiet = std::chrono::milliseconds(debounce_ms_);
    auto last = last_change_.find(uri);
    // With 50 ms, changes at 0, 20 and 60 are due at 0, 70 and 110: each gap counts from the
    // change before it, so steady typing keeps pushing the check back.
    bool in_burst = last != last_change_.end() && now - last->second < quiet;
    auto when = in_burst ? now + quiet : now;
    last_change_[uri] = now;
    bool through_other = false;
    for (const auto& [owner, files] : files_of_) {
        if (owner != uri && files.count(doc->path) && ws_.docs.find(owner)) {
            // Each owner gets this due time, which replaces any earlier one, so a document has at
            // most one check waiting.
            pending_[owner] = when;
            arrived_[owner] = message_arrived_;
            through_other = true;
        }
    }
    if (!through_other) {
        pending_[uri] = when;
        arrived_[uri] = message_arrived_;
    }
}

void Server::check_owner(const std::string& uri) {
    Document* doc = ws_.docs.find(uri);
    if (!doc) return;
    if (included_elsewhere(uri)) {
        publish(publisher_.drop(uri));
        return;
    }
    auto started = Clock::now();
    CheckOutcome outcome = check_document(*doc, ws_.docs, ws_.settings);
    auto checked = Clock::now();
    files_of_[uri] = outcome.files;
    files_of_[uri].erase(doc->path);
    // A document it includes no longer reports on its own.
    for (const std::string& f : files_of_[uri]) {
        if (const Document* inc = ws_.docs.find_path(f)) {
            pending_.erase(inc->uri);
            publish(publisher_.drop(inc->uri));
        }
    }
    DiagnosticsByUri diagnostics = diagnostics_of(outcome, *doc, ws_);
    // Open documents the run read get their list too, empty when clean.
    for (const std::string& f : files_of_[uri])
        if (const Document* inc = ws_.docs.find_path(f)) diagnostics[inc->uri];
    publish(publisher_.set(uri, std::move(diagnostics)));
    if (trace_) {
        // The run alone, and the time from the arrival of the message that
        // asked for it (read and parsed, debounced, checked, published).
        using ms = std::chrono::duration<double, std::milli>;
        char text[96];
        std::snprintf(text, sizeof text, "check: %.3f ms; arrival to publish: %.3f ms",
                      ms(checked - started).count(), ms(Clock::now() - arrived_[uri]).count());
        send(notification("$/logTrace", {{"message", std::string(text) + " " + uri}}));
    }
}

void Server::run_due_checks(bool all) {
    auto now = Clock::now();
    // The URIs are collected first because check_owner erases from pending_ while it runs, which
    // could invalidate the iterator of a loop over the map. A URI whose document an earlier check
    // in this pass found to be included is still visited; check_owner then only withdraws its
    // list.
    std::vector<std::string> due;
    for (const auto& [uri, when] : pending_)
        if (all || when <= now) due.push_back(uri);
    for (const std::string& uri : due) {
        pending_.erase(uri);
        check_owner(uri);
    }
}

int Server::wait_time() const {
    if (symbols_.busy()) return 0;
    if (pending_.empty()) return -1;
    auto earliest = pending_.begin()->second;
    for (const auto& [uri, when] : pending_) earliest = std::min(earliest, when);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(earliest - Clock::now()).count();
    return ms < 0 ? 0 : static_cast<int>(ms) + 1;
}

// A body that does not parse may be framed wrong. Too long a Content-Length
// runs into the next message, which is read again from where the first
// value ends; too short a one leaves the rest of its message before the
// next header. Either way each request is answered once, under its id.
ParsedMessage Server::read_message(std::string_view body) {
    ParsedMessage m = parse_message(body);
    if (!m.malformed) return m;
    JsonScan scan;
    size_t end = scan.feed(body);
    if (scan.ended()) {
        ParsedMessage first = parse_message(body.substr(0, end));
        if (!first.malformed) {
            transport_.unread(body.substr(end));
            return first;
        }
    } else {
        std::string whole = std::string(body) + transport_.take_before_header();
        ParsedMessage joined = parse_message(whole);
        if (!joined.malformed) return joined;
        scan.feed(std::string_view(whole).substr(body.size()));
    }
    size_t at = body.find("Content-Length:");
    if (at != std::string::npos) transport_.unread(body.substr(at));
    m.id = id_from_text(scan.id());
    return m;
}

int Server::run() {
    while (!exit_ && !peer_gone_) {
        ReadResult r = transport_.read(wait_time());
        switch (r.status) {
            case ReadStatus::Timeout:
                run_due_checks(false);
                if (symbols_.busy()) index_step();
                continue;
            case ReadStatus::Closed: return shutdown_ ? 0 : 1;  // the client is gone
            case ReadStatus::BadFrame:
                send(error_response(nullptr, error_code::PARSE_ERROR, "bad message frame: " + r.body));
                continue;
            case ReadStatus::TooLarge:
                send(error_response(id_from_text(r.id), error_code::INVALID_REQUEST,
                                    "message of " + std::to_string(r.length) + " bytes dropped (limit " +
                                        std::to_string(MAX_MESSAGE_BYTES) + ")"));
                continue;
            case ReadStatus::Message: break;
        }
        message_arrived_ = Clock::now();
        ws_.trim_cache();
        std::optional<Reply> answer = dispatcher_.handle(read_message(r.body));
        if (answer) send_text(answer->text());
        // Changes that come in a burst are checked once, after it.
        if (transport_.input_pending()) continue;
        run_due_checks(false);
        if (refresh_due_) send_request("workspace/diagnostic/refresh", nullptr);
        refresh_due_ = false;
    }
    return exit_ && shutdown_ ? 0 : 1;
}

}  // namespace qtav::lsp
