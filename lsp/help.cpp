/*
 * Answers hover, completion and signature help from the translator's static tables and from the
 * definition indexes of the files in the document's scope. Each request starts in cursor_of, which
 * finds the document and copies the cursor's line; the rest of the work looks at that one line, so
 * a call or name is not followed across lines. Names are folded to upper case before they are
 * looked up. The tables are asked before the index, so in hover a reserved name hides a user
 * definition of the same name.
 */
#include "lsp/help.h"

#include <set>

#include "lsp/text_lines.h"
#include "translator/run/reserved_names.h"
#include "translator/source/reserved_lookup.h"

namespace qtav::lsp {

namespace {

struct FieldName {
    const char* name;
    int number;
};
// The .def file is a list of FIELD(...) entries; defining the macro just before the include turns
// each into one initializer, and the #undef leaves the name free for another expansion.
constexpr FieldName field_names[] = {
#define FIELD(name, number) {name, number},
#include "translator/parser/field_names.def"
#undef FIELD
};

// Keeps just the token code of each setting; the read and assign parts of an entry are ignored
// here.
constexpr int setting_codes[] = {
#define SETTING(token, read, assign) TK_##token,
#include "translator/parser/settings.def"
#undef SETTING
};

// LSP CompletionItemKind values.
constexpr int ITEM_METHOD = 2, ITEM_FUNCTION = 3, ITEM_FIELD = 5, ITEM_VARIABLE = 6, ITEM_CLASS = 7,
              ITEM_PROPERTY = 10, ITEM_KEYWORD = 14, ITEM_ENUM_MEMBER = 20, ITEM_CONSTANT = 21;

// Expects an upper-case name. TK_IDENTIFIER means "not reserved", which is also the answer for an
// empty name or one that does not begin with A to Z.
int reserved_code(const std::string& upper_name) {
    if (upper_name.empty() || !(upper_name[0] >= 'A' && upper_name[0] <= 'Z')) return TK_IDENTIFIER;
    // The bucket is the byte sum modulo the bucket count, and it must agree with the way the table
    // was filled or lookups miss: "IF" sums to 73 + 70 = 143 and goes to bucket 143 %
    // SYMBOL_BUCKET_COUNT.
    unsigned hash = 0;
    for (unsigned char c : upper_name) hash += c;
    return lookup_reserved(upper_name, static_cast<uint16_t>((hash & 0xFFFF) % SYMBOL_BUCKET_COUNT));
}

bool is_setting(int code) {
    for (int c : setting_codes)
        if (c == code) return true;
    return false;
}

const FieldName* field_named(const std::string& upper_name) {
    for (const FieldName& f : field_names)
        if (upper_name == f.name) return &f;
    return nullptr;
}

// Limits 0 and 0 give "no arguments", 1 and 1 "1 argument", 2 and 2 "2 arguments", 0 and 2 "0 to 2
// arguments".
std::string argument_range(int code) {
    int lo = min_arguments(code), hi = max_arguments(code);
    if (hi == 0) return "no arguments";
    if (lo == hi) return std::to_string(lo) + (lo == 1 ? " argument" : " arguments");
    return std::to_string(lo) + " to " + std::to_string(hi) + " arguments";
}

// What the reserved-name table says of a name.
std::string reserved_text(int code) {
    std::string name(reserved_names[code].name());
    // The kind is a set of bit flags, so the order of the tests decides: a setting is described as
    // a setting whatever its flags, and a key before a function or procedure.
    uint8_t kind = token_kind(code);
    if (is_setting(code)) return name + ": editor setting; read as `" + name + "`, set with `" + name + " = value`";
    if (kind & KEY) return name + ": key name";
    if (kind & FUNCTION) return name + ": built-in function, " + argument_range(code);
    if (kind & PROCEDURE) return name + ": built-in procedure (statement), " + argument_range(code);
    return name + ": keyword";
}

// The detail of a procedure is its parameter list with the parentheses, that of a constant its
// value; a procedure without detail is shown with "()".
std::string definition_text(const Definition& d) {
    switch (d.kind) {
        case DefinitionKind::Procedure: return "procedure " + d.name + (d.detail.empty() ? "()" : d.detail);
        case DefinitionKind::Constant: return "constant " + d.name + " = " + d.detail;
        case DefinitionKind::Command: return "command " + d.name;
        case DefinitionKind::Keyset: return "keyset " + d.name;
        case DefinitionKind::Universal: return "universal variable " + d.name;
        default: return d.name;
    }
}

// The document is borrowed from the workspace, while the line is a copy, so it does not depend on
// the TextLines it was cut from.
struct Cursor {
    Document* doc;
    std::string line;
    size_t character;
};

// Missing or mistyped members throw a json exception, which the dispatcher turns into an
// invalid-params answer. The character is not clamped here, so it may lie past the end of the
// line.
Cursor cursor_of(Workspace& ws, const json& params) {
    Document& doc = ws.document(params);
    int line = params.at("position").at("line").get<int>();
    int character = params.at("position").at("character").get<int>();
    // A negative number would become a huge one in the casts to size_t below.
    if (line < 0 || character < 0) throw RpcError{error_code::INVALID_PARAMS, "negative position"};
    TextLines lines(doc.text);
    return {&doc, std::string(lines.line(static_cast<size_t>(line))), static_cast<size_t>(character)};
}

// True needs at least one upper-case letter and no lower-case one: "PR_1" gives true, "Pr", "_1"
// and an empty prefix give false.
bool typed_in_upper_case(std::string_view prefix) {
    bool letters = false;
    for (char ch : prefix) {
        if (ch >= 'a' && ch <= 'z') return false;
        letters = letters || (ch >= 'A' && ch <= 'Z');
    }
    return letters;
}

json markdown(const std::string& text) { return {{"contents", {{"kind", "markdown"}, {"value", text}}}}; }

}  // namespace

json hover(Workspace& ws, const json& params) {
    Cursor c = cursor_of(ws, params);
    size_t start = 0;
    std::string name = upper_case(name_at(c.line, c.character, &start));
    if (name.empty()) return nullptr;
    // A name right after a '.' is tried as a field first; if no field has that name, the lookup
    // goes on as for any other name.
    if (start > 0 && c.line[start - 1] == '.') {
        if (const FieldName* f = field_named(name))
            return markdown(std::string(f->name) + ": field of the current file (field number " +
                            std::to_string(f->number) + ")");
    }
    int code = reserved_code(name);
    if (code != TK_IDENTIFIER) return markdown(reserved_text(code));
    // The first file in scope order that defines the name wins. A null result tells the editor
    // that there is nothing to show.
    for (const IndexedFile* f : ws.scope(c.doc->path))
        if (const Definition* d = f->index.find(name)) return markdown("```\n" + definition_text(*d) + "\n```");
    return nullptr;
}

json completion(Workspace& ws, const json& params) {
    Cursor c = cursor_of(ws, params);
    // Clamped because the client's character may lie past the line's end; the loop then walks back
    // to where the name being typed begins.
    size_t start = std::min(c.character, c.line.size());
    while (start > 0 && is_name_byte(c.line[start - 1])) --start;
    json items = json::array();
    std::set<std::string> seen;
    auto add = [&](const std::string& label, int kind, const std::string& detail) {
        // The first item with a label wins, and labels are compared with their case. Definitions
        // are added before reserved names, so on an equal spelling the user's one stays.
        if (seen.insert(label).second) items.push_back({{"label", label}, {"kind", kind}, {"detail", detail}});
    };
    // Q is blind to case and editors filter by the case typed: the names of
    // the language come in upper case after an upper-case start, else in
    // lower case.
    const bool upper = typed_in_upper_case(std::string_view(c.line).substr(start, c.character - start));
    auto spelt = [upper](std::string_view name) { return upper ? std::string(name) : lower_case(name); };
    // After a '.' only fields are offered; definitions and reserved names are left out.
    if (start > 0 && c.line[start - 1] == '.') {
        for (const FieldName& f : field_names) add(spelt(f.name), ITEM_FIELD, "field");
        return items;
    }
    for (const IndexedFile* f : ws.scope(c.doc->path)) {
        for (const Definition& d : f->index.definitions) {
            switch (d.kind) {
                case DefinitionKind::Procedure: add(d.name, ITEM_FUNCTION, definition_text(d)); break;
                case DefinitionKind::Constant: add(d.name, ITEM_CONSTANT, definition_text(d)); break;
                case DefinitionKind::Universal: add(d.name, ITEM_VARIABLE, definition_text(d)); break;
                case DefinitionKind::Keyset: add(d.name, ITEM_CLASS, definition_text(d)); break;
                case DefinitionKind::Command: add(d.name, ITEM_METHOD, definition_text(d)); break;
                default: break;
            }
        }
    }
    for (int code = 32; code < TOKEN_COUNT; ++code) {
        std::string name(reserved_names[code].name());
        // Codes without a name in the table have nothing to offer.
        if (name.empty()) continue;
        uint8_t kind = token_kind(code);
        // Tests in the same order as reserved_text, so that an item's icon agrees with its
        // description.
        int item = is_setting(code)                  ? ITEM_PROPERTY
                   : (kind & KEY)                    ? ITEM_ENUM_MEMBER
                   : (kind & (FUNCTION | PROCEDURE)) ? ITEM_FUNCTION
                                                     : ITEM_KEYWORD;
        add(spelt(name), item, reserved_text(code));
    }
    return items;
}

std::vector<std::string> builtin_names() {
    std::vector<std::string> names;
    for (int code = 32; code < TOKEN_COUNT; ++code)
        if (token_kind(code) & (FUNCTION | PROCEDURE))
            if (std::string name(reserved_names[code].name()); !name.empty()) names.push_back(name);
    return names;
}

json signature_help(Workspace& ws, const json& params) {
    Cursor c = cursor_of(ws, params);
    // The innermost '(' still open before the cursor, and the commas since;
    // quotes are followed from the line start so that a '(' in a string
    // does not count.
    size_t limit = std::min(c.character, c.line.size());
    // A stack with one entry for each '(' still open. For "f(a, g(b), c" the first comma makes f's
    // count 1, g's entry is pushed and popped, and the next comma makes it 2, so the third
    // parameter (index 2) is active.
    std::vector<std::pair<size_t, int>> opens;  // position, commas so far
    char quote = 0;
    for (size_t k = 0; k < limit; ++k) {
        char ch = c.line[k];
        if (quote) {
            // A doubled quote inside a string closes it and opens it again at once, so the state
            // after it is still right.
            if (ch == quote) quote = 0;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == '(') {
            opens.push_back({k, 0});
        } else if (ch == ')' && !opens.empty()) {
            opens.pop_back();
        } else if (ch == ',' && !opens.empty()) {
            ++opens.back().second;
        }
    }
    if (opens.empty()) return nullptr;
    const auto [open, active] = opens.back();
    // Blanks between the name and its '(' are skipped, and the line is cut there so that name_at
    // sees nothing after the name.
    size_t end = open;
    while (end > 0 && (c.line[end - 1] == ' ' || c.line[end - 1] == '\t')) --end;
    std::string name = upper_case(name_at(std::string_view(c.line).substr(0, end), end));
    // If no name stands before the innermost '(', the answer is null; the calls around it are not
    // tried.
    if (name.empty()) return nullptr;
    json parameters = json::array();
    std::string label;
    std::string doc;
    int code = reserved_code(name);
    // A reserved name that cannot be called, such as a keyword, goes to the else branch and is
    // looked up as a user procedure.
    if (code != TK_IDENTIFIER && (token_kind(code) & (FUNCTION | PROCEDURE))) {
        label = name + "(";
        // The table holds argument counts but no names, so placeholders are made up to the
        // maximum: two arguments give NAME(arg1, arg2).
        for (int k = 1; k <= max_arguments(code); ++k) {
            std::string p = "arg" + std::to_string(k);
            if (k > 1) label += ", ";
            parameters.push_back({{"label", p}});
            label += p;
        }
        label += ")";
        doc = reserved_text(code);
    } else {
        const Definition* found = nullptr;
        for (const IndexedFile* f : ws.scope(c.doc->path)) {
            const Definition* d = f->index.find(name);
            // A definition of another kind does not end the search; a later file may still hold a
            // procedure of this name.
            if (d && d->kind == DefinitionKind::Procedure) {
                found = d;
                break;
            }
        }
        if (!found) return nullptr;
        label = found->name + (found->detail.empty() ? "()" : found->detail);
        // Takes off the outer parentheses and splits at ", ": "(a, var b)" gives the labels "a"
        // and "var b", each a piece of the signature's label, as the protocol wants. "()" leaves
        // nothing and gives no parameters.
        std::string inner = found->detail.size() >= 2 ? found->detail.substr(1, found->detail.size() - 2) : "";
        size_t from = 0;
        while (!inner.empty() && from <= inner.size()) {
            size_t comma = inner.find(", ", from);
            parameters.push_back(
                {{"label", inner.substr(from, comma == std::string::npos ? std::string::npos : comma - from)}});
            if (comma == std::string::npos) break;
            from = comma + 2;
        }
        doc = definition_text(*found);
    }
    json sig = {{"label", label}, {"parameters", parameters}, {"documentation", doc}};
    return {{"signatures", json::array({sig})}, {"activeSignature", 0}, {"activeParameter", active}};
}

}  // namespace qtav::lsp
