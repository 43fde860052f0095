#include "tests/support/window_reading.h"

namespace qtav::testing {

namespace {

constexpr long WINDOW = 10240, MOST_BEHIND = 256;

// The offset of the last newline after `start` up to `last`, or `start`.
long last_newline(const std::string& text, long start, long last) {
    long p = last;
    while (p > start && text[static_cast<size_t>(p)] != '\n') --p;
    return p;
}

}  // namespace

bool translator_reads(const std::string& text) {
    const long size = static_cast<long>(text.size());
    long start = -1;                  // file offset of the window's first byte
    while (size >= start + WINDOW) {  // a full read
        const long last = start + WINDOW - 1;
        const long p = last_newline(text, start, last);
        if (p == start || last - p > MOST_BEHIND) return false;
        start = p;
    }
    return true;
}

std::vector<long> window_ends(const std::string& text) {
    std::vector<long> out;
    const long size = static_cast<long>(text.size());
    long start = -1;
    for (;;) {
        const long last = start + WINDOW - 1;
        out.push_back(last);
        if (size < start + WINDOW) break;
        const long p = last_newline(text, start, last);
        if (p == start) break;
        start = p;
    }
    return out;
}

}  // namespace qtav::testing
