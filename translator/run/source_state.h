// The state of source input: the window, the file being read and the
// include stack.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "translator/run/source_window.h"

namespace qtav {

constexpr int MAX_INCLUDE_DEPTH = 5;
constexpr int FILE_NAME_SIZE = 264;
constexpr size_t WINDOW_SLIDE_ROOM = 256 * 1024;  // block bytes beyond the window for sliding

struct SourceState {
    char* cursor = nullptr;
    int32_t window_offset = 0;
    char* line_start = nullptr;
    int handle = -1;
    uint16_t line = 0;
    char file_name[FILE_NAME_SIZE] = {};
    uint16_t last_line_recorded = 0;
    uint16_t file_name_offset = 0;
    // Where the INCLUDE statement that opened the next file of the chain
    // began: its line and the 1-based column of its keyword.
    uint16_t include_line = 0;
    uint16_t include_column = 0;
    // The file's index among the event files, when the run records events.
    int16_t event_file = -1;
};

struct SourceInput {
    char* window = nullptr;  // WINDOW_SIZE bytes, owned by the driver's block
    // The block the window lies in when it may slide forward (a run of NULs
    // in the text), window_room bytes from window_base; 0: it never slides.
    char* window_base = nullptr;
    size_t window_room = 0;
    // Where the window lay for each saved file: its restored cursor and
    // line start point there.
    char* include_windows[MAX_INCLUDE_DEPTH] = {};
    platform::ReadAhead ahead;  // the current file's bytes read ahead
    // The texts the embedding program holds, read from its memory. Each is
    // opened as an empty memory file, whose handle stands for it and gives
    // it an identity of its own.
    struct HeldSource {
        int handle;
        std::string_view bytes;
        size_t at;  // the next byte read
    };
    std::vector<HeldSource> held;
    SourceState current;
    SourceState include_stack[MAX_INCLUDE_DEPTH];
    int16_t include_depth = 0;
    std::vector<int16_t> include_cif_levels;
    bool main_opened = false;
    bool file_complete = false;
    // The NUL that ends the data of the window (after the last newline of a
    // full read, after the data of a final read); any other NUL in the last
    // window is a NUL of the text and counts as a line end.
    char* data_end = nullptr;
    // Counts every time the window's contents move or are read anew.
    uint32_t refills = 0;
    // The driver's in-memory text (prelude or /D option) being read.
    char* memory_start = nullptr;
    char* memory_end = nullptr;
};

}  // namespace qtav
