// Where a pointer into the text being read lies: the source window, the
// '$' substitution buffer, or a text in memory (the prelude, a /D text),
// and the bounds of that buffer. The lexer and the message writer's
// excerpt both step within them.
#pragma once

namespace qtav {

struct CompileRun;

enum class TextRegion { Window, Substitution, Memory };
struct TextBounds {
    char* start;
    char* end;  // one past the last byte
};
TextRegion text_region(CompileRun& run, const char* p);
TextBounds text_bounds(CompileRun& run, const char* p);

}  // namespace qtav
