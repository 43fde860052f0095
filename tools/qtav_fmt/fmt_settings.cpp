/*
 * Works out the layout settings of one file in three layers: the defaults of LayoutSettings, then
 * the pairs the editorconfig library finds for the path, then the command line's overrides. A
 * value that is unknown or out of range is passed over, so the layer below it stays in force. A
 * parse failure skips the middle layer and is reported through the caller's string, while settings
 * are still returned.
 */
#include "tools/qtav_fmt/fmt_settings.h"

#include <editorconfig/editorconfig.h>

#include <charconv>
#include <string_view>

namespace qtav::fmt {

namespace {

// The one setting of qtav-fmt's own in .editorconfig files.
constexpr std::string_view KEYWORD_CASE_KEY = "qtav_keyword_case";
constexpr int LARGEST_INDENT = 16;

// The number only if it fills the whole text and lies from `low` to `high`, both included; "4 " or
// "tab" gives nothing.
std::optional<int> number_in(std::string_view text, int low, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

// Owns one library handle and frees it on every way out of a scope. Copying is deleted because two
// owners would destroy the same handle twice.
class EditorConfig {
public:
    EditorConfig() : handle_(editorconfig_handle_init()) {}
    ~EditorConfig() { editorconfig_handle_destroy(handle_); }
    EditorConfig(const EditorConfig&) = delete;
    EditorConfig& operator=(const EditorConfig&) = delete;
    editorconfig_handle get() const { return handle_; }

private:
    editorconfig_handle handle_;
};

}  // namespace

std::optional<KeywordCase> keyword_case_named(const std::string& name) {
    if (name == "lower") return KeywordCase::Lower;
    if (name == "upper") return KeywordCase::Upper;
    if (name == "keep") return KeywordCase::Keep;
    return std::nullopt;
}

LayoutSettings settings_for(const std::string& path, const SettingOverrides& overrides, std::string& problem) {
    LayoutSettings s;
    EditorConfig ec;
    int err = editorconfig_parse(path.c_str(), ec.get());
    if (err != 0) {
        // A positive number is the line of the file that could not be parsed.
        const char* file = editorconfig_handle_get_err_file(ec.get());
        problem = err > 0 ? std::string(file ? file : ".editorconfig") + ":" + std::to_string(err) + ": cannot be read"
                          : editorconfig_get_error_msg(err);
    } else {
        // Kept until the loop ends, since indent_size = tab may come before or after the tab_width
        // it refers to.
        std::optional<int> tab_width;
        bool indent_size_is_tab = false;
        int n = editorconfig_handle_get_name_value_count(ec.get());
        for (int i = 0; i < n; ++i) {
            const char* name = nullptr;
            const char* value = nullptr;
            editorconfig_handle_get_name_value(ec.get(), i, &name, &value);
            // These views point at strings the handle holds, so they must not outlive `ec`.
            const std::string_view key = name, v = value;
            if (key == "indent_style") {
                if (v == "tab") s.indent_with_tabs = true;
                if (v == "space") s.indent_with_tabs = false;
            } else if (key == "indent_size") {
                if (v == "tab") indent_size_is_tab = true;
                // The word "tab" is no number, so the size is left alone here and settled after
                // the loop.
                if (auto size = number_in(v, 1, LARGEST_INDENT)) s.indent_size = *size;
            } else if (key == "tab_width") {
                tab_width = number_in(v, 1, LARGEST_INDENT);
            } else if (key == "max_line_length") {
                if (v == "off") s.max_line_length = 0;
                // Lengths from 1 to 19 are ignored, the same range that the command line refuses.
                if (auto length = number_in(v, 20, 10000)) s.max_line_length = *length;
            } else if (key == KEYWORD_CASE_KEY) {
                if (auto c = keyword_case_named(std::string(v))) s.keyword_case = *c;
            }
        }
        // With indent_size = tab and tab_width = 8 the size becomes 8; without a usable tab_width
        // the size set so far stays.
        if (indent_size_is_tab && tab_width) s.indent_size = *tab_width;
    }
    // Applied last, so that the command line wins. Testing the optional and not its value lets an
    // override of false or 0 count: a length of 0 still switches wrapping off.
    if (overrides.indent_with_tabs) s.indent_with_tabs = *overrides.indent_with_tabs;
    if (overrides.indent_size) s.indent_size = *overrides.indent_size;
    if (overrides.max_line_length) s.max_line_length = *overrides.max_line_length;
    if (overrides.keyword_case) s.keyword_case = *overrides.keyword_case;
    return s;
}

}  // namespace qtav::fmt
