#include "tools/qtav_fmt/proof.h"

#include <algorithm>

namespace qtav::fmt {

namespace {

// The first line at which two texts differ, counted from 1.
int first_changed_line(const std::string& a, const std::string& b) {
    auto [pa, pb] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return 1 + static_cast<int>(std::count(a.begin(), pa, '\n'));
}

}  // namespace

std::string first_difference(const std::vector<uint8_t>& original, const std::vector<uint8_t>& formatted) {
    if (original == formatted) return {};
    auto [a, b] = std::mismatch(original.begin(), original.end(), formatted.begin(), formatted.end());
    const size_t at = static_cast<size_t>(a - original.begin());
    std::string where = "the modules differ first at byte " + std::to_string(at);
    if (a == original.end() || b == formatted.end())
        where += " (the " + std::string(a == original.end() ? "original's" : "formatted text's") +
                 " module ends there)";
    return where + " (" + std::to_string(original.size()) + " and " + std::to_string(formatted.size()) +
           " bytes)";
}

Outcome format_and_prove(const std::string& original, const LayoutSettings& layout, const CompileOptions& compile) {
    Outcome out;
    CompiledText before = compile_text(original, compile);
    if (before.status != 0) {
        out.verdict = Verdict::NotCompiled;
        out.message = before.message;
        return out;
    }
    out.formatted = format_layout(original, layout);
    if (out.formatted == original) return out;
    if (format_layout(out.formatted, layout) != out.formatted) {
        out.verdict = Verdict::NotProven;
        out.message = "formatting the formatted text changes it again, first at line " +
                      std::to_string(first_changed_line(out.formatted, format_layout(out.formatted, layout)));
        return out;
    }
    CompiledText after = compile_text(out.formatted, compile);
    if (after.status != 0) {
        out.verdict = Verdict::NotProven;
        out.message = "the formatted text does not compile: " + after.message;
        return out;
    }
    std::string difference = first_difference(before.module, after.module);
    if (!difference.empty()) {
        out.verdict = Verdict::NotProven;
        out.message = difference + "; the text changes first at line " +
                      std::to_string(first_changed_line(original, out.formatted));
        return out;
    }
    out.verdict = Verdict::Formatted;
    return out;
}

}  // namespace qtav::fmt
