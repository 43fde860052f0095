// Numbered messages, the source excerpt and the end of a run on error.
#pragma once
#include <cstdint>
#include <string>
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
// The text of message n as write_message starts it, without the source
// excerpt and the location block (for a program that places it itself).
std::string message_text(CompileRun& run, int number);
// Whether message n ends with the location block (an excerpt or not).
bool message_has_location(int number);
[[noreturn]] void compile_error(CompileRun& run, int number);
// Returns count, or -1 when the write fails or is short.
int write_bytes(CompileRun& run, int handle, const void* bytes, uint16_t count);
void write_text(CompileRun& run, int handle, std::string_view text);
void write_number(CompileRun& run, int handle, int32_t value, int width);
// Mode 0 opens an existing file for reading, mode 1 creates or replaces a
// file for writing; -1 on failure or for any other mode.
int open_file(std::string_view name, int mode);

// Moves the error position to the end of the previous line; `first` is the
// byte that decides how (a line feed, a carriage return or Ctrl-Z).
void back_up_line(CompileRun& run, char first);
// The current line's excerpt, the caret line and the location block.
void write_excerpt(CompileRun& run);

constexpr int MAX_EXCERPT = 256;     // bytes of the source line shown
constexpr int MAX_CARET_COLUMN = 255;  // beyond it only "?" is shown
constexpr int MAX_NUMBER_FIELD = 20;   // write_number writes nothing for wider fields

}  // namespace qtav
