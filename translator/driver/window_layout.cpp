// Where the lines of a Q source fall in the window the translator reads
// it through, and the blanks that move long lines off the window ends.
#include <cstdint>

#include "translator/api.h"
#include "translator/run/source_window.h"

namespace qtav {

namespace {

// The lines are followed as the translator reads them: a window holds the
// line end that starts it and the WINDOW_SIZE - 1 bytes after it (the first
// window a line end of its own and the file's first bytes). A line that
// runs past the window's last byte makes the line end before it the start
// of the next window, and must then have at most MAX_LINE bytes in the
// window; where it has more, blanks before that line end bring the line
// forward to the last place that keeps it. Until the first blanks go in,
// the text is not copied: a text whose lines all read is taken from
// `owned` when it is given, else copied once at the end.
WindowLayout fit_lines(std::string_view text, std::string* owned) {
    WindowLayout out;
    bool moved = false;  // blanks went in: out.text holds the text laid so far
    int64_t window = -1;  // file offset of the window's first byte, a line end
    auto last = [&window] { return window + WINDOW_SIZE - 1; };
    size_t at = 0;
    while (at < text.size()) {
        const size_t lf = text.find('\n', at);
        const bool ended = lf != std::string::npos;
        const size_t length = (ended ? lf : text.size()) - at;
        int64_t start = static_cast<int64_t>(moved ? out.text.size() : at);
        const int64_t end = start + static_cast<int64_t>(length);  // its line end, or the end of the text
        if (end > last()) {
            const int64_t earliest = last() - MAX_LINE + 1;
            // The line end before this line starts the next window; it can
            // move only while it is not the start of this one.
            if (start < earliest && start - 1 > window) {
                if (!moved) {
                    out.text.reserve(text.size() + text.size() / 16);
                    out.text.assign(text.substr(0, at));
                    moved = true;
                }
                size_t blanks_at = out.text.size() - 1;
                if (blanks_at > 0 && out.text[blanks_at - 1] == '\r') --blanks_at;
                out.text.insert(blanks_at, static_cast<size_t>(earliest - start), ' ');
                start = earliest;
            }
            window = start - 1;
            if (start + static_cast<int64_t>(length) > last()) ++out.unreadable;
        }
        if (moved) out.text.append(text, at, length + (ended ? 1 : 0));
        if (ended && start + static_cast<int64_t>(length) == last()) window = last();
        at += length + (ended ? 1 : 0);
    }
    if (!moved) out.text = owned ? std::move(*owned) : std::string(text);
    return out;
}

}  // namespace

WindowLayout fit_lines_to_windows(std::string_view text) { return fit_lines(text, nullptr); }

WindowLayout fit_owned_lines_to_windows(std::string text) { return fit_lines(text, &text); }

}  // namespace qtav
