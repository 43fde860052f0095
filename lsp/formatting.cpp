/*
 * Answers formatting requests with text edits, or with an empty list when the layout is not
 * proven. Both requests lay out the whole document, with the settings for its path and the
 * workspace's compile options, and turn the line differences into edits whose positions refer to
 * the unchanged text. A range request keeps the changes that touch its lines, applies them to a
 * copy and has that copy proven before its edits are returned. The stored document itself is not
 * altered here.
 */
#include "lsp/formatting.h"

#include <string>
#include <vector>

#include "lsp/text_lines.h"
#include "tools/qtav_fmt/fmt_settings.h"
#include "tools/qtav_fmt/proof.h"
#include "tools/qtav_fmt/unified_diff.h"

namespace qtav::lsp {

namespace {

// The layout of the document: its .editorconfig, then the editor's own
// indentation from the request.
fmt::LayoutSettings layout_for(const Document& doc, const json& params) {
    fmt::SettingOverrides overrides;
    if (params.contains("options")) {
        const json& o = params["options"];
        if (o.contains("insertSpaces") && o["insertSpaces"].is_boolean())
            overrides.indent_with_tabs = !o["insertSpaces"].get<bool>();
        if (o.contains("tabSize") && o["tabSize"].is_number_integer()) {
            int size = o["tabSize"].get<int>();
            // A size outside 1 to 16 is ignored, which leaves the indent size without an override
            // from the request.
            if (size >= 1 && size <= 16) overrides.indent_size = size;
        }
    }
    std::string problem;
    return fmt::settings_for(doc.path, overrides, problem);
}

fmt::CompileOptions compile_options(const Document& doc, const Workspace& ws) {
    fmt::CompileOptions o;
    o.working_directory = folder_of(doc.path);
    std::string base = doc.path.substr(doc.path.rfind('/') + 1);
    size_t dot = base.rfind('.');
    // A leading dot does not count as an extension: "notes" becomes "notes.q" and ".x" becomes
    // ".x.q", while "a.inc" stays as it is.
    o.file_name = dot == std::string::npos || dot == 0 ? base + ".q" : base;
    o.defines = ws.settings.defines;
    o.tavpath = ws.settings.tavpath;
    o.dpath = ws.settings.dpath;
    return o;
}

// A place after `line` whole lines: its start, or the end of a last line
// that has no line end.
json line_start(const TextLines& lines, const std::string& text, size_t line) {
    if (line < lines.count() || (!text.empty() && text.back() == '\n')) return position_json(static_cast<int>(line), 0);
    const size_t last = lines.count() - 1;
    return position_json(static_cast<int>(last), static_cast<int>(lines.line(last).size()));
}

// A change that removes no lines gets a range whose start and end coincide, which makes it a plain
// insertion.
json edits_of(const std::string& text, const std::vector<fmt::LineChange>& changes) {
    TextLines lines(text);
    json edits = json::array();
    for (const fmt::LineChange& c : changes)
        edits.push_back({{"range",
                          {{"start", line_start(lines, text, c.first_line)},
                           {"end", line_start(lines, text, c.first_line + c.removed)}}},
                         {"newText", c.inserted}});
    return edits;
}

// The text with only these changes made.
std::string applied(const std::string& text, const std::vector<fmt::LineChange>& changes) {
    TextLines lines(text);
    std::string out;
    // The changes must be in ascending order and must not overlap: `at` only moves forward, and
    // from - at is unsigned.
    size_t at = 0;  // byte offset in text
    for (const fmt::LineChange& c : changes) {
        size_t from = c.first_line < lines.count() ? lines.offset(c.first_line, 0) : text.size();
        size_t to = c.first_line + c.removed < lines.count() ? lines.offset(c.first_line + c.removed, 0) : text.size();
        out.append(text, at, from - at);
        out += c.inserted;
        at = to;
    }
    out.append(text, at, std::string::npos);
    return out;
}

}  // namespace

json format_document(Workspace& ws, const json& params) {
    const Document& doc = ws.document(params);
    fmt::Outcome o = fmt::format_and_prove(doc.text, layout_for(doc, params), compile_options(doc, ws));
    if (o.verdict != fmt::Verdict::Formatted) return json::array();
    return edits_of(doc.text, fmt::line_changes(doc.text, o.formatted));
}

json format_range(Workspace& ws, const json& params) {
    const Document& doc = ws.document(params);
    const fmt::CompileOptions compile = compile_options(doc, ws);
    fmt::Outcome o = fmt::format_and_prove(doc.text, layout_for(doc, params), compile);
    if (o.verdict != fmt::Verdict::Formatted) return json::array();
    const json& range = params.at("range");
    const size_t first = range.at("start").at("line").get<size_t>();
    size_t last = range.at("end").at("line").get<size_t>();
    // A range that ends at the start of a line does not take that line.
    if (last > first && range.at("end").at("character").get<size_t>() == 0) --last;
    std::vector<fmt::LineChange> chosen;
    for (fmt::LineChange& c : fmt::line_changes(doc.text, o.formatted)) {
        // The last old line the change replaces; an insertion replaces none and counts as its
        // first_line.
        const size_t end = c.first_line + (c.removed ? c.removed - 1 : 0);
        if (end >= first && c.first_line <= last + (c.removed ? 0 : 1)) chosen.push_back(std::move(c));
    }
    if (chosen.empty()) return json::array();
    // Part of a proven layout is proven again on its own.
    if (!fmt::prove_same_module(doc.text, applied(doc.text, chosen), compile).empty()) return json::array();
    return edits_of(doc.text, chosen);
}

}  // namespace qtav::lsp
