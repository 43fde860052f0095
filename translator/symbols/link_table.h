// The universal link table, stored unchanged as the module's link table.
#pragma once
#include <cstdint>
#include <string_view>
#include "translator/run/link_state.h"

namespace qtav {

struct CompileRun;

// An empty table of LINK_INITIAL_ENTRIES entries in `room` (LINK_TABLE_ROOM
// entries), which the caller keeps for the run.
void start_link_table(CompileRun& run, LinkEntry* room);
// The same in room of its own; 255 when it cannot be had. add_link_entry
// calls it when the table is not there yet.
void allocate_link_table(CompileRun& run);
uint16_t add_link_entry(CompileRun& run, LinkKind kind, std::string_view name);
void set_link_kind(CompileRun& run, uint16_t index, LinkKind kind);
void set_link_value(CompileRun& run, uint16_t index, uint32_t value);

}  // namespace qtav
