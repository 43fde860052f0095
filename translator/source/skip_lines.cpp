// While a false branch is skipped, tokens matter only where they could end
// the branch or act on their own: COMPILE as a statement's first token, a
// ';' that starts a statement or a comment line, "$" substitution and '#'
// (which report errors even here), block comments (which hide line ends),
// "0x", whose number reading passes over blanks and line ends, and a Ctrl-Z
// at a line start (the end of the file). Lines free of all of these yield
// nothing the branch skipper looks at, so they are passed by counting their
// line feeds, sixteen bytes at a time; where one of these "stops" is met the
// lexer takes over, from the start of its line or from the line end before.
#include "translator/source/skip_lines.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "translator/run/run_state.h"
#include "translator/source/source_input.h"

namespace qtav {

namespace {

constexpr uint8_t CTRL_Z = 26;
constexpr std::string_view DIRECTIVE = "COMPILE";

bool is_blank(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == CTRL_Z; }
uint8_t lower(uint8_t c) { return static_cast<uint8_t>(c | 0x20); }  // for letters only

// True when the first token from p could be COMPILE (any word that starts
// with its letters counts).
bool may_start_directive(const char* p) {
    while (is_blank(static_cast<uint8_t>(*p))) ++p;
    for (char d : DIRECTIVE) {
        char c = *p++;
        if (c != d && c != d + ('a' - 'A')) return false;
    }
    return true;
}

// A byte the scan must look at more closely: a NUL, ';', '$', '#', Ctrl-Z,
// the '0' of "0x", the '/' of "/*", or a "co" after a blank or line feed
// (where COMPILE may stand at a line start). p[-1] and p[1] are readable.
bool is_stop(const char* p) {
    const uint8_t c = static_cast<uint8_t>(*p);
    switch (c) {
        case '\0':
        case ';':
        case '$':
        case '#':
        case CTRL_Z: return true;
        case '0': return lower(static_cast<uint8_t>(p[1])) == 'x';
        case '/': return p[1] == '*';
        case 'c':
        case 'C': {
            const uint8_t before = static_cast<uint8_t>(p[-1]);
            return lower(static_cast<uint8_t>(p[1])) == 'o' && (is_blank(before) || before == '\n');
        }
        default: return false;
    }
}

// Sixteen bytes at once (SSE2 or NEON by the compiler's vector extension).
// A lane is 0xFF where its test holds.
using Block = uint8_t __attribute__((vector_size(16)));
constexpr int BLOCK_SIZE = sizeof(Block);
// Blocks whose line feeds a lane of the counter can take.
constexpr int COUNTER_BLOCKS = 255;

Block load(const char* p) {
    Block b;
    std::memcpy(&b, p, sizeof b);
    return b;
}

bool any_lane(Block b) {
    uint64_t halves[2];
    std::memcpy(halves, &b, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// The lanes of the block at p that may hold a stop: never clear where
// is_stop holds (a byte up to ' ' stands for "a blank or a line feed").
Block may_stop(const char* p) {
    const Block b = load(p), next = load(p + 1), before = load(p - 1);
    const Block next_folded = next | 0x20;
    return (b == 0) | (b == ';') | (static_cast<Block>(b - '#') <= 1) | (b == CTRL_Z) |
           ((b == '0') & (next_folded == 'x')) | ((b == '/') & (next == '*')) |
           (((b | 0x20) == 'c') & (next_folded == 'o') & (before <= ' '));
}

int lane_sum(Block counts) {
    int sum = 0;
    for (int i = 0; i < BLOCK_SIZE; ++i) sum += counts[i];
    return sum;
}

// Whether the line part from p to end holds a token: anything but blanks
// and a "--" comment.
bool holds_token(const char* p, const char* end) {
    while (p < end && is_blank(static_cast<uint8_t>(*p))) ++p;
    return p < end && !(p[0] == '-' && p + 1 < end && p[1] == '-');
}

// The scan's position: lines passed since the entry and where the line
// being scanned starts.
struct Scan {
    CompileRun& run;
    char* entry;  // where the scan began: after a line end or a ';'
    char* line;   // start of the current line (entry for the first)
    uint16_t passed = 0;

    // The lexer reads on from `at`; the lines before it are passed.
    void leave(char* at, char* line_start, uint16_t lines) {
        SourceState& s = run.source.current;
        s.cursor = at;
        if (lines > 0) {
            s.line = static_cast<uint16_t>(s.line + lines);
            s.line_start = line_start;
        }
    }

    // The lexer reads the current line from its start.
    void leave_at_line() { leave(line, line, passed); }

    // The lexer goes on from the line end before `at` (or from `at`, a NUL),
    // where it may end the run (a comment line too long, a Ctrl-Z line, the
    // end of the file, a line too long across the window's end): its message
    // places itself by the current token, which reading the line would have
    // left the line's last one.
    void leave_at_line_end(char* at) {
        char* start = line;
        uint16_t lines = passed;
        if (*at != '\0') {
            // at is the first byte of a line after a passed line feed: back
            // up to that line feed and the line before it.
            --lines;
            start = at - 1;
            while (start > entry && start[-1] != '\n') --start;
            at = at - 1;
        }
        if (holds_token(start, at)) run.lex.token.code = TK_OTHER;
        leave(at, start, lines);
    }

    // A stop found at p: true when the lexer takes over (the scan is over).
    bool stop_at(char* p) {
        switch (static_cast<uint8_t>(*p)) {
            case '\0': leave_at_line_end(p); return true;
            case ';':
            case CTRL_Z:
                // At a line start after a passed line feed: the lexer's line
                // end must see this line (a comment line, the file's end).
                if (p == line && line != entry) {
                    leave_at_line_end(p);
                    return true;
                }
                if (*p == CTRL_Z) return false;  // a blank inside a line
                leave_at_line();
                return true;
            case 'c':
            case 'C':
                if (!holds_token(line, p) && may_start_directive(line)) {
                    leave_at_line();
                    return true;
                }
                return false;
            default: leave_at_line(); return true;  // '$', '#', "0x", "/*"
        }
    }

    void passed_line_feed(char* lf) {
        ++passed;
        line = lf + 1;
    }
};

}  // namespace

void pass_plain_lines(CompileRun& run) {
    LexState& lex = run.lex;
    SourceInput& in = run.source;
    char* p = in.current.cursor;
    if (lex.substitution_active || lex.file_end_pending || lex.after_end_of_file ||
        text_region(run, p) != TextRegion::Window || p <= in.window || p > in.data_end)
        return;
    if (may_start_directive(p)) return;
    Scan scan{run, p, p};
    const char* const limit = in.data_end;  // the NUL that ends the window's data
    for (;;) {
        // Blocks without a stop: their line feeds are counted in the lanes
        // of `counts`, the start of the line they leave is found afterwards.
        Block counts{};
        int blocks = 0;
        while (limit - p >= BLOCK_SIZE && blocks < COUNTER_BLOCKS && !any_lane(may_stop(p))) {
            counts -= load(p) == '\n';
            p += BLOCK_SIZE;
            ++blocks;
        }
        if (blocks > 0) {
            const int line_feeds = lane_sum(counts);
            if (line_feeds > 0) {
                scan.passed = static_cast<uint16_t>(scan.passed + line_feeds);
                char* line = p;
                while (line[-1] != '\n') --line;
                scan.line = line;
            }
            if (blocks == COUNTER_BLOCKS) continue;
        }
        // A block that may hold a stop, or the bytes before the limit (a
        // NUL, which is a stop), byte by byte.
        char* end = limit - p >= BLOCK_SIZE ? p + BLOCK_SIZE : const_cast<char*>(limit) + 1;
        for (; p < end; ++p) {
            if (*p == '\n')
                scan.passed_line_feed(p);
            else if (is_stop(p) && scan.stop_at(p))
                return;
        }
    }
}

}  // namespace qtav
