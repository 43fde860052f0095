// The string pool: every text the module needs, stored once, named by offset.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace qtav {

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
    // Nodes are taken from the top of the `spare_count` nodes at `spare`
    // downwards; when none is left, a block of POOL_NODE_BLOCK more is
    // allocated. The driver hands over the first nodes with its fixed
    // buffers.
    PoolNode* spare = nullptr;
    int spare_count = 0;
    std::vector<std::unique_ptr<PoolNode[]>> blocks;
};

}  // namespace qtav
