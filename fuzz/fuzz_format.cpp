// Fuzz target: the formatter. For every input that compiles, the formatted
// text compiles to the same module (with its attributes), and formatting
// it again changes nothing. The first byte chooses the settings (indent
// style and size, keyword case, wrapping), the rest is the source.
// Compilation goes through the translator's library interface, in memory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/qtav_fmt/compile_text.h"
#include "tools/qtav_fmt/layout_rules.h"

namespace {

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

qtav::fmt::LayoutSettings settings_from(uint8_t b) {
    qtav::fmt::LayoutSettings s;
    s.indent_with_tabs = (b & 1) != 0;
    s.indent_size = 1 + ((b >> 1) & 3);
    s.keyword_case = (b & 0x08) ? qtav::fmt::KeywordCase::Upper : qtav::fmt::KeywordCase::Lower;
    if (b & 0x10) s.max_line_length = 20 + ((b >> 5) & 7) * 10;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const qtav::fmt::LayoutSettings settings = settings_from(data[0]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    qtav::fmt::CompileOptions options;
    options.file_name = "in.q";
    const qtav::fmt::CompiledText before = qtav::fmt::compile_text(text, options);
    if (before.status != 0) {
        // A source that does not compile is refused; the layout must still
        // end (and is stable), as the editor's range requests may ask.
        const std::string formatted = qtav::fmt::format_layout(text, settings);
        if (qtav::fmt::format_layout(formatted, settings) != formatted) finding("not stable (a refused source)");
        return 0;
    }
    const std::string formatted = qtav::fmt::format_layout(text, settings);
    if (qtav::fmt::format_layout(formatted, settings) != formatted) finding("formatting the formatted text changes it");
    if (formatted == text) return 0;
    const qtav::fmt::CompiledText after = qtav::fmt::compile_text(formatted, options);
    if (after.status != 0) finding("the formatted text does not compile");
    if (after.module != before.module || after.attributes != before.attributes)
        finding("the formatted text compiles to another module");
    return 0;
}
