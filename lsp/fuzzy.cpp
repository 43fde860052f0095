#include "lsp/fuzzy.h"

namespace qtav::lsp {

namespace {

constexpr int MATCH = 1, FOLLOWING = 4, WORD_START = 6, AT_START = 10, EXACT_CASE_BLIND = 20;

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool word_start(std::string_view name, size_t at) {
    if (at == 0) return true;
    char before = name[at - 1], c = name[at];
    return before == '_' || (before >= 'a' && before <= 'z' && c >= 'A' && c <= 'Z');
}

}  // namespace

// Greedy from the left, preferring a word start when one comes before the
// next plain occurrence is needed: good enough for names of a few dozen bytes.
std::optional<int> fuzzy_score(std::string_view query, std::string_view name) {
    if (query.empty()) return 0;
    int score = 0;
    size_t at = 0;
    size_t last = std::string_view::npos;
    for (size_t q = 0; q < query.size(); ++q) {
        char want = fold(query[q]);
        size_t found = std::string_view::npos, start = std::string_view::npos;
        for (size_t k = at; k < name.size(); ++k) {
            if (fold(name[k]) != want) continue;
            if (found == std::string_view::npos) found = k;
            if (word_start(name, k)) {
                start = k;
                break;
            }
            if (last != std::string_view::npos && k == last + 1) break;  // the run goes on
        }
        if (found == std::string_view::npos) return std::nullopt;
        // A word start wins over a plain match, unless the plain one
        // continues the run of the characters before.
        size_t k = start != std::string_view::npos && !(last != std::string_view::npos && found == last + 1)
                       ? start
                       : found;
        score += MATCH;
        if (k == 0) score += AT_START;
        if (word_start(name, k)) score += WORD_START;
        if (last != std::string_view::npos && k == last + 1) score += FOLLOWING;
        last = k;
        at = k + 1;
    }
    if (query.size() == name.size()) score += EXACT_CASE_BLIND;
    return score;
}

}  // namespace qtav::lsp
