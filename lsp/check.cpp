#include "lsp/check.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/files.h"
#include "translator/driver/compile_run.h"
#include "translator/driver/diagnostics.h"
#include "translator/run/reserved_names.h"
#include "translator/source/source_input.h"

namespace qtav::lsp {

namespace {

constexpr std::string_view SEARCH_VARIABLES[] = {"TAVPATH", "DPATH"};

std::string directory_of(const std::string& path) {
    size_t cut = path.rfind('/');
    return cut == 0 ? "/" : path.substr(0, cut);
}

std::string current_directory() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) ? buffer : "/";
}

// The translator reads names relative to its working directory, as on the
// command line run in the document's folder.
std::string path_of(std::string_view name, const std::string& dir) {
    return normal_path(platform::host_name(name), dir);
}

// The name the translator opens for the document: the rule of its command
// line adds ".q" to a name without a '.'.
std::string opened_name(const std::string& base) {
    size_t dot = base.rfind('.');
    return dot == std::string::npos || dot == 0 ? base + ".q" : base;
}

}  // namespace

void apply_search_settings(const CheckSettings& settings) {
    static std::optional<std::string> inherited[2];
    static bool saved = false;
    if (!saved) {
        for (int i = 0; i < 2; ++i)
            if (const char* v = std::getenv(std::string(SEARCH_VARIABLES[i]).c_str())) inherited[i] = v;
        saved = true;
    }
    const std::optional<std::string>* wanted[2] = {&settings.tavpath, &settings.dpath};
    for (int i = 0; i < 2; ++i) {
        const std::optional<std::string>& value = *wanted[i] ? *wanted[i] : inherited[i];
        std::string name(SEARCH_VARIABLES[i]);
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}

std::optional<std::string> find_include(const std::string& name, const std::string& dir) {
    if (name.empty() || name.size() >= FILE_NAME_SIZE || ::chdir(dir.c_str()) != 0) return std::nullopt;
    auto run = std::make_unique<CompileRun>();
    char found[FILE_NAME_SIZE];
    if (!find_source(*run, found, name.c_str())) return std::nullopt;
    return path_of(found, dir);
}

CheckOutcome check_document(const Document& doc, const DocumentStore& docs, const CheckSettings& settings) {
    CheckOutcome out;
    const std::string dir = directory_of(doc.path);
    const std::string base = doc.path.substr(doc.path.rfind('/') + 1);
    const std::string main_name = opened_name(base);
    if (::chdir(dir.c_str()) != 0) {
        out.message = "cannot enter the document's folder " + dir;
        out.path = doc.path;
        return out;
    }
    const std::string cwd = current_directory();
    auto run = std::make_unique<CompileRun>();
    CompileRun& r = *run;
    r.embedding.check_only = true;
    r.driver.message_handle = EMBEDDED_MESSAGE_HANDLE;
    r.embedding.source_text = [&](std::string_view name) -> std::optional<std::string_view> {
        std::string path = path_of(name, cwd);
        out.files.insert(path);
        if (path == path_of(main_name, cwd)) return std::string_view(doc.text);
        if (const Document* open = docs.find_path(path)) return std::string_view(open->text);
        return std::nullopt;
    };
    r.embedding.output = [&](int handle, std::string_view bytes) {
        if (handle != STDOUT_HANDLE || !r.source.main_opened) return;
        while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.remove_suffix(1);
        const SourceState& s = r.source.current;
        out.notes.push_back({path_of(s.file_name, cwd), s.line, std::string(bytes)});
    };
    std::vector<std::string> words = {"qtav"};
    for (const std::string& d : settings.defines) words.push_back("/D" + d);
    words.push_back("--");
    words.push_back(main_name);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    apply_search_settings(settings);
    try {
        compile_run(r, static_cast<int>(argv.size()), argv.data());
        out.compiled = true;
    } catch (const CompileError& e) {
        out.number = e.number;
        const Msg message = static_cast<Msg>(e.number);
        out.message = message_text(r, message);
        out.has_location = message_has_location(message);
        out.in_define_option = !r.source.main_opened;
        const SourceInput& in = r.source;
        out.path = in.current.file_name[0] ? path_of(in.current.file_name, cwd) : doc.path;
        out.line = r.driver.error_line;
        out.column = r.driver.error_col;
        // The width of the token the message is about, when it is the
        // current one (an error about an earlier token names its code).
        int code = r.lex.token.code;
        if (r.driver.error_token_code == 0 && (code == TK_IDENTIFIER || code == TK_NUMBER || code >= 32))
            out.token_length = r.lex.token.length;
        for (int k = 0; k < in.include_depth && k < MAX_INCLUDE_DEPTH; ++k) {
            const SourceState& st = in.include_stack[k];
            IncludeStep step{path_of(st.file_name, cwd), -1};
            // The saved cursor points into the window as it lay when the
            // directive was read; the window may have slid since.
            const char* window = in.include_windows[k] ? in.include_windows[k] : in.window;
            if (st.cursor && st.cursor >= window && st.cursor <= window + WINDOW_SIZE)
                step.directive_end = st.window_offset + (st.cursor - window);
            out.chain.push_back(step);
        }
    }
    // Files of the run left open by an error are closed as the driver does.
    // A missing include leaves the including file's handle in both places.
    SourceInput& in = r.source;
    std::set<int> handles = {in.current.handle};
    for (int k = 0; k < in.include_depth && k < MAX_INCLUDE_DEPTH; ++k) handles.insert(in.include_stack[k].handle);
    for (int h : handles)
        if (h >= 0) platform::close_file(h);
    in.current.handle = -1;
    in.include_depth = 0;
    return out;
}

}  // namespace qtav::lsp
