// Fuzz target: the language server's light scan against the translator's
// events. The input is a source text; where it compiles, the definitions
// the light scan finds (given the constants the events define) must be
// the ones the events give, name, place, extent and detail alike.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lsp/definition_index.h"

namespace {

bool same(const qtav::lsp::Definition& a, const qtav::lsp::Definition& b) {
    return a.kind == b.kind && a.name == b.name && a.detail == b.detail && a.name_span.line == b.name_span.line &&
           a.name_span.start == b.name_span.start && a.name_span.end == b.name_span.end &&
           a.first_line == b.first_line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const qtav::lsp::EventDefinitions events = qtav::lsp::definitions_from_events(text);
    if (events.covered < text.size()) return 0;  // no agreement is asked where the text does not compile
    const qtav::lsp::DefinitionIndex light = qtav::lsp::scan_definitions(text, events.constants);
    const auto& want = events.index.definitions;
    const auto& got = light.definitions;
    for (size_t i = 0; i < want.size() || i < got.size(); ++i) {
        if (i < want.size() && i < got.size() && same(want[i], got[i])) continue;
        std::fprintf(stderr, "finding: definition %zu: events say %s (line %d), the light scan %s (line %d)\n", i,
                     i < want.size() ? want[i].name.c_str() : "(none)", i < want.size() ? want[i].name_span.line : -1,
                     i < got.size() ? got[i].name.c_str() : "(none)", i < got.size() ? got[i].name_span.line : -1);
        std::abort();
    }
    return 0;
}
