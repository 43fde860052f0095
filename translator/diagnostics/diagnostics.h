// What every part of the translator may call to report and write: the end
// of a run on error and the byte writers of the message output. The
// message writer (message_writer.cpp) implements them, on the floor just
// above the run's records and below every subsystem.
#pragma once
#include <cstdint>
#include <string_view>

#include "translator/run/embedding.h"
#include "translator/run/messages.h"

namespace qtav {

struct CompileRun;

// Thrown by compile_error after the message is written; the program entry
// turns it into the exit status.
struct CompileError {
    int number;
};

// Writes the message with its excerpt and location lines, sets the
// exit status and ends the run.
[[noreturn]] void compile_error(CompileRun& run, Msg message);
// compile_error for an error about an earlier token of the statement while
// a later one is current: the excerpt is placed as it would be with the
// earlier token, of code `token_code`, current.
[[noreturn]] void compile_error_about(CompileRun& run, Msg message, uint16_t token_code);
// Returns count, or -1 when the write fails or is short.
int write_bytes(CompileRun& run, int handle, const void* bytes, uint16_t count);
void write_text(CompileRun& run, int handle, std::string_view text);
void write_number(CompileRun& run, int handle, int32_t value, int width);
// Mode 0 opens an existing file for reading, mode 1 creates or replaces a
// file for writing; -1 on failure or for any other mode.
int open_file(std::string_view name, int mode);

}  // namespace qtav
