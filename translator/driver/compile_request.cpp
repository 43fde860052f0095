// The library's door: a request becomes a run with the request's host
// values in its records, and the run's records become the result.
#include <cstring>
#include <deque>
#include <memory>
#include <set>

#include "platform/files.h"
#include "translator/api.h"
#include "translator/codegen/module_image.h"
#include "translator/diagnostics/message_writer.h"
#include "translator/driver/compile_run.h"
#include "translator/run/version.h"
#include "translator/source/source_input.h"

namespace qtav {

namespace {

// Source bytes per event and per token in typical Q sources, rounded up.
constexpr size_t EVENT_BYTES = 10, TOKEN_BYTES = 4;

// The command line a request of fields makes.
std::vector<std::string> command_words(const CompileRequest& request) {
    std::vector<std::string> words = {request.program_word};
    if (request.arguments) {
        words.insert(words.end(), request.arguments->begin(), request.arguments->end());
        return words;
    }
    for (const std::string& d : request.defines) words.push_back("/D" + d);
    if (request.list_pool) words.push_back("/S");
    if (request.line_records) words.push_back("/T");
    if (request.verbose) words.push_back("/V");
    words.push_back("--");
    words.push_back(request.main_file);
    if (!request.output_file.empty()) words.push_back(request.output_file);
    return words;
}

// The values the run reads instead of the environment: the search lists
// the request gives over those of its environment list.
std::vector<std::pair<std::string, std::string>> run_variables(const CompileRequest& request) {
    std::vector<std::pair<std::string, std::string>> variables;
    if (request.tavpath) variables.emplace_back("TAVPATH", *request.tavpath);
    if (request.dpath) variables.emplace_back("DPATH", *request.dpath);
    for (const auto& [name, value] : request.environment)
        if (!(name == "TAVPATH" && request.tavpath) && !(name == "DPATH" && request.dpath))
            variables.emplace_back(name, value);
    return variables;
}

// Sets the run up from the request; `held` keeps the texts the provider
// gave for as long as the run reads them.
void prepare_run(CompileRun& run, const CompileRequest& request, CompileResult& result,
                 std::deque<std::string>& held) {
    RunEmbedding& e = run.embedding;
    e.in_memory = !request.write_files;
    run.lex.line_skipping = !request.skip_branches_by_tokens;
    e.working_directory = request.working_directory;
    e.variables = run_variables(request);
    if (!request.program_directory.empty()) run.driver.program_path = request.program_directory + "/qtav";
    if (request.source_text || request.source_view) {
        // The main file's size tells about how many events and tokens the
        // run records: room for them is made at once rather than by copying
        // the lists each time they fill.
        auto make_room = [&request, &result](size_t main_size) {
            if (!request.want_events) return;
            result.events.reserve(main_size / EVENT_BYTES);
            if (request.want_tokens) result.tokens.reserve(main_size / TOKEN_BYTES);
        };
        e.source_text = [&request, &held, make_room, sized = false](
                            std::string_view path) mutable -> std::optional<std::string_view> {
            std::optional<std::string_view> view = request.source_view ? request.source_view(path) : std::nullopt;
            std::optional<std::string> text;
            if (!view && request.source_text) text = request.source_text(path);
            if (!view && !text) return std::nullopt;
            if (!sized) {
                make_room(view ? view->size() : text->size());
                sized = true;
            }
            if (view) return view;
            held.push_back(std::move(*text));
            return std::string_view(held.back());
        };
    }
    if (request.want_events) {
        run.events.events = &result.events;
        run.events.files = &result.event_files;
        if (request.want_tokens) run.events.tokens = &result.tokens;
    }
    if (request.write_files && request.standard_output_handle == STDOUT_HANDLE) return;  // the host's handles
    run.driver.message_handle = EMBEDDED_MESSAGE_HANDLE;
    const int out_handle = request.standard_output_handle;
    e.output = [&run, &result, out_handle](int handle, std::string_view bytes) {
        if (handle == EMBEDDED_ERROR_FILE_HANDLE) {
            result.error_file += bytes;
            return;
        }
        if (handle == STDERR_HANDLE) {
            result.standard_error += bytes;
            return;
        }
        if (out_handle >= 0)
            platform::write_file(out_handle, bytes.data(), static_cast<int>(bytes.size()));
        else
            result.standard_output += bytes;
        if (handle != STDOUT_HANDLE || !run.source.main_opened) return;
        while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.remove_suffix(1);
        const SourceState& s = run.source.current;
        result.notes.push_back({run.embedding.host_path(s.file_name), s.line, std::string(bytes)});
    };
}

// The byte offset in its file of a place the window holds; -1 otherwise.
long long file_offset(const SourceState& s, const char* window) {
    if (!s.cursor || !window || s.cursor < window || s.cursor > window + WINDOW_SIZE) return -1;
    return s.window_offset + (s.cursor - window);
}

// The message that ended the run, its place and the include chain.
void read_error(CompileRun& run, CompileResult& result) {
    const Msg message = static_cast<Msg>(result.status);
    const SourceInput& in = run.source;
    result.message_number = result.status;
    result.message_text = message_text(run, message);
    result.has_place = message_has_location(message);
    result.in_define_option = !in.main_opened;
    SourcePlace& place = result.place;
    if (in.current.file_name[0]) place.path = run.embedding.host_path(in.current.file_name);
    place.line = run.driver.error_line;
    place.column = run.driver.error_col;
    // The width of the token the message is about, when it is the current
    // one (an error about an earlier token names its code).
    const int code = run.lex.token.code;
    if (run.driver.error_token_code == 0 && (code == TK_IDENTIFIER || code == TK_NUMBER || code >= 32))
        place.width = run.lex.token.length;
    place.offset = file_offset(in.current, in.window);
    for (int k = 0; k < in.include_depth && k < MAX_INCLUDE_DEPTH; ++k) {
        const SourceState& st = in.include_stack[k];
        IncludeStep step;
        step.statement.path = run.embedding.host_path(st.file_name);
        step.statement.line = st.include_line;
        step.statement.column = st.include_column;
        // The saved cursor points into the window as it lay when the
        // directive was read; the window may have slid since.
        step.directive_end = file_offset(st, in.include_windows[k] ? in.include_windows[k] : in.window);
        step.statement.offset = step.directive_end;
        result.include_chain.push_back(std::move(step));
    }
}

// A one-entry attribute list as the host stores it: the value bytes of
// its entry under its name.
ModuleAttribute attribute_of(const std::vector<uint8_t>& list) {
    constexpr size_t NAME_AT = 12;
    ModuleAttribute a;
    if (list.size() < NAME_AT) return a;
    const size_t name_length = list[9];
    const size_t value_length = list[10] | (list[11] << 8);
    if (NAME_AT + name_length + 1 + value_length > list.size()) return a;
    a.name.assign(reinterpret_cast<const char*>(list.data() + NAME_AT), name_length);
    const uint8_t* value = list.data() + NAME_AT + name_length + 1;
    a.value.assign(value, value + value_length);
    return a;
}

// What a successful run leaves: the module and its attributes, the rule.
void read_outputs(const CompileRun& run, const CompileRequest& request, CompileResult& result) {
    result.output_file = platform::host_name(run.driver.output_name);
    if (request.check_only || request.write_files) return;
    const ModuleImage& image = run.image;
    result.module.assign(image.bytes, image.bytes + image.total_size);
    result.attributes.push_back(attribute_of(build_type_list()));
    if (image.comment) result.attributes.push_back(attribute_of(build_comments_list(*image.comment)));
    result.depfile_text = run.embedding.depfile_text;
}

}  // namespace

CompileResult compile(const CompileRequest& request) {
    CompileResult result;
    std::deque<std::string> held;
    // Default-initialised: the records' fields start as their declarations
    // say; the token and operand texts are written before they are read.
    auto run = std::make_unique_for_overwrite<CompileRun>();
    prepare_run(*run, request, result, held);
    const std::vector<std::string> words = command_words(request);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);
    try {
        result.status = compile_run(*run, static_cast<int>(words.size()), argv.data());
        if (result.status == 0) read_outputs(*run, request, result);
    } catch (const CompileError& e) {
        result.status = e.number;
        read_error(*run, result);
    }
    for (const SourceRead& s : run->files.sources) result.files_read.push_back(run->embedding.host_path(s.name));
    result.error_file_name = run->embedding.error_file_name;
    close_run_files(*run);
    return result;
}

std::string_view translator_version() { return VERSION_TEXT; }

// Read from the events of a run over an empty main file: what it pools and
// links while it still reads the prelude (no file of its own) is what
// every run does first.
RunStart run_start() {
    CompileRequest request;
    request.main_file = "start.q";
    request.check_only = true;
    request.want_events = true;
    request.source_text = [](std::string_view) { return std::string(); };
    const CompileResult result = compile(request);
    RunStart start;
    for (const Event& e : result.events) {
        if (e.span.file != -1) break;
        if (e.type == EventType::TextPooled) start.texts.push_back(e.text);
        if (e.type == EventType::LinkEntryMade) start.link_names.push_back(e.name);
    }
    return start;
}

std::optional<std::string> find_include(const CompileRequest& request, std::string_view name) {
    if (name.empty() || name.size() >= FILE_NAME_SIZE) return std::nullopt;
    auto run = std::make_unique<CompileRun>();
    CompileResult unused;
    std::deque<std::string> held;
    prepare_run(*run, request, unused, held);
    char found[FILE_NAME_SIZE];
    if (!search_source(*run, found, std::string(name).c_str())) return std::nullopt;
    return run->embedding.host_path(found);
}

}  // namespace qtav
