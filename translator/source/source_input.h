// Source files read through one window, and the include stack.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace qtav {

struct CompileRun;

constexpr int WINDOW_SIZE = 10240;
constexpr int MAX_INCLUDE_DEPTH = 5;
constexpr int FILE_NAME_SIZE = 264;
constexpr int MAX_LINE = 256;  // longest line allowed across a window boundary

struct SourceState {
    char* cursor = nullptr;
    int32_t window_offset = 0;
    char* line_start = nullptr;
    int handle = -1;
    uint16_t line = 0;
    char file_name[FILE_NAME_SIZE] = {};
    uint16_t last_line_recorded = 0;
    uint16_t file_name_offset = 0;
};

struct SourceInput {
    char* window = nullptr;  // WINDOW_SIZE bytes, owned by the driver's block
    SourceState current;
    SourceState include_stack[MAX_INCLUDE_DEPTH];
    int16_t include_depth = 0;
    std::vector<int16_t> include_cif_levels;
    bool main_opened = false;
    bool file_complete = false;
};

bool refill_source(CompileRun& run);
bool open_source(CompileRun& run);
void read_chunk(CompileRun& run, int count);
// Runs the end-of-file processing of refill_source; false at the end of the main file.
bool end_current_file(CompileRun& run);
bool find_source(CompileRun& run, char* result, const char* name);
void include_directive(CompileRun& run, bool required);
void emit_line_record(CompileRun& run);

}  // namespace qtav
