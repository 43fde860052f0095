// Fuzzy matching of a query against a name, blind to case: the query's
// characters in order, anywhere in the name.
#pragma once
#include <optional>
#include <string_view>

namespace qtav::lsp {

// The score of a match (higher is better: a prefix, characters that follow
// one another, characters at the start of a word of the name), or nothing
// when the name does not hold the query's characters in order. An empty
// query matches everything with score 0.
std::optional<int> fuzzy_score(std::string_view query, std::string_view name);

}  // namespace qtav::lsp
