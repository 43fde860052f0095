// The spine of a run: command line, banner, buffers, prelude, definitions,
// module output.
#include "translator/driver/compile_run.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "platform/files.h"
#include "platform/host.h"
#include "platform/module_file.h"
#include "translator/codegen/module_image.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/diagnostics/message_writer.h"
#include "translator/driver/host_options.h"
#include "translator/driver/run_files.h"
#include "translator/parser/definitions.h"
#include "translator/parser/source_directives.h"
#include "translator/run/version.h"
#include "translator/source/conditionals.h"
#include "translator/source/lexer.h"
#include "translator/symbols/link_table.h"
#include "translator/symbols/string_pool.h"
#include "translator/symbols/symbol_table.h"

namespace qtav {

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// The fixed buffers of the run lie in one block: the code buffer, the
// source window with its room to slide, the string pool's first nodes, the
// link table's room, the string area and the module image. One allocation
// leaves no allocator bookkeeping between the buffers, and the one process
// of the command line takes it from the heap (main). The block is not
// cleared: every byte of it is written before it is read, and clearing it
// would touch every page.
//
// A small run writes only a few bytes into most buffers, at their start or,
// for the string area and the nodes, which fill downwards, at their top.
// The layout lets those bytes share pages: the code buffer starts the block
// (on the page of the allocator's header before it), the link table starts
// right above the nodes' top and the module image right above the string
// area's top, each half a page into a page; the window's two ends lie on
// pages of their own. Offsets after the code buffer count from the block's
// first page boundary.
constexpr size_t PAGE = 4096;
constexpr size_t whole_pages(size_t bytes) { return (bytes + PAGE - 1) / PAGE * PAGE; }
constexpr size_t NODE_BYTES = POOL_NODE_BLOCK * sizeof(PoolNode);
constexpr size_t LINK_BYTES = LINK_TABLE_ROOM * sizeof(LinkEntry);
constexpr size_t WINDOW_AT = whole_pages(CODE_BUFFER_SIZE);
constexpr size_t LINKS_AT = whole_pages(WINDOW_AT + WINDOW_SIZE + WINDOW_SLIDE_ROOM + NODE_BYTES) + PAGE / 2;
constexpr size_t NODES_AT = LINKS_AT - NODE_BYTES;
constexpr size_t IMAGE_AT = whole_pages(LINKS_AT + LINK_BYTES + POOL_SIZE) + PAGE / 2;
constexpr size_t POOL_AT = IMAGE_AT - POOL_SIZE;
constexpr size_t BUFFER_BLOCK_SIZE = PAGE + IMAGE_AT + MODULE_LIMIT;  // a page for the boundary
static_assert(NODES_AT >= WINDOW_AT + WINDOW_SIZE + WINDOW_SLIDE_ROOM && POOL_AT >= LINKS_AT + LINK_BYTES,
              "the buffers do not overlap");

// Set up at their first need: before the first /D text is compiled, else
// after the banner. Later calls find them in place.
void allocate_buffers(CompileRun& run) {
    if (run.buffer_block) return;
    run.buffer_block.reset(new (std::nothrow) char[BUFFER_BLOCK_SIZE]);
    if (!run.buffer_block) compile_error(run, Msg::NotEnoughCore);
    char* block = run.buffer_block.get();
    const auto address = reinterpret_cast<uintptr_t>(block);
    char* paged = block + (whole_pages(address) - address);
    run.code.bytes = reinterpret_cast<uint8_t*>(block);
    run.source.window = run.source.window_base = paged + WINDOW_AT;
    run.source.window_room = WINDOW_SIZE + WINDOW_SLIDE_ROOM;
    run.pool.node_blocks[0] = reinterpret_cast<PoolNode*>(paged + NODES_AT);
    start_link_table(run, reinterpret_cast<LinkEntry*>(paged + LINKS_AT));
    run.pool.area = reinterpret_cast<uint8_t*>(paged + POOL_AT);
    run.pool.free = POOL_SIZE;
    run.image.bytes = reinterpret_cast<uint8_t*>(paged + IMAGE_AT);
}

// Points the lexer at an in-memory text that ends with a NUL.
void read_from_memory(CompileRun& run, std::string& text, bool option_text) {
    SourceInput& in = run.source;
    in.memory_start = text.data();
    in.memory_end = text.data() + text.size();
    in.current.cursor = in.current.line_start = text.data();
    run.lex.reading_option_text = option_text;
    run.lex.after_end_of_file = false;
}

// /D text: compiled at once as a CDEFINE definition; its end ends the
// definition as the end of a file would.
void define_option(CompileRun& run, std::string_view text) {
    if (text.size() > MAX_OPTION_TEXT) compile_error(run, Msg::OptionTooLong);
    std::string& copy = run.driver.option_text;
    copy.assign(text);
    if (size_t eq = copy.find('='); eq != std::string::npos) copy[eq] = ' ';
    copy += '\n';
    copy += '\0';
    read_from_memory(run, copy, true);
    compile_option_definition(run);
    run.lex.reading_option_text = false;
}

// A file-name word: the default extension is added when the name has no
// '.', or its only '.' is its first character.
std::string with_extension(std::string_view word, std::string_view extension) {
    std::string name(word);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) name += extension;
    return name;
}

