// The settings of one file: from the .editorconfig files above it, then
// from the command line.
#pragma once
#include <optional>
#include <string>

#include "tools/qtav_fmt/layout_rules.h"

namespace qtav::fmt {

// What the command line sets; nothing keeps the file's own setting.
struct SettingOverrides {
    std::optional<bool> indent_with_tabs;
    std::optional<int> indent_size;
    std::optional<int> max_line_length;
    std::optional<KeywordCase> keyword_case;
};

// The layout settings for the file at `path` (absolute). `problem` receives
// the reason when an .editorconfig file cannot be read; the defaults and
// the overrides still apply then.
LayoutSettings settings_for(const std::string& path, const SettingOverrides& overrides, std::string& problem);

std::optional<KeywordCase> keyword_case_named(const std::string& name);

}  // namespace qtav::fmt
