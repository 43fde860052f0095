#include "translator/diagnostics/message_writer.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/error_file.h"
#include "platform/files.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/diagnostics/number_text.h"
#include "translator/diagnostics/text_bounds.h"
#include "translator/run/run_state.h"

namespace qtav {

namespace {

// Run-time values a message slot can name.
enum class Place : uint8_t { FILE_NAME, OUTPUT_NAME, TOKEN_TEXT, ERROR_LINE, ERROR_COL };

enum class SlotType : uint8_t { Kinds, Text, Place, Number };

// A slot as messages.def writes it, read while the translator is compiled.
struct SourceSlot {
    SlotType type;
    std::string_view text;  // Kinds and Text
    Place place;
    int16_t number;
};

constexpr SourceSlot kinds_slot(const char* kinds) { return {SlotType::Kinds, kinds, Place::FILE_NAME, 0}; }
constexpr SourceSlot text_slot(const char* text) { return {SlotType::Text, text, Place::FILE_NAME, 0}; }
constexpr SourceSlot place_slot(Place p) { return {SlotType::Place, {}, p, 0}; }
constexpr SourceSlot number_slot(int16_t n) { return {SlotType::Number, {}, Place::FILE_NAME, n}; }

#define TEXT(t) text_slot(t)
#define PLACE(p) place_slot(Place::p)
#define NUMBER(n) number_slot(n)

constexpr SourceSlot source_slots[] = {
#define MESSAGE(number, name, kinds, ...) kinds_slot(kinds), __VA_ARGS__,
#define UNUSED(number) kinds_slot(""),
#include "translator/run/messages.def"
#undef MESSAGE
#undef UNUSED
};

constexpr int SLOT_COUNT = sizeof(source_slots) / sizeof(source_slots[0]);

// The slots as the writer reads them: the texts lie in one array of
// characters, each ended by a NUL and named by its place, so that the table
// holds no pointers (a table with pointers is relocated, and so written,
// at every start).
struct Slot {
    SlotType type;
    Place place;
    int16_t number;
    uint16_t text_at;  // Kinds and Text
};

constexpr size_t slot_text_bytes() {
    size_t n = 0;
    for (const SourceSlot& s : source_slots) n += s.text.size() + 1;
    return n;
}

struct MessageTable {
    std::array<char, slot_text_bytes()> texts;
    std::array<Slot, SLOT_COUNT> slots;
};

constexpr MessageTable packed_messages() {
    MessageTable table{};
    size_t at = 0;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const SourceSlot& s = source_slots[i];
        table.slots[i] = {s.type, s.place, s.number, static_cast<uint16_t>(at)};
        for (char c : s.text) table.texts[at++] = c;
        table.texts[at++] = '\0';
    }
    return table;
}
static_assert(slot_text_bytes() <= 0xFFFF, "slot texts are named by 16-bit places");

constexpr MessageTable messages = packed_messages();
constexpr const std::array<Slot, SLOT_COUNT>& message_slots = messages.slots;

// The text of a Kinds or Text slot.
const char* slot_text(const Slot& slot) { return messages.texts.data() + slot.text_at; }

struct Declared {
    int number;
    const char* kinds;
};
constexpr Declared declared_messages[] = {
#define MESSAGE(number, name, kinds, ...) {number, kinds},
#define UNUSED(number) {number, ""},
#include "translator/run/messages.def"
#undef MESSAGE
#undef UNUSED
};

#undef TEXT
#undef PLACE
#undef NUMBER

constexpr bool takes_slot(char kind) { return kind == 's' || kind == 'p' || kind == 'l' || kind == 'i'; }

// Every declared number must be the position of its kinds string, and every
// kinds string must be followed by exactly one slot per s, p, l, i item.
constexpr bool message_table_consistent() {
    int position = 0;
    for (const Declared& d : declared_messages) {
        if (d.number != position) return false;
        if (message_slots[position].type != SlotType::Kinds) return false;
        ++position;
        for (const char* k = d.kinds; *k; ++k) {
            if (!takes_slot(*k)) {
                if (k[1] != '\0') return false;  // x and w end a message
                continue;
            }
            if (position >= SLOT_COUNT || message_slots[position].type == SlotType::Kinds) return false;
            ++position;
        }
    }
    return position == SLOT_COUNT;
}
static_assert(message_table_consistent(), "message numbers must be slot positions");

std::string_view file_name_text(const CompileRun& run) {
    if (!run.driver.unopenable_name.empty()) return run.driver.unopenable_name;
    const char* name = run.source.current.file_name;
    return {name, strnlen(name, FILE_NAME_SIZE)};
}

std::string_view place_text(const CompileRun& run, Place place) {
    switch (place) {
        case Place::FILE_NAME: return file_name_text(run);
        case Place::OUTPUT_NAME: return run.driver.output_name;
        case Place::TOKEN_TEXT: return run.lex.token.view();
        default: return {};
    }
}

int16_t place_number(const CompileRun& run, Place place) {
    uint16_t v = place == Place::ERROR_LINE ? run.driver.error_line : run.driver.error_col;
    return static_cast<int16_t>(v);
}

// The code of the token the error is about: the current one, unless
// compile_error_about named another.
uint16_t error_token_code(const CompileRun& run) {
    return run.driver.error_token_code ? run.driver.error_token_code : run.lex.token.code;
}

std::string decimal(int32_t value) {
    char digits[16];
    return std::string(digits, static_cast<size_t>(format_int32(digits, value)));
}

// The s, p, l and i items of a message with their run-time values, as they
// are written: everything before its excerpt or location block.
std::string message_items(const CompileRun& run, int number) {
    std::string text;
    const Slot* slot = &message_slots[number + 1];
    for (const char* k = slot_text(message_slots[number]); *k; ++k) {
        if (!takes_slot(*k)) continue;
        if (*k == 'i')
            text += decimal(slot->type == SlotType::Number ? slot->number : place_number(run, slot->place));
        else
            text +=
                slot->type == SlotType::Text ? std::string_view(slot_text(*slot)) : place_text(run, slot->place);
        ++slot;
    }
    return text;
}

// The items of a message on one line: each line break, with the blanks
// around it, becomes one blank.
std::string message_text(const CompileRun& run, int number) {
    const std::string text = message_items(run, number);
    std::string line;
    bool pending_blank = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            pending_blank = !line.empty();
            while (i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '\r' || text[i + 1] == '\n')) ++i;
            continue;
        }
        if (pending_blank) line += ' ';
        pending_blank = false;
        line += c;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// Whether a number names a message (the position of its kinds string).
