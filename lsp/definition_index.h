// The definitions of one source text, from the translator's events where
// it compiles and from a light scan (the translator's own lexer run as if
// every line were in a branch passed over, and the definition keywords)
// after the first error.
#pragma once
#include <string>
#include <string_view>
#include <vector>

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

// The definitions of a source text: for the part the translator compiles,
// what its events say (run as the file `path`, its includes read from
// disk); after the first error, what the light scan of the rest finds.
DefinitionIndex index_definitions(std::string_view text, const std::string& path = {});
// The light scan alone: the lexer over every line as if passed over, and
// the definition keywords.
DefinitionIndex scan_definitions(std::string_view text);

}  // namespace qtav::lsp
