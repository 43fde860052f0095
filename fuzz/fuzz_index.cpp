// Fuzz target: the language server's definition index. The input is a
// source text; the index runs the translator's lexer over it with every
// line passed over and steps past the errors the lexer still reports, so
// it must end on every input, within the text, with sane spans.
//
// Properties: every definition's name span lies on a line of the text and
// within it (end not before start); its extent does not end before it
// starts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lsp/definition_index.h"
#include "lsp/text_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    qtav::lsp::DefinitionIndex index = qtav::lsp::index_definitions(text);
    qtav::lsp::TextLines lines(text);
    for (const qtav::lsp::Definition& d : index.definitions) {
        const qtav::lsp::Span& s = d.name_span;
        bool sane = s.line >= 0 && static_cast<size_t>(s.line) < lines.count() && s.start >= 0 &&
                    s.end >= s.start && d.last_line >= d.first_line &&
                    static_cast<size_t>(s.end) <= lines.line(static_cast<size_t>(s.line)).size() + 1;
        if (!sane) {
            std::fprintf(stderr, "finding: span of %s out of place (line %d, %d..%d)\n", d.name.c_str(), s.line,
                         s.start, s.end);
            std::abort();
        }
    }
    return 0;
}