bool is_message(int number) {
    return number >= 0 && number < SLOT_COUNT && message_slots[number].type == SlotType::Kinds;
}

bool has_location(int number) {
    std::string_view kinds = slot_text(message_slots[number]);
    return !kinds.empty() && (kinds.back() == 'x' || kinds.back() == 'w');
}

// A line for standard error, or for the embedding program's output.
void write_standard_error(CompileRun& run, const std::string& line) {
    if (run.embedding.output)
        run.embedding.output(STDERR_HANDLE, line);
    else
        platform::write_file(STDERR_HANDLE, line.data(), static_cast<int>(line.size()));
}

// FILE:LINE:COL: error: TEXT [Qnnn], or without a place (a message about
// no source position, or one in a /D text) qtav: error: TEXT [Qnnn]. The
// file is named as the host opened it (a search result joined with '\'
// has '/'), and a required include that cannot be opened is placed at its
// INCLUDE.
void write_gnu_line(CompileRun& run, int number) {
    if (message_slots[number].type != SlotType::Kinds) return;
    const SourceInput& in = run.source;
    std::string line;
    std::string_view file = file_name_text(run);
    auto place = [&](std::string_view name, uint16_t at_line, uint16_t at_col) {
        line = escaped_line_ends(platform::host_name(name)) + ":" + decimal(at_line) + ":" + decimal(at_col) + ": ";
    };
    if (has_location(number) && !run.lex.reading_option_text && !file.empty()) {
        place(file, run.driver.error_line, run.driver.error_col);
    } else if (number == message_number(Msg::InputNotOpened) && in.include_depth > 0 &&
               in.include_depth <= MAX_INCLUDE_DEPTH) {
        const SourceState& including = in.include_stack[in.include_depth - 1];
        place({including.file_name, strnlen(including.file_name, FILE_NAME_SIZE)}, including.include_line,
              including.include_column);
    } else {
        line = "qtav: ";
    }
    char code[8];
    std::snprintf(code, sizeof code, "Q%03d", number);
    line += "error: " + escaped_line_ends(message_text(run, number)) + " [" + code + "]\n";
    write_standard_error(run, line);
}

// A write to one of the error files goes through it (it may hold the bytes
// until the run ends); -2 when `handle` is no error file.
int write_error_output(CompileRun& run, int handle, const void* bytes, int count) {
    for (platform::ErrorFile& f : run.files.error_files)
        if (f.fd == handle) return platform::write_error_file(f, bytes, count);
    return -2;
}

bool is_error_output(const CompileRun& run, int handle) {
    for (const platform::ErrorFile& f : run.files.error_files)
        if (f.fd == handle) return true;
    return false;
}

}  // namespace

int open_file(std::string_view name, int mode) { return platform::open_file(name, mode); }

int write_bytes(CompileRun& run, int handle, const void* bytes, uint16_t count) {
    // --quiet: the banner goes out before anything else is written to the
    // message output, so that only a run that writes nothing else leaves it
    // out.
    if (!run.driver.held_banner.empty() && handle == run.driver.message_handle) {
        std::string banner = std::move(run.driver.held_banner);
        run.driver.held_banner.clear();
        write_text(run, handle, banner);
    }
    if (run.embedding.output && !is_error_output(run, handle)) {
        run.embedding.output(handle, std::string_view(static_cast<const char*>(bytes), count));
        return count;
    }
    if (run.driver.first_write) {
        run.driver.first_write = false;
        if (write_error_output(run, handle, bytes, 0) == -2) platform::write_file(handle, bytes, 0);
    }
    int n = write_error_output(run, handle, bytes, count);
    if (n == -2) n = platform::write_file(handle, bytes, count);
    return n == count ? count : -1;
}

