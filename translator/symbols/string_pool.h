// The string pool: every text the module needs, stored once, named by offset.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace qtav {

struct CompileRun;

constexpr int POOL_SIZE = 65500;
constexpr int POOL_CHAINS = 1024;
constexpr int POOL_NODE_BLOCK = 4000;

struct PoolNode {
    uint32_t key;
    const uint8_t* text;  // the length word in the area
    PoolNode* next;
    uint16_t offset;
    uint16_t refcount;
};

struct StringPool {
    uint8_t* area = nullptr;  // POOL_SIZE bytes, filled from the top
    uint16_t free = POOL_SIZE;
    PoolNode* chains[POOL_CHAINS] = {};
    std::vector<std::unique_ptr<PoolNode[]>> blocks;
    int used_in_block = POOL_NODE_BLOCK;
};

// Allocates the area (run.pool_block) for a fresh pool; 242 on failure.
// pool_string calls it when the area is not there yet.
void allocate_string_pool(CompileRun& run);
uint32_t pool_hash(std::string_view text);
uint16_t pool_string(CompileRun& run, std::string_view text);
void dump_pool(CompileRun& run, int handle);

}  // namespace qtav
