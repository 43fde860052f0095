// The message writer: numbered messages, the source excerpt and the end of a
// run on error (compile_error and the byte writers are declared in
// diagnostics.h).
#pragma once
#include <string>
#include <string_view>

#include "translator/diagnostics/diagnostics.h"

namespace qtav {

struct CompileRun;

void write_message(CompileRun& run, Msg message);
// The bytes write_message writes for a message before its source excerpt
// or location block: all of a message that has neither.
std::string message_bytes(CompileRun& run, Msg message);
// The text of a message as write_message starts it, without the source
// excerpt and the location block (for a program that places it itself),
// on one line.
std::string message_text(CompileRun& run, Msg message);
// Whether the message ends with the location block (an excerpt or not).
bool message_has_location(Msg message);

// A line "qtav: TEXT" on standard error (the embedding program's output for
// an embedded run): what the design's messages cannot say, such as the word
// an invalid option was.
void write_host_note(CompileRun& run, std::string_view text);
// A name as one line of a tool's output: each line end written as \n or \r.
std::string escaped_line_ends(std::string_view name);

// Moves the error position to the end of the previous line; `first` is the
// byte that decides how (a line feed, a carriage return or Ctrl-Z).
void back_up_line(CompileRun& run, char first);
// The current line's excerpt, the caret line and the location block.
void write_excerpt(CompileRun& run);

constexpr int MAX_EXCERPT = 256;       // bytes of the source line shown
constexpr int MAX_CARET_COLUMN = 255;  // beyond it only "?" is shown
constexpr int MAX_NUMBER_FIELD = 20;   // write_number writes nothing for wider fields

}  // namespace qtav
