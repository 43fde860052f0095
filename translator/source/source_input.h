// Source files read through one window, and the include stack.
#pragma once
#include <string_view>

#include "translator/diagnostics/text_bounds.h"

namespace qtav {

struct CompileRun;

// Called by the lexer at the NUL that ends the data of the window; true when
// there is more to read, with the cursor on it. The first call opens the
// main file. A full window moves its unread line to the front and reads the
// rest anew; in the last window a NUL of the text counts as a line end; at
// the end of the data the current file ends (end_current_file).
bool refill_source(CompileRun& run);
// Opens the file named in current.file_name, searching the include path
// when it is not found as given; false when it cannot be opened.
bool open_source(CompileRun& run);
// Reads `count` bytes into the end of the window and marks where its data ends.
void read_chunk(CompileRun& run, int count);
// Runs the end-of-file processing of refill_source; false at the end of the main file.
bool end_current_file(CompileRun& run);
bool find_source(CompileRun& run, char* result, const char* name);
// find_source, then the same in the directory of the running program: the
// search of a source that does not open by its own name.
bool search_source(CompileRun& run, char* result, const char* name);
// Whether a name fits the file_name field; copies it there with its NUL.
bool fits_file_name(std::string_view name);
void set_file_name(char* field, std::string_view name);

}  // namespace qtav
