// The change formatting makes, as a unified diff (--diff).
#pragma once
#include <string>
#include <vector>

namespace qtav::fmt {

// "--- a/NAME", "+++ b/NAME" and hunks with three lines of context; empty
// when the texts are equal.
std::string unified_diff(const std::string& before, const std::string& after, const std::string& name);

// One run of changed lines: `removed` lines of the old text from
// `first_line` (0-based) are replaced by `inserted` (whole lines with their
// line ends).
struct LineChange {
    size_t first_line = 0;
    size_t removed = 0;
    std::string inserted;
};
std::vector<LineChange> line_changes(const std::string& before, const std::string& after);

}  // namespace qtav::fmt
