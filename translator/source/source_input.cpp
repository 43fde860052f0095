// Source files read through one window, the include stack and the path
// search. Every window starts with a newline; the last newline of a full
// read is replaced by a NUL, so the lexer calls refill_source exactly where
// a line ends.
#include "translator/source/source_input.h"
#include "translator/source/run_events.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/host.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/run/run_state.h"
#include "translator/source/files_read.h"

namespace qtav {

namespace {

constexpr int MAX_PATH_PIECE = 260;  // a longer piece of a search list is split
constexpr char CTRL_Z = 26;

// The directory search of one candidate name; the result, as the run names
// it (without the working directory), must fit file_name.
bool try_candidate(const CompileRun& run, char* result, std::string_view candidate) {
    if (!fits_file_name(candidate)) return false;
    const std::string& dir = run.embedding.working_directory;
    const bool joined = !dir.empty() && !candidate.empty() && !platform::is_separator(candidate[0]);
    // Joined as given: an exact match keeps the name's own separators.
    std::string path =
        joined ? dir + (dir.back() == '/' ? "" : "/") + std::string(candidate) : std::string(candidate);
    auto found = platform::find_regular_file(path);
    if (!found) return false;
    std::string_view name = *found;
    if (joined) name.remove_prefix(std::min(name.size(), dir.size() + (dir.back() == '/' ? 0 : 1)));
    if (!fits_file_name(name)) return false;
    set_file_name(result, name);
    return true;
}

// Each piece of a ';'-separated list (':' too on this host; pieces longer
// than 260 characters are split after the 260th) is a directory to try.
bool search_list(const CompileRun& run, char* result, std::string_view list, std::string_view name) {
    std::string piece;
    auto try_piece = [&]() {
        if (piece.empty()) return false;
        std::string candidate = piece;
        if (!platform::is_separator(candidate.back())) candidate += '\\';
        candidate += name;
        piece.clear();
        return try_candidate(run, result, candidate);
    };
    for (char c : list) {
        if (c == ';' || c == ':') {
            if (try_piece()) return true;
            continue;
        }
        piece += c;
        if (piece.size() == MAX_PATH_PIECE && try_piece()) return true;
    }
    return try_piece();
}

// The file by its name: the text an embedding program holds for it, else
// the file on disk, whose identity the opening gives.
int open_source_file(CompileRun& run, const char* name, std::optional<platform::FileIdentity>& id) {
    id.reset();
    const std::string path = run.embedding.host_path(name);
    if (run.embedding.source_text) {
        if (auto text = run.embedding.source_text(path)) {
            const int fd = platform::open_memory_file({});
            if (fd >= 0) run.source.held.push_back({fd, *text, 0});
            return fd;
        }
    }
    platform::FileIdentity opened;
    int fd = platform::open_file(path, platform::OPEN_READ, &opened);
    if (fd >= 0) id = opened;
    return fd;
}

// The window moves forward by `consumed` bytes, which have been read. Where
// a NUL of the text stands right behind the window's first byte (in a run
// of NULs, every NUL after the first), the window slides forward in its
// block instead, when the block has room: the bytes stay where they are and
// the window starts one byte later, so a run of NULs costs neither a copy
// of the window per NUL nor, with the read-ahead, a system call per NUL.
// Otherwise the kept bytes move to the block's start.
void advance_window(SourceInput& in, int consumed) {
    const size_t kept = static_cast<size_t>(WINDOW_SIZE - consumed);
    if (consumed == 1 && in.window_room > 0 && in.window + 1 + WINDOW_SIZE <= in.window_base + in.window_room) {
        ++in.window;
        return;
    }
    char* start = in.window_room > 0 ? in.window_base : in.window;
    std::memmove(start, in.window + consumed, kept);
    in.window = start;
}

SourceInput::HeldSource* held_source(SourceInput& in, int handle) {
    for (SourceInput::HeldSource& h : in.held)
        if (h.handle == handle) return &h;
    return nullptr;
}

// Reads the current file's next bytes, as read_file does: fewer than
// `count` only at its end.
int read_source_bytes(SourceInput& in, char* data, int count) {
    SourceInput::HeldSource* h = held_source(in, in.current.handle);
    if (!h) return platform::read_ahead(in.ahead, in.current.handle, data, count);
    const size_t n = h->at < h->bytes.size() ? std::min(h->bytes.size() - h->at, static_cast<size_t>(count)) : 0;
    std::memcpy(data, h->bytes.data() + h->at, n);
    h->at += n;
    return static_cast<int>(n);
}

bool seek_source(SourceInput& in, int handle, int64_t offset) {
    SourceInput::HeldSource* h = held_source(in, handle);
    if (!h) return platform::seek_file(handle, offset);
    h->at = static_cast<size_t>(offset);
    return true;
}

bool has_separator(std::string_view name) { return name.find_first_of("\\/") != std::string_view::npos; }

}  // namespace

bool fits_file_name(std::string_view name) {
    return name.size() < static_cast<size_t>(FILE_NAME_SIZE) && name.find('\0') == std::string_view::npos;
}

void set_file_name(char* field, std::string_view name) {
    std::memcpy(field, name.data(), name.size());
    field[name.size()] = '\0';
}

bool find_source(CompileRun& run, char* result, const char* name) {
    std::string_view n = name;
    if (try_candidate(run, result, n)) return true;
    if (has_separator(n)) return false;
    if (auto list = run.embedding.variable(run.driver.path_variable); list && search_list(run, result, *list, n))
        return true;
    if (auto list = run.embedding.variable("DPATH"); list && search_list(run, result, *list, n)) return true;
    return false;
}

bool search_source(CompileRun& run, char* result, const char* name) {
    if (find_source(run, result, name)) return true;
    // Last, the directory the translator itself was started from.
    DriverState& d = run.driver;
    if (d.program_path.empty()) d.program_path = platform::program_path(d.program_word);
    const std::string& program = d.program_path;
    size_t cut = program.find_last_of("\\/");
    if (cut == std::string::npos) return false;
    std::string joined = program.substr(0, cut + 1) + name;
    return fits_file_name(joined) && find_source(run, result, joined.c_str());
}

bool open_source(CompileRun& run) {
    SourceInput& in = run.source;
    SourceState& s = in.current;
    // An include: the including file's state was just saved; its cursor and
    // line start point into the window where it lies now.
    if (in.include_depth > 0) in.include_windows[in.include_depth - 1] = in.window;
    std::optional<platform::FileIdentity> id;
    int handle = open_source_file(run, s.file_name, id);
    if (handle < 0) {
        char found[FILE_NAME_SIZE];
        if (!search_source(run, found, s.file_name)) return false;
        handle = open_source_file(run, found, id);
        if (handle < 0) return false;
        std::strcpy(s.file_name, found);
    }
    s.handle = handle;
    note_source_opened(run, handle, s.file_name, id);
    if (recording(run)) note_file_opened(run);
    if (run.driver.verbose) {
        int h = run.driver.message_handle;
        write_text(run, h, "compiling ");
        write_text(run, h, s.file_name);
        write_text(run, h, "\r\n");
    }
    in.file_complete = false;
    in.window[WINDOW_SIZE - 1] = '\0';
    in.data_end = in.window + WINDOW_SIZE - 1;
    s.cursor = s.line_start = in.window + WINDOW_SIZE - 1;
    s.line = 0;
    s.window_offset = -WINDOW_SIZE;
    s.last_line_recorded = 0;
    return true;
}

void read_chunk(CompileRun& run, int count) {
    SourceInput& in = run.source;
    char* data = in.window + WINDOW_SIZE - count;
    int n = read_source_bytes(in, data, count);
    if (n < 0) compile_error(run, Msg::InputNotRead);
    if (n == 0 && count < 3) {
        // The end of the file with no room for a blank and a newline: only
        // reachable when NULs of the text make the window move by a byte or
        // two. The file ends here; a stored blank would count as a full read
        // and the window would fill with blanks.
        data[0] = '\0';
        in.data_end = data;
        in.file_complete = true;
        return;
    }
    if (n == 0) {
        data[0] = ' ';
        n = 1;
    } else if (data[n - 1] == CTRL_Z) {
        data[n - 1] = ' ';
    }
    if (n < count) {
        // The end of the file: a newline is added when there is room.
        if (count - n >= 2) {
            data[n++] = '\n';
            in.file_complete = true;
        }
        data[n] = '\0';
        in.data_end = data + n;
        return;
    }
    // A full read: the last line end becomes the NUL where the lexer asks
    // for more. A NUL already in the window is a line end too.
    char* last = data + n - 1;
    char* p = last;
    while (p > in.window && *p != '\n' && *p != '\0') --p;
    if (*p == '\n') *p = '\0';
    in.data_end = p;
    if (last - p > MAX_LINE) compile_error(run, Msg::LineTooLong);
}

bool end_current_file(CompileRun& run) {
    SourceInput& in = run.source;
    SourceState& s = in.current;
    int16_t included_at = 0;
    if (!in.include_cif_levels.empty()) {
        included_at = in.include_cif_levels.back();
        in.include_cif_levels.pop_back();
    }
    const CifState& cif = run.cif;
    int16_t open_level = cif.top >= 0 && cif.top <= MAX_OPEN_CONDITIONALS ? cif.if_stack[cif.top].level : 0;
    if (included_at != open_level || run.lex.skipping) compile_error(run, Msg::MissingCompileIfOrEndif);
    std::erase_if(in.held, [&s](const SourceInput::HeldSource& h) { return h.handle == s.handle; });
    platform::close_file(s.handle);
    platform::forget_read_ahead(in.ahead);
    s.handle = -1;
    in.file_complete = false;
    if (in.include_depth == 0) return false;
    if (recording(run)) note_file_closed(run);
    --in.include_depth;
    s = in.include_stack[in.include_depth];
    in.window = in.include_windows[in.include_depth];
    if (s.handle < 0) return false;  // the including file had ended before the directive's end
    // Read the including file's window again: the same bytes to the same
    // places, so the restored cursor and line start are valid.
    ++in.refills;
    if (s.window_offset < 0) {
        if (!seek_source(in, s.handle, 0)) compile_error(run, Msg::InputNotRead);
        read_chunk(run, WINDOW_SIZE - 1);
    } else {
        if (!seek_source(in, s.handle, s.window_offset)) compile_error(run, Msg::InputNotRead);
        read_chunk(run, WINDOW_SIZE);
    }
    in.window[0] = '\n';
    return true;
}

// refill_source: the cursor stands one past the NUL the lexer met.
bool refill_source(CompileRun& run) {
    SourceInput& in = run.source;
    SourceState& s = in.current;
    if (!in.main_opened) {
        // The NUL that ends the prelude: the main file follows. open_source
        // leaves the cursor on the empty window's last byte.
        in.main_opened = true;
        if (!run.driver.unopenable_name.empty() || !open_source(run)) compile_error(run, Msg::InputNotOpened);
        ++s.cursor;
    } else if (text_region(run, s.cursor - 1) != TextRegion::Window) {
        return false;  // the end of an in-memory text: nothing follows it
    }
    if (!in.file_complete) {
        // The NUL stands where the last line end of a full read was. It
        // becomes that line end again, and the window moves it and the
        // bytes after it to the front, filling the room behind from the file.
        --s.cursor;
        *s.cursor = '\n';
        int consumed = static_cast<int>(s.cursor - in.window);
        if (consumed <= 0) compile_error(run, Msg::LineTooLong);
        advance_window(in, consumed);
        s.cursor = s.line_start = in.window;
        // The offset moves with the window before the read, which may end
        // the run (a line too long): the error's place, and a reader that
        // steps over the error, see the window as it now is.
        s.window_offset += consumed;
        ++in.refills;
        read_chunk(run, consumed);
        return true;
    }
    if (s.cursor - 1 != in.data_end) {
        // A NUL of the text in the last window ends a line like a newline.
        --s.cursor;
        *s.cursor = '\n';
        return true;
    }
    return end_current_file(run);
}

}  // namespace qtav
