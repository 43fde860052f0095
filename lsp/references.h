// References, document highlight and rename: every place a name is defined
// or used, as the translator's runs resolve it (NameUsed and the definition
// events), so that two locals of one name in two procedures stay apart and a
// use in a COMPILE IF branch that is not compiled is not one.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lsp/workspace.h"
#include "translator/api.h"

namespace qtav::lsp {

// A place of a name in one run: its file, its bytes, and what it names
// ("P:NAME" a procedure, "C:" a command, "K:" a keyset, "N:" a constant,
// "U:" a universal, "L:d:n" local n and "A:d:n" parameter n of the run's
// definition d).
struct NamePlace {
    std::string path;
    long long begin = 0, end = 0;
    std::string key;
    bool declaration = false;
};

// A token of the run's main file.
struct RunToken {
    long long begin = 0, end = 0;
    int code = 0;
};

// What one run of a file says about its names.
struct NameRun {
    std::string main;  // the file run
    bool compiled = false;
    std::vector<NamePlace> places;
    std::vector<std::string> files;  // every file it read, the main one first
    std::vector<std::string> shape;  // its events, for the proof of a rename
    std::vector<RunToken> tokens;    // of the main file, when asked for
};

// A rename, as the proof compares runs: stored names (upper case, cut).
struct RenamedName {
    std::string old_stored, new_stored;
};

// A place a run's events give a name, before its key is made: the kind
// letter of the key, the run's definition it lies in (counted from 1 by
// DefinitionBegun), and whether it declares the name (a definition, a
// constant, a universal, a local's or parameter's first place).
struct EventPlace {
    const Event& event;
    char kind;
    int definition;
    bool declaration;
};
// Every place of the run's events, in their order.
void for_each_place(const CompileResult& result, const std::function<void(const EventPlace&)>& each);
// By the run's file index: whether the file is `main`.
std::vector<bool> main_files(const CompileResult& result, const std::string& main);

// The run of `main` (with `texts` for the files it names); with `renamed`,
// its shape too; with `tokens`, the tokens of the main file.
NameRun name_run(const std::string& main, Workspace& ws, const std::map<std::string, std::string>* texts = nullptr,
                 const RenamedName* renamed = nullptr, bool tokens = false);

// The requests: `mains` are the files whose runs are asked (those that may
// include the document, the document itself among them).
json find_references(Workspace& ws, const json& params, const std::vector<std::string>& mains);
json document_highlight(Workspace& ws, const json& params, const std::vector<std::string>& mains);
json prepare_rename(Workspace& ws, const json& params, const std::vector<std::string>& mains);
// A WorkspaceEdit, or an RpcError that says why the rename is refused.
json rename_symbol(Workspace& ws, const json& params, const std::vector<std::string>& mains);

}  // namespace qtav::lsp
