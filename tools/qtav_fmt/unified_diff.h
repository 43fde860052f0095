// The change formatting makes, as a unified diff (--diff).
#pragma once
#include <string>

namespace qtav::fmt {

// "--- a/NAME", "+++ b/NAME" and hunks with three lines of context; empty
// when the texts are equal.
std::string unified_diff(const std::string& before, const std::string& after, const std::string& name);

}  // namespace qtav::fmt
