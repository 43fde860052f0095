// State of the definition and statement parser for one compile run.
#pragma once
#include <cstdint>

namespace qtav {

// The five kinds of event entry, in the order of their rows in the entry
// table (event_entries.cpp).
enum class EventKind : uint8_t { Init, Exit, Load, Select, Modify };
constexpr int EVENT_KIND_COUNT = 5;

// The place of the 32-bit link into which the next key entry of the current
// keyset is written: a module offset between definitions, a CodeBuffer
// offset while a DEF is compiled.
struct KeyLink {
    uint32_t offset = 0;
    bool in_code = false;
};

struct ParserState {
    uint16_t empty_text_offset = 0;  // pooled "" (set by the driver)
    uint16_t one_text_offset = 0;    // pooled "1" (set by the driver)

    // Definitions.
    uint16_t return_opcode = 0;  // what RETURN emits and how a body ends
    bool main_defined = false;   // a DEFMAIN was compiled (never cleared)
    // Module offset of the closing instruction of the last entry stub of each
    // kind; 0 while there is none (the header occupies offset 0).
    uint32_t chain_pointers[EVENT_KIND_COUNT] = {};
    KeyLink key_link;
    uint16_t local_count_place = 0;  // CodeBuffer offset of the BodyHeader's local count

    // Statements.
    uint16_t loop_start = 0;          // ITERATE target of the innermost loop; 0 outside loops
    uint16_t leave_chain = 0;         // jump chain to the innermost loop's exit
    uint16_t counted_loop_depth = 0;  // FOR and counted DO loops around the statement
};

}  // namespace qtav