// The banner's messages and the version text go out in one write.
void write_banner(CompileRun& run, bool with_compiling_line) {
    std::string banner = message_bytes(run, Msg::BannerTitle);
    banner += VERSION_TEXT;
    banner += message_bytes(run, Msg::BannerCopyright);
    if (with_compiling_line) banner += message_bytes(run, Msg::Compiling);
    if (run.driver.quiet)
        run.driver.held_banner = std::move(banner);
    else
        write_text(run, run.driver.message_handle, banner);
}

// `word` is the name as the user typed it, `name` the same with its default
// extension; message 206 for a name too long to open shows the typed word.
void set_input_name(CompileRun& run, std::string_view word, std::string name) {
    DriverState& d = run.driver;
    d.input_name = std::move(name);
    if (d.input_name.size() > static_cast<size_t>(MAX_INPUT_NAME) || d.input_name.find('\0') != std::string::npos) {
        // Not held by file_name: the main file cannot be opened (206).
        d.unopenable_name = word;
        run.source.current.file_name[0] = '\0';
    } else {
        std::memcpy(run.source.current.file_name, d.input_name.c_str(), d.input_name.size() + 1);
    }
}

}  // namespace

std::string prelude_text() {
    std::string text = "rc const argsep='/',QVERSION='";
    text += VERSION_TEXT;
    text += "',MAXCOL=1600;defkeys edit_keys";
    return text;
}

std::string default_output_name(std::string_view input_name) {
    size_t dot = input_name.rfind('.');
    std::string out(input_name.substr(0, dot == std::string_view::npos ? input_name.size() : dot));
    out += OUTPUT_EXTENSION;
    return out;
}

void connect_language_calls(CompileRun& run) {
    run.calls.condition_holds = compile_condition_holds;
    run.calls.constant_text = constant_text;
}

