// While a false branch is skipped, tokens matter only where they could end
// the branch or act on their own: COMPILE as a statement's first token, a
// ';' that starts a statement, "$" substitution and '#' (which report
// errors even here), block comments (which hide line ends), and "0x", whose
// number reading passes over blanks and line ends. A line free of all of
// these yields nothing the branch skipper looks at, so it is passed with one
// scan of its bytes. The lexer itself still reads every line end it is left
// at: it handles comment lines, a Ctrl-Z line and the window's end.
#include "translator/source/skip_lines.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "translator/driver/compile_run.h"
#include "translator/source/source_input.h"

namespace qtav {

namespace {

constexpr uint8_t CTRL_Z = 26;
constexpr std::string_view DIRECTIVE = "COMPILE";

enum SkipClass : uint8_t {
    PLAIN = 0,
    LINE_FEED,     // the line's end
    WINDOW_NUL,    // a window end, or a NUL of the text: left to the lexer
    NEEDS_LEXER,   // ';', '$', '#'
    MAYBE_COMMENT, // '/', a block comment when a '*' follows
    MAYBE_HEX,     // '0', a hexadecimal number when an 'x' follows
};

constexpr std::array<uint8_t, 256> make_skip_classes() {
    std::array<uint8_t, 256> table{};
    table['\n'] = LINE_FEED;
    table['\0'] = WINDOW_NUL;
    table[';'] = table['$'] = table['#'] = NEEDS_LEXER;
    table['/'] = MAYBE_COMMENT;
    table['0'] = MAYBE_HEX;
    return table;
}

constexpr std::array<uint8_t, 256> skip_classes = make_skip_classes();

constexpr std::array<bool, 256> make_blanks() {
    std::array<bool, 256> table{};
    table[' '] = table['\t'] = table['\r'] = table[CTRL_Z] = true;
    return table;
}

constexpr std::array<bool, 256> blanks = make_blanks();

// True when the first token from p could be COMPILE (any word that starts
// with its letters counts).
bool may_start_directive(const char* p) {
    while (blanks[static_cast<uint8_t>(*p)]) ++p;
    for (char d : DIRECTIVE) {
        char c = *p++;
        if (c != d && c != d + ('a' - 'A')) return false;
    }
    return true;
}

// Sixteen bytes compared at once (SSE2 or NEON by the compiler's vector
// extension) with the bytes of the classes other than PLAIN.
using Block = uint8_t __attribute__((vector_size(16)));
constexpr int BLOCK_SIZE = sizeof(Block);

// The index of the first byte of the block at p that is not PLAIN, or
// BLOCK_SIZE.
int first_stop(const char* p) {
    Block b;
    std::memcpy(&b, p, sizeof b);
    Block hit = (b == '\n') | (b == 0) | (b == ';') | (b == '$') | (b == '#') | (b == '/') | (b == '0');
    uint64_t halves[2];
    std::memcpy(halves, &hit, sizeof halves);
    for (int h = 0; h < 2; ++h) {
        if (halves[h] == 0) continue;
        const int bits = std::endian::native == std::endian::little ? std::countr_zero(halves[h])
                                                                     : std::countl_zero(halves[h]);
        return 8 * h + bits / 8;
    }
    return BLOCK_SIZE;
}

// The end of the plain line part from p: its line feed, or nullptr when the
// line needs the lexer. A NUL is returned as it is. Whole blocks are read
// only up to `limit`, the NUL that ends the window's data.
const char* plain_line_end(const char* p, const char* limit) {
    for (;;) {
        if (limit - p >= BLOCK_SIZE) {
            const int at = first_stop(p);
            p += at;
            if (at == BLOCK_SIZE) continue;
        } else {
            while (skip_classes[static_cast<uint8_t>(*p)] == PLAIN) ++p;
        }
        switch (skip_classes[static_cast<uint8_t>(*p)]) {
            case PLAIN: ++p; continue;  // not reached: the searches stop at no PLAIN byte
            case LINE_FEED:
            case WINDOW_NUL: return p;
            case NEEDS_LEXER: return nullptr;
            case MAYBE_COMMENT:
                if (p[1] == '*') return nullptr;
                ++p;
                continue;
            case MAYBE_HEX:
                if (p[1] == 'x' || p[1] == 'X') return nullptr;
                ++p;
                continue;
        }
    }
}

// Whether the line part from p to its end holds a token: anything but
// blanks and a "--" comment.
bool holds_token(const char* p, const char* end) {
    while (p < end && blanks[static_cast<uint8_t>(*p)]) ++p;
    return p < end && !(p[0] == '-' && p + 1 < end && p[1] == '-');
}

}  // namespace

void pass_plain_lines(CompileRun& run) {
    LexState& lex = run.lex;
    SourceState& s = run.source.current;
    if (lex.substitution_active || lex.file_end_pending || lex.after_end_of_file ||
        text_region(run, s.cursor) != TextRegion::Window)
        return;
    char* p = s.cursor;
    for (;;) {
        if (may_start_directive(p)) break;
        const char* end = plain_line_end(p, run.source.data_end);
        if (!end) break;  // the lexer reads this line from p
        // The line feed: passed here as the lexer's line end would pass it,
        // unless the next line is one the lexer must look at from its start.
        // A NUL is left to the lexer.
        const uint8_t next = *end == '\0' ? 0 : static_cast<uint8_t>(end[1]);
        if (next == 0 || next == ';' || next == CTRL_Z) {
            // The lexer goes on from the line end, where it may end the run
            // (a Ctrl-Z line, a comment line or a line too long, the end of
            // the file): its message places itself by the current token,
            // which reading the line would have left the line's last one.
            if (holds_token(p, end)) lex.token.code = TK_OTHER;
            p = const_cast<char*>(end);
            break;
        }
        p = const_cast<char*>(end) + 1;
        ++s.line;
        s.line_start = p;
    }
    s.cursor = p;
}

}  // namespace qtav
