#include "lsp/diagnostics.h"

#include <set>

#include "lsp/text_lines.h"

namespace qtav::lsp {

namespace {

json diagnostic(int line, int start, int end, int severity, const std::string& message, int code) {
    json d = {{"range", range_json(line, start, line, end)},
              {"severity", severity},
              {"source", DIAGNOSTIC_SOURCE},
              {"message", message}};
    if (code > 0) d["code"] = code;
    return d;
}

// LSP texts are UTF-8; bytes of the source's own code page are shown as
// the Latin-1 characters of the same value.
std::string as_utf8(std::string_view bytes) {
    std::string out;
    // A value from 0x80 up takes two bytes: 0xE9 becomes 0xC3 0xA9. Reading as unsigned char
    // matters, since a negative char would pass the test below 0x80.
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool valid_utf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so 2 bytes. A stray
        // continuation byte such as 0xA9 gives 0 and is refused.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// A message stays one line: a line end in a file name it holds is written
// as \n or \r.
std::string message_json_text(std::string_view s) {
    std::string text;
    for (char c : valid_utf8(s) ? std::string(s) : as_utf8(s)) {
        if (c == '\n' || c == '\r') text += '\\';
        text += c == '\n' ? 'n' : c == '\r' ? 'r' : c;
    }
    return text;
}

// The location block's line and column (1-based; the column is that of
// the last byte read) as a range: the current token when it ends there.
// `kept`: the line starts kept with the text, if any (see TextLines).
json error_range(const CheckOutcome& o, std::string_view text, const LineStarts& kept) {
    int line = std::max(0, o.line - 1);
    int end = std::max(1, o.column);
    int start = end - 1;
    if (o.token_length > 1) {
        const TextLines lines(text, kept);
        std::string_view l = lines.line(static_cast<size_t>(line));
        int from = end - o.token_length;
        if (from >= 0 && static_cast<size_t>(end) <= l.size()) {
            std::string_view word = l.substr(static_cast<size_t>(from), static_cast<size_t>(o.token_length));
            bool name = true;
            for (char c : word) name = name && is_name_byte(c);
            if (name) start = from;
        }
    }
    return range_json(line, start, line, end);
}

// The line of the INCLUDE directive that ends just before `directive_end`
// in the file's text: the last INCLUDE or TRYINCLUDE keyword before it.
Span include_line(const IndexedFile* file, long long directive_end) {
    Span best{0, 0, 0};
    if (!file) return best;
    TextLines lines(file->text);
    auto [line, column] = lines.position(static_cast<size_t>(std::max<long long>(0, directive_end)));
    for (const Definition& d : file->index.definitions) {
        if (d.kind != DefinitionKind::Include) continue;
        if (directive_end >= 0 &&
            (d.first_line > static_cast<int>(line) ||
             (d.first_line == static_cast<int>(line) && d.name_span.start >= static_cast<int>(column))))
            break;
        best = {d.first_line, 0, static_cast<int>(lines.line(static_cast<size_t>(d.first_line)).size())};
    }
    return best;
}

std::string short_name(const std::string& path, const std::string& from_dir) {
    // The slash is part of the compared prefix: from "/a/b", "/a/b/c.q" becomes "c.q" while
    // "/a/bc/d.q" stays whole.
    if (path.compare(0, from_dir.size() + 1, from_dir + "/") == 0) return path.substr(from_dir.size() + 1);
    return path;
}

}  // namespace

json refusal_diagnostic(const std::string& why) { return diagnostic(0, 0, 0, SEVERITY_ERROR, why, 0); }

DiagnosticsByUri diagnostics_of(const CheckOutcome& o, const Document& doc, Workspace& ws) {
    DiagnosticsByUri out;
    out[doc.uri];
    const std::string dir = doc.path.substr(0, doc.path.rfind('/'));
    for (const CompilerNote& n : o.notes) {
        int line = std::max(0, n.line - 1);
        std::string held;
        auto text = text_view(n.path, ws.docs, held);
        int width = text ? static_cast<int>(TextLines(*text).line(static_cast<size_t>(line)).size()) : 0;
        std::string_view note = n.text;
        while (!note.empty() && note.front() == ' ') note.remove_prefix(1);
        out[ws.docs.uri_of(n.path)].push_back(
            diagnostic(line, 0, width, SEVERITY_INFORMATION, message_json_text(note), 0));
    }
    if (o.compiled) return out;
    const std::string message = message_json_text(o.message);
    if (o.in_define_option) {
        out[doc.uri].push_back(diagnostic(0, 0, 0, SEVERITY_ERROR, "In a /D definition: " + message, o.number));
        return out;
    }
    // Where the message itself goes: its location, or (without one) the
    // INCLUDE line that asked for the file, or line 0 of the document.
    size_t chain = o.chain.size();
    std::string place_path = o.path;
    json place_range = range_json(0, 0, 0, 0);
    if (o.has_location) {
        std::string held;
        auto text = text_view(o.path, ws.docs, held);
        const Document* open = ws.docs.find_path(o.path);
        place_range = error_range(o, text ? *text : std::string_view(), open ? open->lines : LineStarts());
    } else if (chain > 0) {
        const IncludeStep& step = o.chain[--chain];
        Span s = include_line(ws.indexed(step.path), step.directive_end);
        place_path = step.path;
        place_range = range_json(s.line, s.start, s.line, s.end);
    } else {
        place_path = doc.path;
    }
    json d = diagnostic(0, 0, 0, SEVERITY_ERROR, message, o.number);
    d["range"] = place_range;
    const std::string place_uri = ws.docs.uri_of(place_path);
    out[place_uri].push_back(d);
    const json related =
        json::array({{{"location", {{"uri", place_uri}, {"range", place_range}}}, {"message", message}}});
    std::set<std::string> shown = {place_path};
    // Every file of the include chain shows it at its INCLUDE line.
    std::string inner = place_path;
    std::string where =
        o.has_location ? ", line " + std::to_string(o.line) + ", col " + std::to_string(o.column) : "";
    for (size_t k = chain; k-- > 0;) {
        const IncludeStep& step = o.chain[k];
        Span s = include_line(ws.indexed(step.path), step.directive_end);
        // A file that includes itself shows the message once.
        if (shown.insert(step.path).second) {
            json inc =
                diagnostic(s.line, s.start, s.end, SEVERITY_ERROR,
                           "In " + message_json_text(short_name(inner, dir)) + where + ": " + message, o.number);
            inc["relatedInformation"] = related;
            out[ws.docs.uri_of(step.path)].push_back(inc);
        }
        inner = step.path;
        where.clear();
    }
    return out;
}

json DiagnosticsPublisher::list(const std::string& uri) const {
    json list = json::array();
    for (const auto& [owner, by_uri] : by_owner_) {
        auto it = by_uri.find(uri);
        if (it != by_uri.end())
            for (const json& d : it->second) list.push_back(d);
    }
    return list;
}

json DiagnosticsPublisher::publish(const std::string& uri) const {
    return notification("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", list(uri)}});
}

std::vector<json> DiagnosticsPublisher::set(const std::string& owner, DiagnosticsByUri diagnostics) {
    // The owner's old URIs must be gathered before they are replaced: if it had a.q and b.q and
    // now has only a.q, b.q still needs a new list without its entries.
    std::set<std::string> touched;
    if (auto it = by_owner_.find(owner); it != by_owner_.end())
        for (const auto& [uri, list] : it->second) touched.insert(uri);
    for (const auto& [uri, list] : diagnostics) touched.insert(uri);
    if (diagnostics.empty())
        by_owner_.erase(owner);
    else
        by_owner_[owner] = std::move(diagnostics);
    std::vector<json> notes;
    for (const std::string& uri : touched) notes.push_back(publish(uri));
    return notes;
}

}  // namespace qtav::lsp
