// Writes the Vim syntax file for Q sources: the hand-written template with
// its placeholders filled from the reserved-name table, so that the editor
// knows exactly the names the translator knows.
//
//   gen_syntax TEMPLATE OUTPUT
//
// Placeholders in the template:
//   {{KEYWORDS}}        the ":syntax keyword" lines, one group per role
//   {{NAME:<enum>}}     the text of the reserved name TK_<enum>, e.g.
//                       {{NAME:COMPILE}} for the directive keyword
// Any other "{{...}}" is an error, so a typo cannot slip into the output.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "translator/run/reserved_names.h"

namespace {

struct Row {
    int code;
    std::string_view enum_name;
    std::string_view name;
    unsigned kind;
};

constexpr Row rows[] = {
#define TOKEN(code, enum_name, text, kind, op, aux, word, arity) {code, #enum_name, text, kind},
#include "translator/run/reserved_names.def"
#undef TOKEN
};

using qtav::BINARY_OP;
using qtav::ENDS_STATEMENTS;
using qtav::FUNCTION;
using qtav::KEY;
using qtav::PROCEDURE;

// Names the template highlights with patterns of its own (the COMPILE
// directive and the message line), so they must not be keywords: a keyword
// would win over the template's match at the same place.
constexpr std::string_view TEMPLATE_NAMES[] = {"COMPILE", "COMPILER_MSG"};
// Names that pull in other files.
constexpr std::string_view INCLUDE_NAMES[] = {"INCLUDE", "TRYINCLUDE"};

// Words ":syntax keyword" takes as its own arguments; a Q name spelled like
// one of them (in any case) has to become a match instead.
constexpr std::string_view SYNTAX_ARGUMENTS[] = {
    "cchar",       "conceal",   "concealends", "contained", "containedin", "contains",
    "display",     "excludenl", "extend",      "fold",      "grouphere",   "groupthere",
    "keepend",     "nextgroup", "oneline",     "skipempty", "skipnl",      "skipwhite",
    "transparent",
};

template <std::size_t N>
bool listed(const std::string_view (&list)[N], std::string_view enum_name) {
    return std::find(std::begin(list), std::end(list), enum_name) != std::end(list);
}

bool is_syntax_argument(std::string_view name) {
    for (std::string_view word : SYNTAX_ARGUMENTS) {
        if (word.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (word[i] != (name[i] | 0x20)) same = false;
        if (same) return true;
    }
    return false;
}

// The one group of a name. A name in two roles takes the statement role:
// END (block end and key) is a statement, DOWN (procedure and key) a
// procedure.
std::string_view group_of(const Row& r) {
    if (listed(INCLUDE_NAMES, r.enum_name)) return "qInclude";
    if (r.kind & ENDS_STATEMENTS) return "qStatement";
    if (r.kind & PROCEDURE) return "qProcedure";
    if (r.kind & FUNCTION) return "qFunction";
    if (r.kind & BINARY_OP) return "qOperatorWord";
    if (r.kind & KEY) return "qKeyName";
    return "qKeyword";
}

std::string keyword_lines() {
    // Group -> names, each name once (the table lists a few names twice).
    std::map<std::string_view, std::set<std::string_view>> groups;
    std::set<std::string_view> seen;
    for (const Row& r : rows) {
        if (r.name.empty() || listed(TEMPLATE_NAMES, r.enum_name)) continue;
        if (!seen.insert(r.name).second) continue;
        groups[group_of(r)].insert(r.name);
    }
    std::ostringstream out;
    constexpr std::size_t PER_LINE = 8;
    for (const auto& [group, names] : groups) {
        std::vector<std::string_view> words;
        for (std::string_view name : names) {
            if (is_syntax_argument(name))
                out << "syntax match " << group << " \"\\<" << name << "\\>\"\n";
            else
                words.push_back(name);
        }
        for (std::size_t i = 0; i < words.size(); i += PER_LINE) {
            out << "syntax keyword " << group;
            for (std::size_t j = i; j < std::min(words.size(), i + PER_LINE); ++j) out << ' ' << words[j];
            out << '\n';
        }
    }
    std::string text = out.str();
    if (!text.empty()) text.pop_back();  // the placeholder's own line end follows
    return text;
}

bool name_of(std::string_view enum_name, std::string& result) {
    for (const Row& r : rows) {
        if (r.enum_name == enum_name && !r.name.empty()) {
            result = r.name;
            return true;
        }
    }
    return false;
}

// Replaces every placeholder; false with a message on the first bad one.
bool fill(const std::string& tmpl, std::string& out) {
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
        if (end != std::string::npos) field = std::string_view(tmpl).substr(at + OPEN.size(), end - at - OPEN.size());
        std::string value;
        if (field == "KEYWORDS") {
            value = keyword_lines();
        } else if (!(field.substr(0, 5) == "NAME:" && name_of(field.substr(5), value))) {
            std::size_t line = 1 + std::count(tmpl.begin(), tmpl.begin() + at, '\n');
            std::cerr << "gen_syntax: template line " << line << ": unknown placeholder '"
                      << tmpl.substr(at, end == std::string::npos ? 24 : end + CLOSE.size() - at) << "'\n";
            return false;
        }
        out += value;
        pos = end + CLOSE.size();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gen_syntax TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "gen_syntax: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string out;
    if (!fill(text.str(), out)) return 1;

    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out;
    file.close();
    if (!file) {
        std::cerr << "gen_syntax: cannot write " << argv[2] << '\n';
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
