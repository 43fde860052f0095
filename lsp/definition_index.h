// The definitions of one source text, from the translator's events where
// it compiles and from a light scan (the translator's own lexer run as if
// every line were in a branch passed over, and the definition keywords)
// after the first error.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "translator/api.h"

namespace qtav::lsp {

enum class DefinitionKind { Entry, Procedure, Command, Keyset, Key, Constant, Universal, Include };

struct Span {
    int line = 0;            // 0-based
    int start = 0, end = 0;  // byte columns, end exclusive
};

struct Definition {
    DefinitionKind kind;
    std::string name;    // as written (key names and entries upper-cased by the lexer)
    std::string detail;  // procedure: "(a, var b)"; constant: its value text; include: the name
    Span name_span;      // the name (the keyword for entries)
    int first_line = 0;  // the definition from its keyword ...
    int last_line = 0;   // ... to the line before the next definition
    int last_column = 0;
};

struct DefinitionIndex {
    std::vector<Definition> definitions;
    // Finds by upper-cased name among the kinds a use of a name can mean.
    const Definition* find(std::string_view upper_name) const;
};

// What the translator's events say of a source text (run as the file
// `path`, its includes read from disk): the definitions of the main file,
// the constants they define (for the light scan's COMPILE IF), and the byte
// offset up to which they say all there is (the text's end when it
// compiles).
struct EventDefinitions {
    DefinitionIndex index;
    std::vector<ScanConstant> constants;
    size_t covered = 0;
};
EventDefinitions definitions_from_events(std::string_view text, const std::string& path = {});

// The definitions of a source text: for the part the translator compiles,
// what its events say; after the first error, what the light scan of the
// rest finds.
DefinitionIndex index_definitions(std::string_view text, const std::string& path = {});
// The light scan alone: the lexer over the lines as if passed over, but
// for the COMPILE IF branches not taken (read against `constants`), and the
// definition keywords.
DefinitionIndex scan_definitions(std::string_view text, const std::vector<ScanConstant>& constants = {});

}  // namespace qtav::lsp
