#include "tools/qtav_fmt/proof.h"

#include <algorithm>
#include <functional>
#include <future>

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

// The two compilations run beside the formatting: the original's from the
// start, the formatted text's while the stability pass runs (the
// translator's runs share no state).
Outcome format_and_prove(const std::string& original, const LayoutSettings& layout, const CompileOptions& compile) {
    Outcome out;
    std::future<CompiledText> before = std::async(std::launch::async, compile_text, std::cref(original), std::cref(compile));
    out.formatted = format_layout(original, layout);
    std::future<CompiledText> after;
    std::string again;
    if (out.formatted != original) {
        after = std::async(std::launch::async, compile_text, std::cref(out.formatted), std::cref(compile));
        again = format_layout(out.formatted, layout);
    }
    CompiledText compiled = before.get();
    if (compiled.status != 0) {
        out.verdict = compiled.status == NOT_INCLUDED ? Verdict::NotProven : Verdict::NotCompiled;
        out.message = compiled.message;
        return out;
    }
    if (out.formatted == original) return out;
    CompiledText recompiled = after.get();
    if (again != out.formatted) {
        out.verdict = Verdict::NotProven;
        out.message = "formatting the formatted text changes it again, first at line " +
                      std::to_string(first_changed_line(out.formatted, again));
        return out;
    }
    if (recompiled.status != 0) {
        out.verdict = Verdict::NotProven;
        out.message = "the formatted text does not compile: " + recompiled.message;
        return out;
    }
    std::string difference = first_difference(compiled.module, recompiled.module);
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
