// Numbered messages, the source excerpt and the end of a run on error.
#pragma once
#include <cstdint>
#include <string_view>

namespace qtav {

struct CompileRun;

constexpr int STDOUT_HANDLE = 1;

// Thrown by compile_error after the message is written; the program entry
// turns it into the exit status.
struct CompileError {
    int number;
};

void write_message(CompileRun& run, int number);
[[noreturn]] void compile_error(CompileRun& run, int number);
// Returns count, or -1 when the write fails or is short.
int write_bytes(CompileRun& run, int handle, const void* bytes, uint16_t count);
void write_text(CompileRun& run, int handle, std::string_view text);
void write_number(CompileRun& run, int handle, int32_t value, int width);

}  // namespace qtav
