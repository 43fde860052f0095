// The lexer: a table of 256 handlers indexed by the first byte of a token.
// A handler either sets the token code and returns it, or returns CONTINUE
// when it consumed no token (blanks, comments, a refilled window, the start
// or end of a substitution); next_token then dispatches the next byte. The
// loop instead of a recursive call keeps long runs of comments from
// deepening the stack.
#include "translator/source/lexer.h"
#include "translator/source/run_events.h"

#include <array>
#include <bit>
#include <cstring>

#include "translator/diagnostics/diagnostics.h"
#include "translator/diagnostics/number_text.h"
#include "translator/run/run_state.h"
#include "translator/source/byte_classes.h"
#include "translator/source/conditionals.h"
#include "translator/source/line_feeds.h"
#include "translator/source/reserved_lookup.h"
#include "translator/source/source_input.h"

namespace qtav {

namespace {

constexpr int CONTINUE = -1;
constexpr uint8_t CTRL_Z = 26;
constexpr uint32_t HEX_LIMIT = 0xFFFFFFFFu;
constexpr int MAX_ESCAPE_VALUE = 255;

using Handler = int (*)(CompileRun&);

bool is_letter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }
bool is_hex(uint8_t c) { return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
uint8_t upper(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }
int hex_value(uint8_t c) { return is_digit(c) ? c - '0' : upper(c) - 'A' + 10; }
// A byte that ends a line-bound item without being consumed.
bool ends_line(uint8_t c) { return c == '\n' || c == '\0'; }

SourceState& src(CompileRun& run) { return run.source.current; }
uint8_t peek(CompileRun& run) { return static_cast<uint8_t>(*run.source.current.cursor); }
uint8_t take(CompileRun& run) { return static_cast<uint8_t>(*run.source.current.cursor++); }

int set_token(CompileRun& run, int code) {
    run.lex.token.code = static_cast<uint16_t>(code);
    return code;
}

int end_of_input(CompileRun& run) {
    run.lex.after_end_of_file = true;
    run.lex.end_of_file_cursor = src(run).cursor;
    return set_token(run, TK_END_OF_FILE);
}

// Appends a byte to a string's text; over the limit it is error 15, or
// dropped while skipping.
void append_text(CompileRun& run, uint8_t b) {
    Token& t = run.lex.token;
    if (t.length < MAX_TEXT)
        t.text[t.length++] = static_cast<char>(b);
    else if (!run.lex.skipping)
        compile_error(run, Msg::IdentifierTooLong);
}

void end_substitution(CompileRun& run) {
    LexState& lx = run.lex;
    lx.substitution_active = false;
    src(run).cursor = lx.saved_cursor;
    src(run).line_start = lx.saved_line_start;
}

// ---- blanks, line ends, window ends

// blank: tab, CR, Ctrl-Z or blank; further blanks and tabs are skipped.
int blank(CompileRun& run) {
    while (peek(run) == ' ' || peek(run) == '\t') ++src(run).cursor;
    return CONTINUE;
}

// line end: the LF is consumed and the cursor is on the next line's first byte.
int line_end(CompileRun& run) {
    SourceState& s = src(run);
    s.line_start = s.cursor;
    if (*s.cursor == ';') {
        // A comment line: up to, not including, the next CR, LF or NUL.
        char* p = s.cursor + 1;
        while (*p != '\r' && *p != '\n' && *p != '\0') ++p;
        bool too_long = p - (s.cursor + 1) > MAX_LINE;
        s.cursor = p;
        if (too_long) compile_error(run, Msg::LineTooLong);
    }
    ++s.line;
    if (static_cast<uint8_t>(*s.cursor) == CTRL_Z) {
        // Ctrl-Z at a line start ends the file; the rest is not read. Met
        // again after a look-ahead was undone, the main file has ended
        // already. After the condition of a COMPILE IF the line end is
        // delivered first, as at the file's real end, so that the file-end
        // check sees the group the condition opens.
        if (run.lex.after_end_of_file) return end_of_input(run);
        if (run.cif.reading_if_condition) {
            run.lex.file_end_pending = true;
            run.lex.code_at_file_end = run.lex.token.code;
            return set_token(run, TK_END_OF_STATEMENT);
        }
        if (!end_current_file(run)) return end_of_input(run);
    }
    return set_token(run, TK_END_OF_STATEMENT);
}

// NUL: the end of the window, of a driver text or of a substitution.
int end_of_window(CompileRun& run) {
    switch (text_region(run, src(run).cursor - 1)) {
        case TextRegion::Substitution:
            // The substituted text ends here even without its closing '$'.
            end_substitution(run);
            return CONTINUE;
        case TextRegion::Memory:
            if (run.lex.reading_option_text) return end_of_input(run);
            break;
        case TextRegion::Window:
            // The main file's last NUL, met again after a look-ahead was undone.
            if (run.lex.after_end_of_file) return end_of_input(run);
            break;
    }
    if (refill_source(run)) return CONTINUE;
    return end_of_input(run);
}

// ---- operators

int plus(CompileRun& run) { return set_token(run, TK_PLUS); }
int ampersand(CompileRun& run) { return set_token(run, TK_AMPERSAND); }
int percent(CompileRun& run) { return set_token(run, TK_PERCENT); }
int left_paren(CompileRun& run) { return set_token(run, TK_LEFT_PAREN); }
int right_paren(CompileRun& run) { return set_token(run, TK_RIGHT_PAREN); }
int comma(CompileRun& run) { return set_token(run, TK_COMMA); }
int semicolon(CompileRun& run) { return set_token(run, TK_END_OF_STATEMENT); }

bool followed_by(CompileRun& run, char c) {
    if (*src(run).cursor != c) return false;
    ++src(run).cursor;
    return true;
}

int bar(CompileRun& run) { return set_token(run, followed_by(run, '|') ? TK_BAR_BAR : TK_BAR); }
int star(CompileRun& run) { return set_token(run, followed_by(run, '*') ? TK_STAR_STAR : TK_STAR); }
int equal(CompileRun& run) { return set_token(run, followed_by(run, '=') ? TK_EQUAL_EQUAL : TK_EQUAL); }

int greater(CompileRun& run) {
    if (followed_by(run, '=')) return set_token(run, TK_GREATER_EQUAL);
    if (followed_by(run, '>'))
        return set_token(run, followed_by(run, '=') ? TK_GREATER_GREATER_EQUAL : TK_GREATER_GREATER);
    return set_token(run, TK_GREATER);
}

int less(CompileRun& run) {
    if (followed_by(run, '=')) return set_token(run, TK_LESS_EQUAL);
    if (followed_by(run, '>')) return set_token(run, TK_LESS_GREATER);
    if (followed_by(run, '<')) return set_token(run, followed_by(run, '=') ? TK_LESS_LESS_EQUAL : TK_LESS_LESS);
    return set_token(run, TK_LESS);
}

// "--" comments out the rest of the line; the LF or NUL is left to be read.
int minus(CompileRun& run) {
    if (!followed_by(run, '-')) return set_token(run, TK_MINUS);
    char* p = src(run).cursor;
    while (*p != '\n' && *p != '\0') ++p;
    src(run).cursor = p;
    return CONTINUE;
}

// block comment, entered with the cursor on the star after the slash:
//   '/*' { any byte | nested comment } '*/'
// The first byte examined is the one after that star; at a star the closing
// pair is tested before a nested opening, so "/*/" inside closes.
int block_comment(CompileRun& run) {
    SourceState& s = src(run);
    run.driver.error_line = s.line;
    run.driver.error_col = static_cast<uint16_t>(s.cursor - s.line_start);
    int depth = 1;
    char* p = s.cursor + 1;
    for (;;) {
        uint8_t c = static_cast<uint8_t>(*p);
        if (c == '*') {
            if (p[1] == '/') {
                p += 2;
                if (--depth == 0) {
                    s.cursor = p;
                    return CONTINUE;
                }
                continue;
            }
            if (p > text_bounds(run, p).start && p[-1] == '/') ++depth;
            ++p;
        } else if (c == '\n') {
            ++s.line;
            s.line_start = ++p;
        } else if (c == '\0') {
            s.cursor = p + 1;
            switch (text_region(run, p)) {
                case TextRegion::Substitution:
                    end_substitution(run);
                    p = s.cursor;
                    continue;
                case TextRegion::Memory:
                    if (run.lex.reading_option_text) {
                        if (!run.lex.skipping) compile_error(run, Msg::CommentNotTerminated);
                        return end_of_input(run);
                    }
                    break;
                case TextRegion::Window:
                    if (run.source.file_complete && p != run.source.data_end) {
                        // A NUL of the text in the last window: a line end.
                        ++s.line;
                        s.line_start = ++p;
                        continue;
                    }
                    if (run.source.file_complete && !run.lex.skipping)
                        compile_error(run, Msg::CommentNotTerminated);
                    break;
            }
            // The NUL stands for the newline it replaced.
            ++s.line;
            if (!refill_source(run)) return end_of_input(run);
            p = s.cursor + 1;
            s.line_start = p;
        } else {
            // Bytes that mean nothing here: on to the next star or NUL (every
            // text the lexer reads ends with one), counting the line feeds
            // passed over. A byte-by-byte loop made long comments slow.
            char* q = strchrnul(p, '*');
            const LineFeeds lf = count_line_feeds(p, q);
            if (lf.count > 0) {
                s.line = static_cast<uint16_t>(s.line + lf.count);
                s.line_start = const_cast<char*>(lf.last) + 1;
            }
            p = q;
        }
    }
}

int slash(CompileRun& run) {
    SourceState& s = src(run);
    if (*s.cursor == '*') return block_comment(run);
    if (followed_by(run, '=')) {
        // "/=" must be "/=="; the byte after the '=' is consumed whatever it
        // is, a line end too (the error follows at once, so an LF-only line
        // gets the column of its CR LF copy). While skipping a line end is
        // left to be read, so that the next line is still seen.
        uint8_t b = peek(run);
        if (!run.lex.skipping || !ends_line(b)) ++s.cursor;
        if (b != '=' && !run.lex.skipping) compile_error(run, Msg::IllegalOperator);
        return set_token(run, TK_SLASH_EQUAL_EQUAL);
    }
    return set_token(run, followed_by(run, '/') ? TK_SLASH_SLASH : TK_SLASH);
}

int number(CompileRun& run);

int dot(CompileRun& run) {
    SourceState& s = src(run);
    char* dot_at = s.cursor - 1;
    bool after_letter = dot_at > text_bounds(run, dot_at).start && is_letter(static_cast<uint8_t>(dot_at[-1]));
    if (is_digit(peek(run)) && !after_letter) return number(run);
    return set_token(run, TK_DOT);
}

// ---- numbers

// 0x...: strtoul-like, base 16: blanks, a sign, a further 0x, digits.
void hex_number(CompileRun& run) {
    SourceState& s = src(run);
    char* after_x = s.cursor;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(after_x);
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    if (p[0] == '0' && upper(p[1]) == 'X' && is_hex(p[2])) p += 2;
    uint32_t value = 0;
    if (!is_hex(*p)) {
        s.cursor = after_x;
    } else {
        uint64_t v = 0;
        bool overflow = false;
        for (; is_hex(*p); ++p) {
            v = v * 16 + static_cast<uint64_t>(hex_value(*p));
            if (v > HEX_LIMIT) {
                overflow = true;
                v = HEX_LIMIT;
            }
        }
        s.cursor = reinterpret_cast<char*>(const_cast<uint8_t*>(p));
        if (overflow && !run.lex.skipping) compile_error(run, Msg::NumberTooLarge);
        value = static_cast<uint32_t>(v);
        if (negative && !overflow) value = 0u - value;
    }
    Token& t = run.lex.token;
    t.length = static_cast<uint16_t>(format_int32(t.text, static_cast<int32_t>(value)));
}

// number: digits [ '.' digits ] [ exponent [ sign ] digit digits ], or 0x hex.
int number(CompileRun& run) {
    LexState& lx = run.lex;
    SourceState& s = src(run);
    Token& t = lx.token;
    if (lx.ch == '0' && upper(peek(run)) == 'X') {
        ++s.cursor;
        hex_number(run);
    } else {
        t.length = 0;
        auto store = [&](uint8_t b) {
            if (t.length < MAX_TEXT)
                t.text[t.length++] = static_cast<char>(b);
            else if (!lx.skipping)
                compile_error(run, Msg::LineTooLong);
        };
        store(static_cast<uint8_t>(lx.ch));
        while (is_digit(peek(run))) store(take(run));
        if (peek(run) == '.') {
            store(take(run));
            if (!is_digit(peek(run)) && !lx.skipping) compile_error(run, Msg::InvalidNumber);
            while (is_digit(peek(run))) store(take(run));
        }
        if (upper(peek(run)) == 'E') {
            store(take(run));
            if (peek(run) == '-' || peek(run) == '+') store(take(run));
            // The next byte whatever it is, as after "/=".
            uint8_t b = peek(run);
            if (!lx.skipping || !ends_line(b)) store(take(run));
            if (!is_digit(b) && !lx.skipping) compile_error(run, Msg::IllegalCharacter);
            while (is_digit(peek(run))) store(take(run));
        }
    }
    if (lx.long_suffix_mode && upper(peek(run)) == 'L') ++s.cursor;
    return set_token(run, TK_NUMBER);
}

// ---- strings

// The byte a letter escape (\N, \T, \B, \R, \F) stands for, 0 for any other.
constexpr uint8_t control_escape(uint8_t letter) {
    switch (letter) {
        case 'N': return '\n';
        case 'T': return '\t';
        case 'B': return '\b';
        case 'R': return '\r';
        case 'F': return '\f';
        default: return 0;
    }
}

// Escape sequences, each '\' followed by decimal digits, n t b r f, or x and
// one or two hexadecimal digits; they may follow one another directly.
void read_escapes(CompileRun& run) {
    SourceState& s = src(run);
    const bool skipping = run.lex.skipping;
    while (peek(run) == '\\') {
        ++s.cursor;
        uint8_t b = peek(run);
        if (is_digit(b)) {
            uint32_t v = 0;
            bool too_large = false;
            while (is_digit(peek(run))) {
                v = v * 10 + (take(run) - '0');
                if (v > MAX_ESCAPE_VALUE) {
                    too_large = true;
                    v = MAX_ESCAPE_VALUE + 1;
                }
            }
            if (too_large && !skipping) compile_error(run, Msg::NumberTooLarge);
            append_text(run, static_cast<uint8_t>(v));
            continue;
        }
        if (uint8_t control = control_escape(upper(b))) {
            ++s.cursor;
            append_text(run, control);
            continue;
        }
        switch (upper(b)) {
            case 'X':
                ++s.cursor;
                if (is_hex(peek(run))) {
                    int v = hex_value(take(run));
                    if (is_hex(peek(run))) v = v * 16 + hex_value(take(run));
                    append_text(run, static_cast<uint8_t>(v));
                } else if (!skipping) {
                    compile_error(run, Msg::IllegalCharacter);
                }
                continue;
            default:
                // A line end (CR too) is not taken: the caret stays under
                // the backslash in both line-end styles.
                if (b != '\r' && !ends_line(b)) ++s.cursor;
                if (!skipping) compile_error(run, Msg::IllegalCharacter);
                continue;
        }
    }
}

// The quoted part of a string; lx.ch holds its quote and the cursor stands
// after it. A doubled quote stands for one; a quote followed by escape
// sequences and a quote opens a further part of the same string.
int quoted_part(CompileRun& run) {
    LexState& lx = run.lex;
    SourceState& s = src(run);
    for (;;) {
        uint8_t b = peek(run);
        if (b == '\r' || b == '\n' || b == '\0') {
            // The line end has been read when the error is found, so the
            // caret stands just after the text; while skipping it is left for
            // the next token.
            if (!lx.skipping) {
                ++s.cursor;
                compile_error(run, Msg::StringNotTerminated);
            }
            return set_token(run, TK_STRING);
        }
        ++s.cursor;
        if (b != lx.ch) {
            append_text(run, b);
            continue;
        }
        bool escapes = peek(run) == '\\';
        if (escapes) read_escapes(run);
        if (peek(run) != lx.ch) return set_token(run, TK_STRING);
        ++s.cursor;
        if (!escapes) append_text(run, b);
    }
}

int quoted_string(CompileRun& run) {
    run.lex.token.length = 0;
    return quoted_part(run);
}

int escape_string(CompileRun& run) {
    run.lex.token.length = 0;
    --src(run).cursor;  // read_escapes starts at the backslash
    read_escapes(run);
    uint8_t b = peek(run);
    if (b == '"' || b == '\'') {
        run.lex.ch = b;
        ++src(run).cursor;
        return quoted_part(run);
    }
    return set_token(run, TK_STRING);
}

// ---- names

// The identifier scanner's fast path reads a name eight bytes at a time:
// the high bit of each byte of a word says whether the byte continues a
// name, without a branch per byte (names are mostly a few bytes long, and
// a loop's exit on a varying length was mispredicted at nearly every name).
constexpr uint64_t EACH_BYTE = 0x0101010101010101u;
constexpr uint64_t HIGH_BITS = EACH_BYTE * 0x80;
constexpr uint64_t EVEN_BYTES = 0x00FF00FF00FF00FFu;
constexpr int FAST_NAME_BYTES = 16;  // the fast path's names are shorter than this

uint64_t load_word(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
}

void store_word(char* p, uint64_t w) {
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    std::memcpy(p, &w, sizeof w);
}

// Per byte, the high bit set for a letter (`letters`) and for a letter,
// digit or '_' (`name`); bytes from 0x80 up are neither. Every sum stays
// within its byte: the operands have their high bits cleared first.
struct NameBits {
    uint64_t letters;
    uint64_t name;
};
NameBits name_bits(uint64_t w) {
    const uint64_t low = w & ~HIGH_BITS;
    const uint64_t folded = low | (EACH_BYTE * 0x20);  // lower case, for letters
    const uint64_t letters = (folded + EACH_BYTE * (0x80 - 'a')) & ~(folded + EACH_BYTE * (0x80 - 'z' - 1));
    const uint64_t digits = (low + EACH_BYTE * (0x80 - '0')) & ~(low + EACH_BYTE * (0x80 - '9' - 1));
    const uint64_t underscores = ~((low ^ (EACH_BYTE * '_')) + EACH_BYTE * 0x7F);
    return {letters & ~w & HIGH_BITS, (letters | digits | underscores) & ~w & HIGH_BITS};
}

// The bytes of a word before its first stop byte (stops: the high bits of
// the bytes that end the name), all of them when it has none.
uint64_t bytes_before(uint64_t stops) { return stops ? ((stops & (0 - stops)) - 1) >> 7 : ~uint64_t{0}; }

// Upper case: a letter loses its 0x20 bit.
uint64_t upper_word(uint64_t w, uint64_t letters) { return w & ~(letters >> 2); }

// The sum of the bytes of two words, in 16-bit lanes and then across them.
uint16_t byte_sum(uint64_t a, uint64_t b) {
    const uint64_t lanes = (a & EVEN_BYTES) + ((a >> 8) & EVEN_BYTES) + (b & EVEN_BYTES) + ((b >> 8) & EVEN_BYTES);
    return static_cast<uint16_t>((lanes * 0x0001000100010001u) >> 48);
}

constexpr int NOT_SHORT = -2;  // the fast path does not take the name

// A name of fewer than FAST_NAME_BYTES bytes whose first FAST_NAME_BYTES
// bytes lie in the window's data: stored upper-cased and zero-padded to
// MAX_RESERVED_LENGTH with its hash and bucket, the cursor after it; the
// reserved code or IDENTIFIER is returned. NOT_SHORT, with nothing
// changed, for any other name.
[[gnu::always_inline]] inline int short_name(CompileRun& run, const uint8_t* start) {
    const SourceInput& in = run.source;
    const auto at = reinterpret_cast<uintptr_t>(start);
    if (at < reinterpret_cast<uintptr_t>(in.window) ||
        at + FAST_NAME_BYTES > reinterpret_cast<uintptr_t>(in.data_end))
        return NOT_SHORT;
    const uint64_t w0 = load_word(start);
    const uint64_t w1 = load_word(start + 8);
    const NameBits b0 = name_bits(w0);
    const NameBits b1 = name_bits(w1);
    const uint64_t stops0 = ~b0.name & HIGH_BITS;
    const uint64_t stops1 = ~b1.name & HIGH_BITS;
    const int n = stops0 ? std::countr_zero(stops0) / 8 : 8 + std::countr_zero(stops1) / 8;
    if (n >= FAST_NAME_BYTES) return NOT_SHORT;
    const uint64_t u0 = upper_word(w0, b0.letters) & bytes_before(stops0);
    const uint64_t u1 = stops0 ? 0 : upper_word(w1, b1.letters) & bytes_before(stops1);
    Token& t = run.lex.token;
    static_assert(MAX_RESERVED_LENGTH == 24, "the fast path pads the text to three words");
    store_word(t.text, u0);
    store_word(t.text + 8, u1);
    store_word(t.text + 16, 0);
    t.length = static_cast<uint16_t>(n);
    t.hash = byte_sum(u0, u1);
    t.bucket = static_cast<uint16_t>(t.hash % SYMBOL_BUCKET_COUNT);
    run.source.current.cursor = reinterpret_cast<char*>(const_cast<uint8_t*>(start + n));
    return lookup_reserved_words(u0, u1, 0, t.length);
}

// Any other name, a byte at a time: near the window's end, in a driver text
// or a substitution, a DEFC name, a long name. Returns its code as
// short_name does.
[[gnu::noinline]] int long_name(CompileRun& run, const uint8_t* start) {
    LexState& lx = run.lex;
    SourceState& s = src(run);
    Token& t = lx.token;
    const uint8_t name_class = lx.defc_name_mode ? (NAME_BYTE | DEFC_NAME_BYTE) : NAME_BYTE;
    const uint8_t* p = start + 1;
    while (byte_classes[*p] & name_class) ++p;
    const size_t scanned = static_cast<size_t>(p - start);
    const int n = scanned > static_cast<size_t>(MAX_TEXT) ? MAX_TEXT : static_cast<int>(scanned);
    std::memset(t.text, 0, MAX_RESERVED_LENGTH);
    uint16_t hash = 0;
    for (int i = 0; i < n; ++i) {
        const uint8_t b = upper_case[start[i]];
        t.text[i] = static_cast<char>(b);
        hash = static_cast<uint16_t>(hash + b);
    }
    t.length = static_cast<uint16_t>(n);
    if (scanned > static_cast<size_t>(MAX_TEXT) && !lx.skipping) {
        // Found at the first byte over the limit, which has been read.
        s.cursor = reinterpret_cast<char*>(const_cast<uint8_t*>(start + MAX_TEXT + 1));
        compile_error(run, Msg::IdentifierTooLong);
    }
    s.cursor = reinterpret_cast<char*>(const_cast<uint8_t*>(p));
    t.hash = hash;
    t.bucket = static_cast<uint16_t>(hash % SYMBOL_BUCKET_COUNT);
    return n <= MAX_RESERVED_LENGTH ? lookup_reserved_padded(t.text, t.length) : TK_IDENTIFIER;
}

// COMPILER_MSG and COMPILE are read on inside the lexer.
[[gnu::noinline]] int directive_name(CompileRun& run, int code) {
    LexState& lx = run.lex;
    if (code == TK_COMPILER_MSG) return compiler_msg(run);
    if (lx.compile_keyword_active) return compile_directive(run);
    if (!lx.skipping) compile_error(run, Msg::ExpectingDirectiveWord);
    return code;
}

// identifier: letter { letter | digit | '_' }  (and '?' '*' in DEFC names)
// The name is stored upper-cased with its hash; the token text starts
// zeroed for the reserved-name lookup, which compares it as whole words.
// next_token calls it directly for a letter (most tokens are names), a
// tail call that leaves next_token's own frame small.
[[gnu::noinline]] int identifier(CompileRun& run) {
    const uint8_t* start = reinterpret_cast<const uint8_t*>(src(run).cursor) - 1;  // the first letter
    int code = run.lex.defc_name_mode ? NOT_SHORT : short_name(run, start);
    if (code == NOT_SHORT) code = long_name(run, start);
    set_token(run, code);
    if (code == TK_COMPILER_MSG || code == TK_COMPILE) return directive_name(run, code);
    return code;
}

// '#' DEFINE, in any case and with blanks between, is CDEFINE.
int hash_sign(CompileRun& run) {
    SourceState& s = src(run);
    char* after = s.cursor;
    char* line_start = s.line_start;
    uint16_t line = s.line;
    uint32_t refills = run.source.refills;
    if (next_token(run) == TK_DEFINE) return set_token(run, TK_CDEFINE);
    s.line = line;
    if (run.source.refills != refills) {
        s.cursor = s.line_start = run.source.window;
    } else {
        s.cursor = after;
        s.line_start = line_start;
    }
    compile_error(run, Msg::IllegalCharacter);
}

// '$' NAME substitutes the text of the constant NAME; the '$' that ends the
// substituted text switches back to the source.
int substitution(CompileRun& run) {
    LexState& lx = run.lex;
    SourceState& s = src(run);
    // Substitution does not nest: a '$' of the substituted text ends it.
    if (lx.substitution_active || text_region(run, s.cursor - 1) == TextRegion::Substitution) {
        end_substitution(run);
        return CONTINUE;
    }
    // A '$' met while the name is read (directly, or inside a COMPILE
    // directive read as the name) is no usable constant. Treating it as the
    // end of this substitution would restore a cursor that a window refill
    // during the name read has made stale; starting another one would nest
    // without bound.
    if (lx.reading_substitution_name) compile_error(run, Msg::ExpectingIdentifier);
    // The substituted text stands in place of "$NAME": a token at its start
    // has the byte in front of the '$' before it.
    const char* dollar = s.cursor - 1;
    lx.byte_before_substitution = dollar > text_bounds(run, dollar).start ? static_cast<uint8_t>(dollar[-1]) : '\n';
    // The constant's text comes from the symbol table, above the lexer: one
    // of the two calls the language makes against the layers
    // (run/language_calls.h).
    lx.reading_substitution_name = true;
    const std::string* text =
        next_token(run) == TK_IDENTIFIER ? run.calls.constant_text(run, lx.token.view(), lx.token.bucket) : nullptr;
    lx.reading_substitution_name = false;
    if (!text || text->empty()) compile_error(run, Msg::ExpectingIdentifier);
    lx.substitution_active = true;
    const std::string& value = *text;
    if (value.size() > SUBSTITUTION_SIZE - 1) compile_error(run, Msg::LineTooLong);
    lx.saved_cursor = s.cursor;
    lx.saved_line_start = s.line_start;
    std::memcpy(lx.substitution, value.data(), value.size());
    lx.substitution[value.size()] = '$';
    lx.substitution[value.size() + 1] = '\0';
    s.cursor = s.line_start = lx.substitution;
    return CONTINUE;
}

int illegal(CompileRun& run) {
    if (run.lex.defc_name_mode && run.lex.ch == '?') return identifier(run);
    if (run.lex.skipping) return set_token(run, TK_OTHER);
    compile_error(run, Msg::IllegalCharacter);
}

constexpr std::array<Handler, 256> make_dispatch() {
    std::array<Handler, 256> table{};
    for (auto& h : table) h = illegal;
    table[0] = end_of_window;
    table['\t'] = table['\r'] = table[CTRL_Z] = table[' '] = blank;
    table['\n'] = line_end;
    table['"'] = table['\''] = quoted_string;
    table['\\'] = escape_string;
    table['#'] = hash_sign;
    table['$'] = substitution;
    for (int c = '0'; c <= '9'; ++c) table[c] = number;
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = table[c + 32] = identifier;
    table['%'] = percent;
    table['&'] = ampersand;
    table['('] = left_paren;
    table[')'] = right_paren;
    table['*'] = star;
    table['+'] = plus;
    table[','] = comma;
    table['-'] = minus;
    table['.'] = dot;
    table['/'] = slash;
    table[';'] = semicolon;
    table['<'] = less;
    table['='] = equal;
    table['>'] = greater;
    table['|'] = bar;
    return table;
}

constexpr std::array<Handler, 256> dispatch = make_dispatch();

}  // namespace

namespace {

int read_token(CompileRun& run) {
    LexState& lx = run.lex;
    if (lx.after_end_of_file && src(run).cursor == lx.end_of_file_cursor) return set_token(run, TK_END_OF_FILE);
    if (lx.file_end_pending) {
        lx.file_end_pending = false;
        lx.token.code = lx.code_at_file_end;
        if (!end_current_file(run)) return end_of_input(run);
    }
    // The commonest bytes are dealt with here, by tests of their class, and
    // the others through the handler table: its indirect call was
    // mispredicted at most tokens.
    for (;;) {
        lx.token_start = src(run).cursor;
        const uint8_t c = take(run);
        const uint8_t byte_class = byte_classes[c];
        if (byte_class & BLANK_BYTE) continue;  // as blank() does, a byte at a time
        lx.ch = c;
        if (byte_class & LETTER_BYTE) return identifier(run);
        if (c == '\n') return line_end(run);
        if (byte_class & DIGIT_BYTE) return number(run);
        const int code = dispatch[c](run);
        if (code != CONTINUE) return code;
    }
}

// The lexer reads tokens of its own inside a read: a directive's words and
// condition, the name after '$'. They are noted as tokens, but the parser's
// current token (and so the one before the next) stays the one it was
// handed last: a span that ends at the last token of a constant's value
// must not run on over a directive read after it.
[[gnu::noinline]] int read_recorded_token(CompileRun& run) {
    const SourceSpan handed = run.events.token;
    const int code = read_token(run);
    run.events.token = handed;
    note_token(run, code);
    return code;
}

}  // namespace

// Both ways are tail calls, so that next_token keeps no frame of its own
// for a run that records no events, and the scanners' tail calls stay
// tail calls.
int next_token(CompileRun& run) { return recording(run) ? read_recorded_token(run) : read_token(run); }

void skip_statement_ends(CompileRun& run) {
    while (run.lex.token.code == TK_END_OF_STATEMENT) next_token(run);
}

bool blank_before_token(CompileRun& run) {
    const LexState& lx = run.lex;
    const char* p = lx.token_start;
    uint8_t before;
    if (p == lx.substitution)
        before = lx.byte_before_substitution;
    else if (p != nullptr && p > text_bounds(run, p).start)
        before = static_cast<uint8_t>(p[-1]);
    else
        return false;
    return before == ' ' || before == '\t';
}

}  // namespace qtav
