/*
 * Compiles the document with events recorded and turns uses of names into hints. A first pass over
 * the events collects procedure parameters and constant values from every file of the run; a
 * second takes the uses inside the document and looks them up there. Arguments are located in the
 * document's own tokens, with an index that moves only forward, so uses have to come in source
 * order.
 */
#include "lsp/inlay_hints.h"

#include <map>

#include "lsp/text_lines.h"
#include "translator/run/reserved_names.h"

namespace qtav::lsp {

namespace {

constexpr size_t SHORT_VALUE = 16;  // longer constant values are not shown
constexpr int HINT_PARAMETER = 2;   // InlayHintKind

// "(a, var b)" -> {"a", "b"}
std::vector<std::string> parameter_names(std::string_view list) {
    std::vector<std::string> names;
    std::string word;
    for (char c : list) {
        if (is_name_byte(c)) {
            word += c;
        } else if (!word.empty() && (c == ',' || c == ')')) {
            names.push_back(word);
            word.clear();
        } else if (c == ' ') {
            // Blanks are not added to the word, so without this "var b" would come out as "varb".
            // A blank after any other word leaves that word as it is.
            if (upper_case(word) == "VAR") word.clear();
        }
    }
    return names;
}

}  // namespace

json inlay_hints(Workspace& ws, const json& params, const InlayHintSettings& settings) {
    Document& doc = ws.document(params);
    json out = json::array();
    // Leaves before the compilation, which is the costly part, when there is nothing to show.
    if (!settings.parameter_names && !settings.constant_values) return out;
    // Without a range in the request the whole document is covered.
    int first_line = 0, last_line = 1 << 30;
    if (params.contains("range")) {
        first_line = params["range"].at("start").at("line").get<int>();
        last_line = params["range"].at("end").at("line").get<int>();
    }
    CompileResult result = compile_with_events(doc.path, ws.docs, ws.settings, nullptr, true);
    int doc_file = -1;
    // Spans and tokens name their file by index, so the document's index is found by comparing
    // normalized paths.
    const std::string dir = folder_of(doc.path);
    for (size_t i = 0; i < result.event_files.size(); ++i)
        if (normal_path(result.event_files[i], dir) == doc.path) doc_file = static_cast<int>(i);
    std::map<std::string, std::vector<std::string>> procedures;  // upper-cased name -> parameters
    std::map<std::string, std::string> constants;
    std::vector<const TokenRecord*> tokens;  // of the document
    // Runs to the end before any hint is made, so a use may precede its definition in the events.
    // A later definition of the same name replaces the earlier one.
    for (const Event& e : result.events) {
        if (e.type == EventType::DefinitionBegun && e.kind == "DEFPROC")
            procedures[upper_case(e.name)] = parameter_names(e.text);
        if (e.type == EventType::ConstantDefined) constants[upper_case(e.name)] = e.text;
    }
    for (const TokenRecord& t : result.tokens)
        if (t.file == doc_file) tokens.push_back(&t);
    TextLines lines(doc.text);
    // Drops hints on lines outside the range, both end lines included. The padding goes on the
    // side facing the code: right of "name:", left of "= value".
    auto hint = [&](long long offset, const std::string& label, bool parameter) {
        auto [line, column] = lines.position(static_cast<size_t>(offset));
        if (static_cast<int>(line) < first_line || static_cast<int>(line) > last_line) return;
        json h = {{"position", position_json(static_cast<int>(line), static_cast<int>(column))}, {"label", label}};
        if (parameter)
            h["kind"] = HINT_PARAMETER, h["paddingRight"] = true;
        else
            h["paddingLeft"] = true;
        out.push_back(std::move(h));
    };
    size_t at = 0;  // the first token not before the use
    for (const Event& e : result.events) {
        if (e.type != EventType::NameUsed || e.span.file != doc_file) continue;
        if (settings.constant_values && e.kind == USED_CONSTANT) {
            auto c = constants.find(upper_case(e.name));
            if (c != constants.end() && !c->second.empty() && c->second.size() <= SHORT_VALUE)
                hint(e.span.end, "= " + c->second, false);
        }
        if (!settings.parameter_names || e.kind != USED_PROCEDURE) continue;
        auto p = procedures.find(upper_case(e.name));
        if (p == procedures.end()) continue;
        while (at < tokens.size() && tokens[at]->begin < e.span.begin) ++at;
        // The arguments start after the '(' and after each ',' outside
        // inner parentheses.
        size_t i = at + 1, argument = 0;
        // A use with no '(' right after the name has no argument list to label.
        if (i >= tokens.size() || tokens[i]->code != TK_LEFT_PAREN) continue;
        int depth = 0;
        bool starts = true;
        // In "p(a, q(b, c))" the hints go before "a" and before "q": the comma between b and c is
        // at depth 2 and does not count, and the ')' that brings the depth back to 0 ends the
        // walk. Arguments beyond the known parameters get no hint.
        for (; i < tokens.size(); ++i) {
            const int code = tokens[i]->code;
            if (code == TK_LEFT_PAREN && ++depth == 1) continue;
            if (code == TK_RIGHT_PAREN && --depth == 0) break;
            if (code == TK_COMMA && depth == 1) {
                ++argument;
                starts = true;
                continue;
            }
            if (starts && argument < p->second.size()) hint(tokens[i]->begin, p->second[argument] + ":", true);
            starts = false;
        }
    }
    return out;
}

}  // namespace qtav::lsp
