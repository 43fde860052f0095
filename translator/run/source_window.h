// The window a source file is read through: its size, and the longest part
// of a line that may lie in it behind its last line end when a full read
// ends inside that line (more is message 18). Writers of Q source lay their
// lines out by these too.
#pragma once

namespace qtav {

constexpr int WINDOW_SIZE = 10240;
constexpr int MAX_LINE = 256;  // longest line allowed across a window boundary

}  // namespace qtav
