// The layout rules: block indentation, blanks between pieces, the case of
// reserved names, blank lines, and the wrapping of long lines. Every rule
// keeps the translator's token sequence and every blank it gives a meaning
// to, so the rules hold in the branches of COMPILE IF that a run does not
// compile as well; wrapping, which adds line ends, is done only where every
// run compiles the line.
#pragma once
#include <string>
#include <string_view>

namespace qtav::fmt {

enum class KeywordCase { Lower, Upper, Keep };

struct LayoutSettings {
    bool indent_with_tabs = false;
    int indent_size = 3;           // blanks per level
    int max_line_length = 0;       // 0: lines are not wrapped
    KeywordCase keyword_case = KeywordCase::Lower;
};

std::string format_layout(std::string_view text, const LayoutSettings& settings);

}  // namespace qtav::fmt
