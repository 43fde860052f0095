// One check of a document: the translator run in process on the editor's
// text (and the text of every open document it includes), writing nothing.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lsp/document_store.h"
#include "translator/api.h"

namespace qtav::lsp {

struct CheckSettings {
    std::optional<std::string> tavpath, dpath;  // search lists; nothing keeps the inherited one
    std::vector<std::string> defines;           // /D texts, "NAME=value"
};

// A file that included the next one of the chain, and the byte offset in it
// just past the INCLUDE directive.
struct IncludeStep {
    std::string path;
    long long directive_end = -1;
};

struct CompilerNote {
    std::string path;
    int line = 0;  // 1-based
    std::string text;
};

struct CheckOutcome {
    bool compiled = false;
    int number = 0;
    std::string message;
    bool has_location = false;
    bool in_define_option = false;    // the error lies in a /D text
    std::string path;                 // the file the location block names
    int line = 0, column = 0;         // as in the location block
    int token_length = 0;             // of the current token when it is a name or number
    std::vector<IncludeStep> chain;   // outermost (the document) first
    std::vector<CompilerNote> notes;  // COMPILER_MSG lines
    std::set<std::string> files;      // every file the run asked for, by path
};

CheckOutcome check_document(const Document& doc, const DocumentStore& docs, const CheckSettings& settings);
// A check run of the file `path` (its text and that of the files it
// includes from the open documents, else from disk) recording its events;
// `texts` replaces the text of the files it names; with `tokens`, every
// token too.
CompileResult compile_with_events(const std::string& path, const DocumentStore& docs, const CheckSettings& settings,
                                  const std::map<std::string, std::string>* texts = nullptr, bool tokens = false);
// The name the translator's search finds for an INCLUDE name, seen from the
// directory `dir` under the settings' search lists, as an absolute path;
// nothing when it finds none.
std::optional<std::string> find_include(const std::string& name, const std::string& dir,
                                        const CheckSettings& settings);

}  // namespace qtav::lsp
