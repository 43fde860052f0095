#include "tools/qtav_fmt/proof.h"

#include <algorithm>
#include <functional>
#include <future>

#include "translator/run/module_layout.h"

namespace qtav::fmt {

namespace {

// The first line at which two texts differ, counted from 1.
int first_changed_line(const std::string& a, const std::string& b) {
    auto [pa, pb] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return 1 + static_cast<int>(std::count(a.begin(), pa, '\n'));
}

}  // namespace

std::string first_difference(const CompiledText& original, const CompiledText& formatted) {
    if (original.module == formatted.module && original.attributes == formatted.attributes) return {};
    // The bytes are counted over each module followed by its attributes.
    auto joined = [](const CompiledText& c) {
        std::vector<uint8_t> all = c.module;
        all.insert(all.end(), c.attributes.begin(), c.attributes.end());
        return all;
    };
    const std::vector<uint8_t> a = joined(original), b = joined(formatted);
    const size_t length = original.module.size();
    const size_t at = static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    auto dword = [&](size_t field) -> size_t {
        if (field + 4 > length) return 0;
        return a[field] | a[field + 1] << 8 | a[field + 2] << 16 | static_cast<size_t>(a[field + 3]) << 24;
    };
    const size_t strings = dword(HDR_STRING_AREA_OFFSET), links = dword(HDR_LINK_TABLE_OFFSET);
    const char* part = at < HEADER_SIZE                        ? "the header"
                       : at < strings                           ? "the code"
                       : at < links                             ? "the string area"
                       : at < length                            ? "the link table"
                       : !original.attributes.empty() || !formatted.attributes.empty()
                           ? "the extended attributes"
                           : "the end of the module";
    return "the modules differ first at byte " + std::to_string(at) + ", in " + part + " (" +
           std::to_string(a.size()) + " and " + std::to_string(b.size()) + " bytes with the attributes)";
}

std::string prove_same_module(const std::string& original, const std::string& candidate,
                              const CompileOptions& compile) {
    std::future<CompiledText> before =
        std::async(std::launch::async, compile_text, std::cref(original), std::cref(compile));
    CompiledText after = compile_text(candidate, compile);
    CompiledText compiled = before.get();
    if (compiled.status != 0) return "it does not compile: " + compiled.message;
    if (after.status != 0) return "the formatted text does not compile: " + after.message;
    return first_difference(compiled, after);
}

// The layout is made on a thread of its own beside the original's
// compilation; the formatted text compiles after that one on this thread,
// in the memory it left (the translator's runs share no state). That the
// layout is stable (formatting the formatted text changes nothing) is a
// property of the rules, held by their tests, the corpus run and the fuzz
// target rather than checked again on every run: an unstable rule could
// only make a later run rewrite the file once more, and that rewrite is
// proven as this one is.
Outcome format_and_prove(const std::string& original, const LayoutSettings& layout, const CompileOptions& compile) {
    Outcome out;
    std::future<std::string> formatted =
        std::async(std::launch::async, format_layout, std::string_view(original), std::cref(layout));
    CompiledText compiled = compile_text(original, compile);
    out.formatted = formatted.get();
    if (compiled.status != 0) {
        out.verdict = compiled.status == NOT_INCLUDED ? Verdict::NotProven : Verdict::NotCompiled;
        out.message = compiled.message;
        return out;
    }
    if (out.formatted == original) return out;
    const CompiledText recompiled = compile_text(out.formatted, compile);
    if (recompiled.status != 0) {
        out.verdict = Verdict::NotProven;
        out.message = "the formatted text does not compile: " + recompiled.message;
        return out;
    }
    std::string difference = first_difference(compiled, recompiled);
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
