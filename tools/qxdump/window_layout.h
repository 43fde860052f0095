// Where the lines of a recovered source fall in the translator's source
// window. The translator reads a file through a window of WINDOW_SIZE bytes
// and stops with message 18 ("Line too long") when more than MAX_LINE bytes
// of a line lie between the window's last line end and its last byte; the
// next window starts at that line end. A source whose long lines fall
// across a window end is moved on with blanks at the end of the line before
// such a line, which compile to nothing and leave every line where it was.
#pragma once
#include <string>

namespace qxdump {

struct WindowLayout {
    std::string text;
    // Lines that no blanks can keep inside a window: longer than a whole
    // window holds after its first line end.
    int unreadable = 0;
};

// `text` with blanks added so that the translator reads every line of it.
// Each line of the text must be one line of the written source (LF ends a
// line; a CR before it is a byte of its line).
WindowLayout fit_lines_to_windows(const std::string& text);

}  // namespace qxdump
