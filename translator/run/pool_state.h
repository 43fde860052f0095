// The string pool: every text the module needs, stored once, named by offset.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "translator/run/module_records.h"

namespace qtav {

constexpr int POOL_CHAINS = 1024;
constexpr int POOL_NODE_BLOCK = 4000;
// A text takes at least its two length bytes of the area, so no pool holds
// more nodes than this; their numbers fit 16 bits.
constexpr int MAX_POOL_NODES = POOL_SIZE / 2;
constexpr int POOL_NODE_BLOCKS = (MAX_POOL_NODES + POOL_NODE_BLOCK - 1) / POOL_NODE_BLOCK;
static_assert(MAX_POOL_NODES < 0xFFFF, "node numbers are 16-bit");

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
    // The first node of each chain by its number (the n-th node taken is
    // number n), 0 for an empty chain: 2 KB to clear at the start of a run
    // rather than 8 KB of pointers.
    uint16_t chains[POOL_CHAINS] = {};
    // Node number n is entry (n - 1) % POOL_NODE_BLOCK, counted from the top
    // of the block downwards, of block (n - 1) / POOL_NODE_BLOCK. The driver
    // hands over the first block with its fixed buffers; the others are
    // allocated when needed, owned by `blocks`.
    PoolNode* node_blocks[POOL_NODE_BLOCKS] = {};
    uint16_t node_count = 0;
    std::vector<std::unique_ptr<PoolNode[]>> blocks;
};

}  // namespace qtav
