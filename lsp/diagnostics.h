// publishDiagnostics: what a check found, placed in the files it concerns,
// and the published lists of every URI kept as the union of what each
// checked document contributed to it.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "lsp/check.h"
#include "lsp/json_rpc.h"
#include "lsp/workspace.h"

namespace qtav::lsp {

constexpr int SEVERITY_ERROR = 1;
constexpr int SEVERITY_INFORMATION = 3;
inline constexpr const char* DIAGNOSTIC_SOURCE = "qtav";

using DiagnosticsByUri = std::map<std::string, std::vector<json>>;

// The diagnostics of one check of `doc`, by URI (the document always has
// an entry, empty when it compiled without notes).
DiagnosticsByUri diagnostics_of(const CheckOutcome& outcome, const Document& doc, Workspace& ws);
// A diagnostic that says why a document is not checked.
json refusal_diagnostic(const std::string& why);

class DiagnosticsPublisher {
public:
    // Replaces what `owner` contributes; returns the notifications to send.
    std::vector<json> set(const std::string& owner, DiagnosticsByUri diagnostics);
    std::vector<json> drop(const std::string& owner) { return set(owner, {}); }
    // What is published for a URI now.
    json list(const std::string& uri) const;

private:
    json publish(const std::string& uri) const;
    std::map<std::string, DiagnosticsByUri> by_owner_;
};

}  // namespace qtav::lsp