void write_text(CompileRun& run, int handle, std::string_view text) {
    // write_bytes takes a 16-bit count; longer texts go in pieces.
    while (text.size() > 0xFFFF) {
        write_bytes(run, handle, text.data(), 0xFFFF);
        text.remove_prefix(0xFFFF);
    }
    write_bytes(run, handle, text.data(), static_cast<uint16_t>(text.size()));
}

void write_number(CompileRun& run, int handle, int32_t value, int width) {
    if (width > MAX_NUMBER_FIELD) return;
    char digits[16];
    int n = format_int32(digits, value);
    char field[32];
    int len = 0;
    for (int pad = width - n; pad > 0; --pad) field[len++] = ' ';
    std::memcpy(field + len, digits, n);
    write_bytes(run, handle, field, static_cast<uint16_t>(len + n));
}

std::string escaped_line_ends(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

void write_host_note(CompileRun& run, std::string_view text) {
    write_standard_error(run, "qtav: " + std::string(text) + "\n");
}

void back_up_line(CompileRun& run, char first) {
    SourceState& s = run.source.current;
    TextBounds bounds = text_bounds(run, s.line_start);
    char* start = bounds.start;
    if (s.line_start <= start) return;  // no earlier line in this text
    // The line feed before the line start ends the previous line; a carriage
    // return before it belongs to the same line end (PLATFORM 9: a line feed
    // alone counts as the carriage return of a CR LF pair).
    char* end = s.line_start - 1;
    if (end > start && end[-1] == '\r') --end;
    if (first == 26 && end > start) --end;
    s.cursor = end;
    char* p = end;
    while (p > start && p[-1] != '\n') --p;
    s.line_start = p;
    if (first != '\r') --s.line;
}

void write_excerpt(CompileRun& run) {
    SourceState& s = run.source.current;
    DriverState& d = run.driver;
    const int h = d.message_handle;
    if (!s.cursor || !s.line_start) {  // nothing read yet
        d.error_line = s.line;
        d.error_col = 0;
        write_message(run, Msg::Location);
        return;
    }
    if (run.source.main_opened && run.source.include_depth >= 0 && error_token_code(run) == TK_END_OF_STATEMENT &&
        s.cursor <= s.line_start)
        back_up_line(run, '\n');
    long column = s.cursor - s.line_start;
    d.error_line = s.line;
    char first = *s.line_start;
    if (first == 26 || first == '\r' || first == '\n' || column <= 0)
        back_up_line(run, first == '\n' ? '\r' : first);
    column = s.cursor - s.line_start;
    d.error_col = static_cast<uint16_t>(column);
    if (column > MAX_CARET_COLUMN) {
        write_text(run, h, "?");
        return;
    }
    write_text(run, h, "\r\n");
    TextBounds bounds = text_bounds(run, s.line_start);
    const char* line = s.line_start;
    long limit = std::min<long>(MAX_EXCERPT, bounds.end - line);
    long n = 0;
    while (n < limit && line[n] != '\r' && line[n] != '\n' && line[n] != '\0') ++n;
    write_bytes(run, h, line, static_cast<uint16_t>(n));
    write_text(run, h, "\r\n");
    if (column > 0) {
        char caret[MAX_CARET_COLUMN + 1];
        for (long i = 0; i < column - 1; ++i) caret[i] = line[i] == '\t' ? '\t' : ' ';
        caret[column - 1] = '^';
        write_bytes(run, h, caret, static_cast<uint16_t>(column));
    }
    write_message(run, Msg::Location);
}

void write_message(CompileRun& run, Msg message) {
    const int number = message_number(message);
    if (!is_message(number)) return;
    // The items go out in one write; the excerpt or the location block, the
    // last item when there is one, writes its own.
    std::string items = message_items(run, number);
    if (!items.empty()) write_text(run, run.driver.message_handle, items);
    std::string_view kinds = slot_text(message_slots[number]);
    if (kinds.ends_with('x')) write_excerpt(run);
    if (kinds.ends_with('w')) write_message(run, Msg::Location);
}

std::string message_bytes(CompileRun& run, Msg message) {
    const int number = message_number(message);
    if (!is_message(number)) return {};
    return message_items(run, number);
}

std::string message_text(CompileRun& run, Msg message) {
    const int number = message_number(message);
    if (!is_message(number)) return {};
    return message_text(static_cast<const CompileRun&>(run), number);
}

bool message_has_location(Msg message) {
    const int number = message_number(message);
    return is_message(number) && has_location(number);
}

void compile_error_about(CompileRun& run, Msg message, uint16_t token_code) {
    run.driver.error_token_code = token_code;
    compile_error(run, message);
}

void compile_error(CompileRun& run, Msg message) {
    const int number = message_number(message);
    write_message(run, message);
    write_text(run, run.driver.message_handle, "\r\n");
    if (run.driver.gnu_format && number >= 0 && number < SLOT_COUNT) write_gnu_line(run, number);
    run.driver.exit_code = static_cast<uint16_t>(number);
    throw CompileError{number};
}

}  // namespace qtav
