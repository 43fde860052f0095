// The reserved names as the editor generators see them: every row of the
// translator's table with the role it plays in a source (statement,
// built-in procedure, function, setting, key name, ...), and the template
// filler that writes them into a syntax file. The Vim syntax and the
// TextMate grammar are both written by it, so both know exactly the names
// the translator knows, in the same roles.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "translator/run/reserved_names.h"

namespace qtav::editor {

struct Row {
    int code;
    std::string_view enum_name;
    std::string_view name;
    unsigned kind;
};

inline constexpr Row rows[] = {
#define TOKEN(code, enum_name, text, kind, op, aux, word, arity) {code, #enum_name, text, kind},
#include "translator/run/reserved_names.def"
#undef TOKEN
};

// Settings read without an argument list (reserved names with the function
// flag, but written like variables).
inline constexpr std::string_view SETTING_NAMES[] = {
#define SETTING(token, read, assign) #token,
#include "translator/parser/settings.def"
#undef SETTING
};

// The names after a dot that select a field of a file.
inline constexpr std::string_view FIELD_NAMES[] = {
#define FIELD(name, number) name,
#include "translator/parser/field_names.def"
#undef FIELD
};

// Names a syntax file highlights with patterns of its own (the COMPILE
// directive and the message line) rather than as words.
inline constexpr std::string_view DIRECTIVE_NAMES[] = {"COMPILE", "COMPILER_MSG"};
// Names that pull in other files.
inline constexpr std::string_view INCLUDE_NAMES[] = {"INCLUDE", "TRYINCLUDE"};

template <std::size_t N>
bool listed(const std::string_view (&list)[N], std::string_view name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

enum class Role { Include, Statement, Procedure, Setting, Function, OperatorWord, KeyName, Keyword };

// The one role of a name. A name in two roles takes the statement role:
// END (block end and key) is a statement, DOWN (procedure and key) a
// procedure.
inline Role role_of(const Row& r) {
    if (listed(INCLUDE_NAMES, r.enum_name)) return Role::Include;
    if (r.kind & ENDS_STATEMENTS) return Role::Statement;
    if (r.kind & PROCEDURE) return Role::Procedure;
    if (listed(SETTING_NAMES, r.enum_name)) return Role::Setting;
    if (r.kind & FUNCTION) return Role::Function;
    if (r.kind & BINARY_OP) return Role::OperatorWord;
    if (r.kind & KEY) return Role::KeyName;
    return Role::Keyword;
}

// Role -> its names, each once (the table lists a few names twice), in
// alphabetical order; the directive names are left out.
inline std::map<Role, std::set<std::string_view>> names_by_role() {
    std::map<Role, std::set<std::string_view>> roles;
    std::set<std::string_view> seen;
    for (const Row& r : rows) {
        if (r.name.empty() || listed(DIRECTIVE_NAMES, r.enum_name)) continue;
        if (!seen.insert(r.name).second) continue;
        roles[role_of(r)].insert(r.name);
    }
    return roles;
}

// The text of the reserved name TK_<enum_name>; false when there is none.
inline bool name_of(std::string_view enum_name, std::string& result) {
    for (const Row& r : rows) {
        if (r.enum_name == enum_name && !r.name.empty()) {
            result = r.name;
            return true;
        }
    }
    return false;
}

// Writes the template into out with each "{{FIELD}}" replaced: "{{NAME:<enum>}}"
// by the text of that reserved name, any other field by what value_of gives
// (false: no such field). An unknown field is an error with a message naming
// the template line, so a typo cannot slip into the output.
inline bool fill_template(const std::string& tmpl, std::string& out, const char* program,
                          const std::function<bool(std::string_view, std::string&)>& value_of) {
    constexpr std::string_view OPEN = "{{", CLOSE = "}}";
    std::size_t pos = 0;
    for (;;) {
        std::size_t at = tmpl.find(OPEN, pos);
        if (at == std::string::npos) {
            out.append(tmpl, pos, std::string::npos);
            return true;
        }
        out.append(tmpl, pos, at - pos);
        std::size_t end = tmpl.find(CLOSE, at + OPEN.size());
        std::string_view field;
        if (end != std::string::npos)
            field = std::string_view(tmpl).substr(at + OPEN.size(), end - at - OPEN.size());
        std::string value;
        bool known = end != std::string::npos &&
                     (field.substr(0, 5) == "NAME:" ? name_of(field.substr(5), value) : value_of(field, value));
        if (!known) {
            std::size_t line = 1 + std::count(tmpl.begin(), tmpl.begin() + at, '\n');
            std::cerr << program << ": template line " << line << ": unknown placeholder '"
                      << tmpl.substr(at, end == std::string::npos ? 24 : end + CLOSE.size() - at) << "'\n";
            return false;
        }
        out += value;
        pos = end + CLOSE.size();
    }
}

// The whole file, or false with a message.
inline bool read_text(const char* program, const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << program << ": cannot read " << path << '\n';
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// Writes the file whole, or removes what was written and says so.
inline bool write_text(const char* program, const char* path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        std::cerr << program << ": cannot write " << path << '\n';
        std::remove(path);
        return false;
    }
    return true;
}

}  // namespace qtav::editor
