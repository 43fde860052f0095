/*
 * Finds the buffer a text pointer lies in and returns its limits, trying the window, then the
 * substitution buffer, then the text in memory.
 */
#include "translator/diagnostics/text_bounds.h"

#include <functional>

#include "translator/run/run_state.h"

namespace qtav {

namespace {

bool within(const char* p, const char* start, size_t size) {
    if (!start) return false;
    // The built-in <= has no specified result for pointers into unrelated arrays; std::less_equal
    // orders them all.
    std::less_equal<const char*> le;
    // The end counts as inside, so a cursor just past the last byte still finds its buffer.
    return le(start, p) && le(p, start + size);
}

}  // namespace

TextRegion text_region(CompileRun& run, const char* p) {
    if (within(p, run.source.window, WINDOW_SIZE)) return TextRegion::Window;
    if (within(p, run.lex.substitution, sizeof run.lex.substitution)) return TextRegion::Substitution;
    return TextRegion::Memory;
}

TextBounds text_bounds(CompileRun& run, const char* p) {
    switch (text_region(run, p)) {
        case TextRegion::Window: return {run.source.window, run.source.window + WINDOW_SIZE};
        case TextRegion::Substitution:
            return {run.lex.substitution, run.lex.substitution + sizeof run.lex.substitution};
        case TextRegion::Memory: break;
    }
    SourceInput& in = run.source;
    if (in.memory_start && within(p, in.memory_start, static_cast<size_t>(in.memory_end - in.memory_start)))
        return {in.memory_start, in.memory_end};
    // Outside every known buffer the range is empty, so back_up_line stays put and write_excerpt
    // shows no bytes.
    char* q = const_cast<char*>(p);
    return {q, q};
}

}  // namespace qtav
