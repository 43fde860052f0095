/*
 * Answers a code action request by checking the document, proposing edits for the message found
 * and compiling each edit before offering it. Two helpers append candidates to one list, as byte
 * ranges in the current text: one inserts a missing block end, the other respells a name close to
 * a built-in. Each candidate is applied to a copy of the document and checked again, and is
 * dropped when the same message number comes back. The survivors are turned into line and column
 * edits for the editor.
 */
#include "lsp/code_actions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "lsp/diagnostics.h"
#include "lsp/help.h"
#include "lsp/text_lines.h"

namespace qtav::lsp {

namespace {

// The message numbers of a block left without its end, and the keyword
// that ends it (the one that opens it, to find where it started).
struct BlockEnd {
    int number;
    const char* opener;
    const char* end;
};
// Openers are upper case to match first_word's result; the ends are lower case because they are
// inserted as they stand.
constexpr BlockEnd BLOCK_ENDS[] = {
    {88, "IF", "endif"}, {67, "WHILE", "endwhile"}, {72, "LOOP", "endloop"},
    {80, "DO", "enddo"}, {139, "FOR", "endfor"},
};

struct Fix {
    std::string title;
    // Equal offsets make a pure insertion.
    size_t from, to;  // the bytes replaced
    std::string text;
};

char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Empty for a blank line, and for one whose first byte after the blanks cannot belong to a name.
std::string first_word(std::string_view line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string_view::npos) return {};
    size_t end = at;
    while (end < line.size() && is_name_byte(line[end])) ++end;
    return upper_case(line.substr(at, end - at));
}

// The indentation of the innermost block of the kind still open above
// `line`, counted by the first words of the lines.
std::string opener_indent(const TextLines& lines, size_t line, const BlockEnd& b) {
    // Going upwards, each end seen must be paid off by an opener before one counts as open. With
    // IF, IF, ENDIF above the line, ENDIF raises depth to 1, the inner IF lowers it to 0, and the
    // outer IF is the match.
    int depth = 0;
    const std::string end = upper_case(b.end);
    for (size_t n = std::min(line, lines.count()); n-- > 0;) {
        std::string_view l = lines.line(n);
        std::string w = first_word(l);
        // A plain END closes a DO block as well.
        if (w == end || (b.number == 80 && w == "END")) ++depth;
        if (w == b.opener && depth-- == 0) return std::string(l.substr(0, l.find_first_not_of(" \t")));
    }
    return {};
}

// The first line end decides for the whole text; a text without one gets "\n".
std::string line_end_of(std::string_view text) {
    size_t lf = text.find('\n');
    return lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

void block_end_fix(const Document& doc, const TextLines& lines, const CheckOutcome& o, std::vector<Fix>& out) {
    for (const BlockEnd& b : BLOCK_ENDS) {
        if (b.number != o.number) continue;
        // The message's line is 1-based; 0 and 1 both give the first line.
        size_t line = static_cast<size_t>(std::max(0, o.line - 1));
        std::string text = opener_indent(lines, line, b) + b.end + line_end_of(doc.text);
        // The end keyword goes in front of the reported line, or at the end of the text when that
        // line lies past it.
        size_t at = line < lines.count() ? lines.offset(line, 0) : doc.text.size();
        // Without this line end the keyword would be joined to an unfinished last line.
        if (at == doc.text.size() && !doc.text.empty() && doc.text.back() != '\n')
            text = line_end_of(doc.text) + text;
        out.push_back({std::string("Insert ") + b.end, at, at, text});
    }
}

// Does not look at the message number: a name at the error's place is tried whatever the message,
// and the second check decides.
void builtin_fix(const TextLines& lines, const CheckOutcome& o, std::vector<Fix>& out) {
    if (o.line < 1 || o.column < 1) return;
    size_t line = static_cast<size_t>(o.line - 1);
    size_t start = 0;
    std::string_view l = lines.line(line);
    std::string_view name = name_at(l, static_cast<size_t>(o.column - 1), &start);
    if (name.empty()) return;
    for (const std::string& b : builtin_names())
        if (one_edit_apart(name, b)) {
            // Only the first letter is looked at: a lower-case one puts the whole built-in in
            // lower case, otherwise the list's spelling is kept.
            std::string spelt = b;
            // in the case the name was written in
            if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') spelt = lower_case(b);
            out.push_back(
                {"Change to " + spelt, lines.offset(line, start), lines.offset(line, start) + name.size(), spelt});
        }
}

}  // namespace

bool one_edit_apart(std::string_view a, std::string_view b) {
    // From here on b is the longer name, so one case covers both an added and a dropped letter.
    if (a.size() > b.size()) std::swap(a, b);
    if (b.size() - a.size() > 1) return false;
    size_t i = 0;
    while (i < a.size() && fold(a[i]) == fold(b[i])) ++i;
    if (i == a.size()) return a.size() != b.size();  // one letter more at the end, else the same
    auto same = [](std::string_view x, std::string_view y) {
        if (x.size() != y.size()) return false;
        for (size_t k = 0; k < x.size(); ++k)
            if (fold(x[k]) != fold(y[k])) return false;
        return true;
    };
    // b has one extra letter at i: for "lft" and "left", i is 1 and both rests are "ft".
    if (a.size() != b.size()) return same(a.substr(i), b.substr(i + 1));
    if (same(a.substr(i + 1), b.substr(i + 1))) return true;
    // Neighbours swapped: for "elft" and "left", i is 0, the first two letters match crosswise and
    // both rests are "ft".
    return i + 1 < a.size() && fold(a[i]) == fold(b[i + 1]) && fold(a[i + 1]) == fold(b[i]) &&
           same(a.substr(i + 2), b.substr(i + 2));
}

json code_actions(Workspace& ws, const json& params) {
    Document& doc = ws.document(params);
    json actions = json::array();
    const json& range = params.at("range");
    int first = range.at("start").at("line").get<int>(), last = range.at("end").at("line").get<int>();
    if (params.contains("context") && params["context"].contains("only")) {
        const json& only = params["context"]["only"];
        // Tested before the check, so a request for other kinds costs no compile.
        if (only.is_array() && std::find(only.begin(), only.end(), "quickfix") == only.end()) return actions;
    }
    CheckOutcome o = check_document(doc, ws.docs, ws.settings);
    if (o.compiled || o.number == 0) return actions;
    // The message itself in this document (not its copy at an INCLUDE line,
    // which says "In file: ..."): at its location, or for a file not found,
    // at the line that includes it.
    DiagnosticsByUri published = diagnostics_of(o, doc, ws);
    json diagnostic;
    for (const json& d : published[doc.uri])
        if (d.value("code", 0) == o.number && !d.contains("relatedInformation")) diagnostic = d;
    if (diagnostic.is_null()) return actions;
    const int line = diagnostic["range"]["start"]["line"];
    // Both are 0-based here, and the last line of the range counts as inside.
    if (line < first || line > last) return actions;
    TextLines lines(doc.text);
    std::vector<Fix> fixes;
    block_end_fix(doc, lines, o, fixes);
    builtin_fix(lines, o, fixes);
    for (const Fix& f : fixes) {
        // The proof: the edited text compiles without this message.
        Document edited = doc;
        // Offsets refer to the unedited text, so each candidate needs its own fresh copy.
        replace_text(edited, f.from, f.to, f.text);
        CheckOutcome after = check_document(edited, ws.docs, ws.settings);
        // A different message is accepted, since curing the first error can uncover a later one.
        if (!after.compiled && after.number == o.number) continue;
        // Positions come from the text before the edit, which is what the editor applies it to.
        auto [l0, c0] = lines.position(f.from);
        auto [l1, c1] = lines.position(f.to);
        json edit = {{"range", range_json(static_cast<int>(l0), static_cast<int>(c0), static_cast<int>(l1),
                                          static_cast<int>(c1))},
                     {"newText", f.text}};
        actions.push_back({{"title", f.title},
                           {"kind", "quickfix"},
                           {"diagnostics", json::array({diagnostic})},
                           {"edit", {{"changes", {{doc.uri, json::array({edit})}}}}}});
    }
    // With several candidates left nothing ranks one above another, so none is marked.
    if (actions.size() == 1) actions[0]["isPreferred"] = true;
    return actions;
}

}  // namespace qtav::lsp
