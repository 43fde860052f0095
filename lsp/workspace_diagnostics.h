// workspace/diagnostic: every file of the workspace checked as the main
// file of a run, each run's result kept for as long as what it read (the
// file, the files it included, their folders) stays as it was.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lsp/diagnostics.h"
#include "lsp/json_rpc.h"
#include "lsp/workspace.h"
#include "platform/files.h"

namespace qtav::lsp {

// A file whose time of change lies less than this before a run may change
// again within the same timestamp unseen: such a run is not kept.
constexpr int64_t STAMP_SETTLE_NS = 2'000'000'000;

using DiagnosticsByPath = std::map<std::string, std::vector<json>>;

// One input of a run as the run found it: an open document by its
// revision, else the file or folder on disk by its stamp.
struct InputStamp {
    std::string path;
    uint64_t revision = 0;                    // 0: not open
    std::optional<platform::FileStamp> disk;  // nothing: no such file
    friend bool operator==(const InputStamp&, const InputStamp&) = default;
};

struct FileRun {
    std::vector<InputStamp> inputs;
    bool settled = false;         // every input on disk older than STAMP_SETTLE_NS when the run began
    std::set<std::string> reads;  // the files the run read besides its main file
    DiagnosticsByPath diagnostics;
};

// The result ids a client holds, by the path of the file each is about;
// entries of URIs that name no file are passed over. An RpcError when the
// list is missing or an entry is not a uri and a value.
std::map<std::string, std::string> previous_result_ids(const json& params);

class WorkspaceChecks {
public:
    // The WorkspaceDiagnosticReport of the files (sorted; byte columns): each
    // file's report full, or unchanged where the client holds its id; an
    // open document's is what is published for it (`published`), with its
    // version. A file reported before that is no longer gets an empty
    // report, so that the client lets its diagnostics go.
    json report(const std::vector<std::string>& files, const std::map<std::string, std::string>& previous,
                Workspace& ws, const DiagnosticsPublisher& published);
    // The diagnostics of the workspace's files, by path. Each file is run
    // as a main file, and its run counts unless the run of another file of
    // the list reads it: its errors then lie where that run places them, as
    // for an open document that an open document includes (a file meant to
    // be included often compiles only there). Of files that only include
    // one another, the first in order of path counts. Every file of the
    // list has an entry; other files only where a run placed something.
    DiagnosticsByPath diagnose(const std::vector<std::string>& files, Workspace& ws);
    void forget_all() { runs_.clear(); }
    // How many runs the last diagnose made (the others were kept ones).
    size_t last_runs() const { return last_runs_; }

private:
    const FileRun& run(const std::string& path, Workspace& ws);
    std::map<std::string, FileRun> runs_;
    std::set<std::string> reported_;  // by the last report
    CheckSettings settings_;
    size_t last_runs_ = 0;
};

// The name of a list of diagnostics: equal lists, equal ids.
std::string diagnostics_result_id(const json& items);

}  // namespace qtav::lsp
