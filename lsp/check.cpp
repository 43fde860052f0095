/*
 * Runs the translator in process, in check-only mode, for a document of the language server and
 * hands back the result in the server's terms. The functions share one request builder, which
 * makes the document's folder the working directory and picks the search lists. The two that
 * compile add a source_text callback, through which the translator asks for each file by name and
 * gets text from memory, or nothing. Names asked for and paths reported pass through normal_path
 * with that same folder, so they can be compared with the paths of open documents.
 */
#include "lsp/check.h"

#include <array>

#include "platform/host.h"
#include "translator/api.h"

namespace qtav::lsp {

namespace {

// The path must hold a '/'. "/src/a.q" gives "/src", and "/a.q" gives "/" where a plain cut would
// leave an empty string.
std::string directory_of(const std::string& path) {
    size_t cut = path.rfind('/');
    return cut == 0 ? "/" : path.substr(0, cut);
}

// The name the translator opens for the document: the rule of its command
// line adds ".q" to a name without a '.'.
std::string opened_name(const std::string& base) {
    // "main" becomes "main.q" and "main.e" stays; a leading dot does not count as an extension, so
    // ".rc" becomes ".rc.q".
    size_t dot = base.rfind('.');
    return dot == std::string::npos || dot == 0 ? base + ".q" : base;
}

// The search lists the server was started with, read once.
const std::array<std::optional<std::string>, 2>& inherited_search_lists() {
    // Slot 0 is TAVPATH, slot 1 DPATH; one that is not set stays nullopt. Later changes to the
    // environment are not seen.
    static const std::array<std::optional<std::string>, 2> lists = [] {
        std::array<std::optional<std::string>, 2> found;
        for (const auto& [name, value] :
             platform::environment([](std::string_view n) { return n == "TAVPATH" || n == "DPATH"; })) {
            if (name == "TAVPATH") found[0] = value;
            if (name == "DPATH") found[1] = value;
        }
        return found;
    }();
    return lists;
}

// A request run in the document's folder, as the command line would be.
CompileRequest request_in(const std::string& dir, const CheckSettings& settings) {
    CompileRequest request;
    request.working_directory = dir;
    // A list from the settings replaces the inherited one whole, and each of the two falls back on
    // its own.
    request.tavpath = settings.tavpath ? settings.tavpath : inherited_search_lists()[0];
    request.dpath = settings.dpath ? settings.dpath : inherited_search_lists()[1];
    return request;
}

}  // namespace

std::optional<std::string> find_include(const std::string& name, const std::string& dir,
                                        const CheckSettings& settings) {
    auto found = qtav::find_include(request_in(dir, settings), name);
    if (!found) return std::nullopt;
    return normal_path(*found, dir);
}

CompileResult compile_with_events(const std::string& path, const DocumentStore& docs, const CheckSettings& settings,
                                  const std::map<std::string, std::string>* texts, bool tokens) {
    const std::string dir = directory_of(path);
    CompileRequest request = request_in(dir, settings);
    request.main_file = path.substr(path.rfind('/') + 1);
    request.defines = settings.defines;
    request.check_only = true;
    request.want_events = true;
    request.want_tokens = tokens;
    // Replacement texts win over open documents. The callback holds references to locals and
    // arguments, so it is valid only during this call.
    request.source_text = [&](std::string_view name) -> std::optional<std::string> {
        std::string full = normal_path(std::string(name), dir);
        if (texts)
            if (auto it = texts->find(full); it != texts->end()) return it->second;
        if (const Document* open = docs.find_path(full)) return open->text;
        return std::nullopt;
    };
    return compile(request);
}

CheckOutcome check_document(const Document& doc, const DocumentStore& docs, const CheckSettings& settings) {
    CheckOutcome out;
    const std::string dir = directory_of(doc.path);
    // The translator asks for the main file under its completed name, so a document "main" must be
    // recognised as "main.q".
    const std::string main_path = normal_path(opened_name(doc.path.substr(doc.path.rfind('/') + 1)), dir);
    CompileRequest request = request_in(dir, settings);
    request.main_file = doc.path.substr(doc.path.rfind('/') + 1);
    request.defines = settings.defines;
    request.check_only = true;
    request.source_text = [&](std::string_view name) -> std::optional<std::string> {
        std::string path = normal_path(std::string(name), dir);
        // Recorded before the lookup, so files with no text in memory are listed too.
        out.files.insert(path);
        // The passed document comes before the store: callers may pass an edited copy while the
        // store still holds the old text.
        if (path == main_path) return doc.text;
        if (const Document* open = docs.find_path(path)) return open->text;
        return std::nullopt;
    };
    CompileResult result = compile(request);
    for (const auto& note : result.notes) out.notes.push_back({normal_path(note.path, dir), note.line, note.text});
    out.compiled = result.status == 0;
    // Notes and files are filled in by now, so a successful run reports them as well; the error
    // fields keep their defaults.
    if (out.compiled) return out;
    out.number = result.message_number;
    out.message = result.message_text;
    out.has_location = result.has_place;
    out.in_define_option = result.in_define_option;
    out.path = result.place.path.empty() ? doc.path : normal_path(result.place.path, dir);
    out.line = result.place.line;
    out.column = result.place.column;
    out.token_length = result.place.width;
    for (const qtav::IncludeStep& step : result.include_chain)
        out.chain.push_back({normal_path(step.statement.path, dir), step.directive_end});
    return out;
}

}  // namespace qtav::lsp
