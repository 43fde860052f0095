// The server: the message loop over the transport, the document life
// cycle, settings, and the debounced checks that publish diagnostics.
#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "lsp/diagnostics.h"
#include "lsp/inlay_hints.h"
#include "lsp/json_rpc.h"
#include "lsp/transport.h"
#include "lsp/workspace.h"
#include "lsp/workspace_diagnostics.h"
#include "lsp/workspace_symbols.h"

namespace qtav::lsp {

constexpr int DEFAULT_DEBOUNCE_MS = 50;  // a burst of changes is checked once it is this quiet

class Server {
public:
    Server(int in_fd, int out_fd);
    // Runs until `exit` or the end of input; returns the exit status.
    int run();

private:
    using Clock = std::chrono::steady_clock;
    void register_handlers();
    json initialize(const json& params);
    void read_settings(const json& settings);
    void open_document(const json& params);
    void change_document(const json& params);
    void close_document(const json& params);
    void schedule(const std::string& uri);
    void run_due_checks(bool all);
    void check_owner(const std::string& uri);
    bool included_elsewhere(const std::string& uri) const;
    ParsedMessage read_message(std::string_view body);
    using DocumentRequest = std::function<json(Workspace&, const json&)>;
    void on_document_request(const std::string& method, DocumentRequest handler);
    // The same for a handler that writes its result as JSON text, in which
    // it gives the client's columns itself.
    using DocumentTextRequest = std::function<JsonText(Workspace&, const json&)>;
    void on_document_text_request(const std::string& method, DocumentTextRequest handler);
    json pull_diagnostics(const json& params);
    json workspace_diagnostics(const json& params);
    // The client is to be asked to pull every diagnostic again, where it can be.
    void refresh_diagnostics();
    // The files whose runs may read the document: every file of the
    // workspace with `whole_workspace`, else the open documents that
    // include it; the document itself first either way.
    std::vector<std::string> runs_reading(const json& params, bool whole_workspace);
    void start_indexing();
    void index_step();
    void watched_files_changed(const json& params);
    void send_request(const std::string& method, json params);
    // Diagnostics go out unless the client asks for them; a refusal (no
    // list to ask for) always does.
    void publish(std::vector<json> notes, bool always = false);
    void send(const json& message);
    void send_text(const std::string& message);
    void show_message(int type, const std::string& text);
    int wait_time() const;

    Transport transport_;
    Dispatcher dispatcher_;
    Workspace ws_;
    DiagnosticsPublisher publisher_;
    SymbolIndex symbols_;
    WorkspaceChecks workspace_checks_;
    bool client_pulls_ = false;           // the client asks for diagnostics: none are published
    bool client_progress_ = false;        // the client takes window/workDoneProgress
    bool client_watch_register_ = false;  // and registers file watchers on request
    bool client_refreshes_ = false;       // and takes workspace/diagnostic/refresh
    bool refresh_due_ = false;
    bool progress_open_ = false;
    int progress_percent_ = -1;
    int next_request_id_ = 1;
    std::map<std::string, Clock::time_point> pending_;  // document URI -> when to check
    std::map<std::string, Clock::time_point> last_change_;
    std::map<std::string, Clock::time_point> arrived_;  // of the message that scheduled the check
    Clock::time_point message_arrived_;
    std::map<std::string, std::set<std::string>> files_of_;  // checked document -> files its run read
    int debounce_ms_ = DEFAULT_DEBOUNCE_MS;
    InlayHintSettings hints_;
    bool utf16_ = true;   // the client counts columns in UTF-16 units
    bool trace_ = false;  // $/logTrace of each check's time
    bool shutdown_ = false;
    bool exit_ = false;
    bool peer_gone_ = false;
};

}  // namespace qtav::lsp
