// State of the definition and statement parser for one compile run.
#pragma once
#include <cstdint>

namespace qtav {

struct ParserState {
    // Filled in by the definition and statement parser.
    uint16_t empty_text_offset = 0;  // pooled "" (set by the driver)
    uint16_t one_text_offset = 0;    // pooled "1" (set by the driver)
};

}  // namespace qtav
