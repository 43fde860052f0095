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
#include <string>
#include <string_view>
#include <vector>

#include "editor/reserved_roles.h"

namespace {

using qtav::editor::Role;

// Words ":syntax keyword" takes as its own arguments; a Q name spelled like
// one of them (in any case) has to become a match instead.
constexpr std::string_view SYNTAX_ARGUMENTS[] = {
    "cchar",     "conceal",   "concealends", "contained", "containedin", "contains", "display",
    "excludenl", "extend",    "fold",        "grouphere", "groupthere",  "keepend",  "nextgroup",
    "oneline",   "skipempty", "skipnl",      "skipwhite", "transparent",
};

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

// The highlight group of each role; settings are coloured as functions.
std::string_view group_of(Role role) {
    switch (role) {
        case Role::Include: return "qInclude";
        case Role::Statement: return "qStatement";
        case Role::Procedure: return "qProcedure";
        case Role::Setting:
        case Role::Function: return "qFunction";
        case Role::OperatorWord: return "qOperatorWord";
        case Role::KeyName: return "qKeyName";
        case Role::Keyword: break;
    }
    return "qKeyword";
}

std::string keyword_lines() {
    std::map<std::string_view, std::set<std::string_view>> groups;
    for (const auto& [role, names] : qtav::editor::names_by_role())
        groups[group_of(role)].insert(names.begin(), names.end());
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gen_syntax TEMPLATE OUTPUT\n";
        return 2;
    }
    std::string tmpl, out;
    if (!qtav::editor::read_text("gen_syntax", argv[1], tmpl)) return 1;
    bool filled =
        qtav::editor::fill_template(tmpl, out, "gen_syntax", [](std::string_view field, std::string& value) {
            if (field != "KEYWORDS") return false;
            value = keyword_lines();
            return true;
        });
    if (!filled) return 1;
    return qtav::editor::write_text("gen_syntax", argv[2], out) ? 0 : 1;
}
