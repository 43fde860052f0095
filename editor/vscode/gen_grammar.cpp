// Writes the TextMate grammar for Q sources: the hand-written template with
// its placeholders filled from the translator's reserved-name, setting and
// field tables; and a grammar test that names every one of those names with
// the scope it must get, so that a name added to the tables is tested too.
//
//   gen_grammar TEMPLATE GRAMMAR TEST
//
// Placeholders in the template:
//   {{RESERVED}}        the patterns of the reserved names, one per role
//   {{FIELDS}}          the field names, as an alternation
//   {{NAME:<enum>}}     the text of the reserved name TK_<enum>
#include <string>
#include <string_view>
#include <vector>

#include "editor/reserved_roles.h"

namespace {

using qtav::editor::Role;

std::string_view scope_of(Role role) {
    switch (role) {
        case Role::Include: return "keyword.control.import.q";
        case Role::Statement: return "keyword.control.q";
        case Role::Procedure: return "support.function.statement.q";
        case Role::Setting: return "support.variable.setting.q";
        case Role::Function: return "support.function.builtin.q";
        case Role::OperatorWord: return "keyword.operator.word.q";
        case Role::KeyName: return "constant.language.key.q";
        case Role::Keyword: break;
    }
    return "keyword.other.q";
}
constexpr std::string_view FIELD_SCOPE = "variable.other.field.q";

// A name as a regular expression (the names are letters, digits and
// underscores, but nothing else may reach the grammar unescaped).
std::string pattern_text(std::string_view name) {
    std::string out;
    for (char c : name) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain) out += "\\\\";
        out += c;
    }
    return out;
}

// Longest first, so that no name is matched as a prefix of a longer one.
template <typename Names>
std::string alternation(const Names& names) {
    std::vector<std::string_view> sorted(std::begin(names), std::end(names));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
    std::string out;
    for (std::string_view name : sorted) {
        if (!out.empty()) out += '|';
        out += pattern_text(name);
    }
    return out;
}

// A name is a whole identifier: no letter, digit or underscore on either side.
constexpr std::string_view BEFORE = "(?<![A-Za-z0-9_])", AFTER = "(?![A-Za-z0-9_])";

std::string reserved_patterns() {
    std::string out;
    for (const auto& [role, names] : qtav::editor::names_by_role()) {
        if (!out.empty()) out += ",\n";
        out += "        { \"name\": \"";
        out += scope_of(role);
        out += "\", \"match\": \"(?i)";
        out += BEFORE;
        out += "(?:" + alternation(names) + ")";
        out += AFTER;
        out += "\" }";
    }
    return out;
}

// The test: each name on a line of its own, in upper and lower case by
// turns (the lexer upper-cases names), with the scope expected under it.
std::string grammar_test() {
    std::string out = "-- SYNTAX TEST \"source.q\" \"every reserved name, setting and field\"\n";
    bool lower = false;
    auto line = [&](std::string_view lead, std::string_view name, std::string_view scope) {
        std::string spelled(name);
        if (lower)
            for (char& c : spelled) c = static_cast<char>(c | ((c >= 'A' && c <= 'Z') ? 0x20 : 0));
        lower = !lower;
        out += "    ";
        out += lead;
        out += spelled + "\n--  " + std::string(lead.size(), ' ') + std::string(name.size(), '^') + ' ';
        out += scope;
        out += '\n';
    };
    for (const auto& [role, names] : qtav::editor::names_by_role())
        for (std::string_view name : names) line("", name, scope_of(role));
    for (std::string_view name : qtav::editor::FIELD_NAMES) line(".", name, FIELD_SCOPE);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* program = "gen_grammar";
    if (argc != 4) {
        std::cerr << "usage: gen_grammar TEMPLATE GRAMMAR TEST\n";
        return 2;
    }
    std::string tmpl, grammar;
    if (!qtav::editor::read_text(program, argv[1], tmpl)) return 1;
    bool filled =
        qtav::editor::fill_template(tmpl, grammar, program, [](std::string_view field, std::string& value) {
            if (field == "RESERVED")
                value = reserved_patterns();
            else if (field == "FIELDS")
                value = alternation(qtav::editor::FIELD_NAMES);
            else if (field == "FIELD_SCOPE")
                value = FIELD_SCOPE;
            else
                return false;
            return true;
        });
    if (!filled) return 1;
    return qtav::editor::write_text(program, argv[2], grammar) &&
                   qtav::editor::write_text(program, argv[3], grammar_test())
               ? 0
               : 1;
}
