// The translator's reading rule for its source window, written out on its
// own so that tests can check a laid-out text without compiling it: a
// window is 10,240 bytes, the first being a newline of its own and the
// file's first 10,239 bytes; after a full read more than 256 bytes behind
// the window's last newline is message 18, and the next window starts at
// that newline.
#pragma once
#include <string>
#include <vector>

namespace qtav::testing {

// Whether the translator reads the text without message 18.
bool translator_reads(const std::string& text);

// The last byte of each window the translator reads of the text, and of
// the one after them, which a longer text would fill.
std::vector<long> window_ends(const std::string& text);

}  // namespace qtav::testing