void parse_command_line(CompileRun& run, int argc, const char* const* argv) {
    DriverState& d = run.driver;
    int names = 0;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (!options_ended && word == "--") {
            options_ended = true;
            continue;
        }
        if (!options_ended && is_host_option(word)) continue;  // read before the loop
        if (!options_ended && !word.empty() && word[0] == '/' && !platform::names_root_directory(word)) {
            char letter = word.size() > 1 ? upper(word[1]) : '\0';
            std::string_view rest = word.size() > 2 ? word.substr(2) : std::string_view{};
            switch (letter) {
                case 'D':
                    allocate_buffers(run);
                    define_option(run, rest);
                    break;
                case 'E':
                    open_error_output(run, i + 1 < argc ? argv[i + 1] : nullptr);
                    ++i;
                    break;
                case 'P': {
                    // A known option whose name is too long: the message
                    // alone, as it always was (the word is no mystery).
                    if (rest.size() > static_cast<size_t>(MAX_PATH_VARIABLE))
                        compile_error(run, Msg::InvalidOption);
                    std::string name(rest);
                    for (char& c : name) c = upper(c);
                    d.path_variable = name;
                    break;
                }
                case 'S': d.list_pool = true; break;
                case 'T': d.line_records = true; break;
                case 'V': d.verbose = true; break;
                default: invalid_option(run, word);
            }
            continue;
        }
        if (names == 2) compile_error(run, Msg::ExtraneousParameters);
        if (names == 0) {
            if (!word.empty() && word[0] == '?') compile_error(run, Msg::Usage);
            set_input_name(run, word, with_extension(word, INPUT_EXTENSION));
        } else {
            // A device or FIFO (/dev/null) is the output as it is named; the
            // host is asked only when the default extension would change it.
            d.output_name = with_extension(word, OUTPUT_EXTENSION);
            if (d.output_name.size() != word.size() &&
                platform::names_device_or_fifo(run.embedding.host_path(word)))
                d.output_name = word;
        }
        ++names;
    }
    if (names == 0) {
        // Nothing to compile: the notice, then the usage text.
        write_banner(run, false);
        compile_error(run, Msg::Usage);
    }
    write_banner(run, true);
    if (names == 1) d.output_name = default_output_name(d.input_name);
    allocate_buffers(run);
    prepare_header(run);
}

std::optional<int> start_run(CompileRun& run, int argc, const char* const* argv) {
    DriverState& d = run.driver;
    d.program_word = argc > 0 ? argv[0] : "";
    connect_language_calls(run);
    if (std::optional<int> done = read_host_options(run, argc, argv)) return done;
    parse_command_line(run, argc, argv);
    reset_conditionals(run);
    // Appended rather than assigned: with link-time optimisation g++ 12
    // takes the moved-in text for one kept in the string object itself and
    // warns of an overread that cannot happen.
    d.prelude.clear();
    d.prelude.append(prelude_text()).push_back('\0');
    read_from_memory(run, d.prelude, false);
    next_token(run);  // RC
    seed_symbols(run);
    run.parser.empty_text_offset = pool_string(run, "");
    run.parser.one_text_offset = pool_string(run, "1");
    return std::nullopt;
}

int compile_run(CompileRun& run, int argc, const char* const* argv) {
    DriverState& d = run.driver;
    if (std::optional<int> done = start_run(run, argc, argv)) return *done;
    next_token(run);
    compile_definitions(run);
    finish_module(run);
    if (d.list_pool) dump_pool(run, d.message_handle);
    place_outputs(run);
    return d.exit_code;
}

// A run that ends with an error leaves its source files (the current one and
// every including file) open; the end of the process would close them, but
// one process may run many compilations. The error files receive what the
// run wrote to them and are closed, whatever the outcome.
// A missing include leaves the including file's handle both current and
// saved: each handle is closed once (a second close could close a file
// another thread has just opened).
void close_run_files(CompileRun& run) {
    SourceInput& in = run.source;
    const int depth = std::min<int>(in.include_depth, MAX_INCLUDE_DEPTH);
    for (int i = 0; i < depth; ++i) {
        const int h = in.include_stack[i].handle;
        bool seen = h == in.current.handle;
        for (int j = 0; j < i; ++j) seen = seen || in.include_stack[j].handle == h;
        if (h >= 0 && !seen) platform::close_file(h);
        in.include_stack[i].handle = -1;
    }
    if (in.current.handle >= 0) platform::close_file(in.current.handle);
    in.current.handle = -1;
    discard_module_file(run.files.module);  // made, but the run failed after it
    finish_error_outputs(run);
    run.driver.message_handle = STDOUT_HANDLE;
}

int compile_run(int argc, const char* const* argv) { return compile_run(argc, argv, nullptr); }

int compile_run(int argc, const char* const* argv, void (*prepare)(CompileRun&)) {
    // Default-initialised: the records' fields start as their declarations
    // say; the token and operand texts are written before they are read.
    auto run = std::make_unique_for_overwrite<CompileRun>();
    if (prepare) prepare(*run);
    int status;
    try {
        status = compile_run(*run, argc, argv);
    } catch (const CompileError& e) {
        status = e.number;
    }
    close_run_files(*run);
    return status;
}

}  // namespace qtav
