// The string pool: every text the module needs, stored once, named by offset.
#pragma once
#include <cstdint>
#include <string_view>

namespace qtav {

struct CompileRun;

// Allocates the area (run.pool_block) for a fresh pool; 242 on failure.
// pool_string calls it when the area is not there yet.
void allocate_string_pool(CompileRun& run);
uint32_t pool_hash(std::string_view text);
uint16_t pool_string(CompileRun& run, std::string_view text);
void dump_pool(CompileRun& run, int handle);

}  // namespace qtav
