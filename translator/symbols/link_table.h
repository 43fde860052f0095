// The universal link table, stored unchanged as the module's link table.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>
#include "translator/run/link_state.h"

namespace qtav {

struct CompileRun;

// The first block of LINK_INITIAL_ENTRIES entries, all zero; 255 on
// failure. add_link_entry calls it when the table is not there yet.
void allocate_link_table(CompileRun& run);
uint16_t add_link_entry(CompileRun& run, LinkKind kind, std::string_view name);
void set_link_kind(CompileRun& run, uint16_t index, LinkKind kind);
void set_link_value(CompileRun& run, uint16_t index, uint32_t value);

}  // namespace qtav
