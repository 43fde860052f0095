/*
 * Answers editor requests for a document's outline, its include links and the definition of a
 * name, working from the definitions the workspace has indexed. Each handler finds the document,
 * then its index entry, and gives an empty array or null when there is none. Links and jumps both
 * resolve include names through find_include with the same folder and settings, so they lead to
 * the same file.
 */
#include "lsp/navigation.h"

#include "lsp/text_lines.h"

namespace qtav::lsp {

namespace {

// LSP SymbolKind values.
constexpr int KIND_CLASS = 5, KIND_METHOD = 6, KIND_FUNCTION = 12, KIND_VARIABLE = 13, KIND_CONSTANT = 14,
              KIND_KEY = 20, KIND_EVENT = 24;

}  // namespace

// Include and Universal take the default here, but document_symbols skips both before it asks for
// a kind.
int symbol_kind(DefinitionKind k) {
    switch (k) {
        case DefinitionKind::Entry: return KIND_EVENT;
        case DefinitionKind::Procedure: return KIND_FUNCTION;
        case DefinitionKind::Command: return KIND_METHOD;
        case DefinitionKind::Keyset: return KIND_CLASS;
        case DefinitionKind::Key: return KIND_KEY;
        case DefinitionKind::Constant: return KIND_CONSTANT;
        default: return KIND_VARIABLE;
    }
}

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// kind added later.
const char* kind_word(DefinitionKind k) {
    switch (k) {
        case DefinitionKind::Entry: return "entry";
        case DefinitionKind::Procedure: return "procedure";
        case DefinitionKind::Command: return "command";
        case DefinitionKind::Keyset: return "keyset";
        case DefinitionKind::Key: return "key";
        case DefinitionKind::Constant: return "constant";
        case DefinitionKind::Universal: return "universal variable";
        case DefinitionKind::Include: return "include";
    }
    return "";
}

}  // namespace

json document_symbols(Workspace& ws, const json& params) {
    Document& doc = ws.document(params);
    const IndexedFile* f = ws.indexed(doc.path);
    json list = json::array();
    if (!f) return list;
    for (const Definition& d : f->index.definitions) {
        if (d.kind == DefinitionKind::Include || d.kind == DefinitionKind::Universal) continue;
        json sel = range_json(d.name_span.line, d.name_span.start, d.name_span.line, d.name_span.end);
        int last_line = std::max(d.last_line, d.name_span.line);
        int last_col = last_line == d.name_span.line ? std::max(d.last_column, d.name_span.end) : d.last_column;
        json range = range_json(std::min(d.first_line, d.name_span.line), 0, last_line, last_col);
        json s = {{"name", d.name},
                  {"kind", symbol_kind(d.kind)},
                  {"range", range},
                  {"selectionRange", sel},
                  {"detail", d.kind == DefinitionKind::Procedure || d.kind == DefinitionKind::Constant
                                 ? std::string(kind_word(d.kind)) + " " + d.detail
                                 : std::string(kind_word(d.kind))}};
        list.push_back(s);
    }
    return list;
}

json document_links(Workspace& ws, const json& params) {
    Document& doc = ws.document(params);
    json links = json::array();
    const IndexedFile* self = ws.indexed(doc.path);
    if (!self) return links;
    const std::string dir = folder_of(doc.path);
    // The spans come from the index, so they are measured on the text stored with it.
    TextLines lines(self->text);
    for (const Definition& d : self->index.definitions) {
        if (d.kind != DefinitionKind::Include) continue;
        auto found = find_include(d.detail, dir, ws.settings);
        if (!found) continue;
        // The name, inside its quotes.
        Span s = d.name_span;
        std::string_view line = lines.line(static_cast<size_t>(s.line));
        // The length and bounds tests come first, so that reading the opening quote stays inside
        // the line. A quoted span 8 to 16 becomes 9 to 15; an unquoted name keeps its whole span.
        if (s.end - s.start >= 2 && static_cast<size_t>(s.end) <= line.size() &&
            (line[static_cast<size_t>(s.start)] == '\'' || line[static_cast<size_t>(s.start)] == '"')) {
            ++s.start;
            --s.end;
        }
        links.push_back({{"range", range_json(s.line, s.start, s.line, s.end)},
                         {"target", ws.docs.uri_of(*found)},
                         {"tooltip", *found}});
    }
    return links;
}

json find_definition(Workspace& ws, const json& params) {
    Document& doc = ws.document(params);
    int line = params.at("position").at("line").get<int>();
    int character = params.at("position").at("character").get<int>();
    const IndexedFile* self = ws.indexed(doc.path);
    // Negative positions must be turned away before the casts to size_t below, which would make
    // them huge.
    if (!self || line < 0 || character < 0) return nullptr;
    // On an INCLUDE name: the file the translator's search finds.
    for (const Definition& d : self->index.definitions) {
        if (d.kind != DefinitionKind::Include || d.name_span.line != line) continue;
        // The end counts as inside, so a cursor just behind the name still finds it.
        if (character < d.name_span.start || character > d.name_span.end) continue;
        auto found = find_include(d.detail, folder_of(doc.path), ws.settings);
        // An include that is not found ends the request; its text is not looked up as a name.
        if (!found) return nullptr;
        return json{{"uri", path_to_uri(*found)}, {"range", range_json(0, 0, 0, 0)}};
    }
    TextLines lines(self->text);
    std::string name = upper_case(name_at(lines.line(static_cast<size_t>(line)), static_cast<size_t>(character)));
    if (name.empty()) return nullptr;
    // The first file in scope order that defines the name wins.
    for (const IndexedFile* f : ws.scope(doc.path))
        if (const Definition* d = f->index.find(name)) return location_json(f->path, d->name_span);
    return nullptr;
}

}  // namespace qtav::lsp
