// The string pool: each distinct text stored once, from the top of a fixed
// area downwards, and found again through 1024 hash chains.
#include "translator/symbols/string_pool.h"
#include "translator/source/run_events.h"

#include <cstring>
#include <new>

#include "translator/diagnostics/diagnostics.h"
#include "translator/run/run_state.h"
#include "translator/symbols/same_bytes.h"

namespace qtav {

namespace {

constexpr uint32_t CHAIN_MASK = POOL_CHAINS - 1;
constexpr int REFCOUNT_WIDTH = 5;

bool same_text(const PoolNode& node, uint32_t key, std::string_view text) {
    if (node.key != key) return false;
    uint16_t length = static_cast<uint16_t>(node.text[0] | node.text[1] << 8);
    return length == text.size() && same_bytes(node.text + 2, text.data(), length);
}

PoolNode* node_numbered(const StringPool& pool, uint16_t number) {
    if (number == 0) return nullptr;
    const int n = number - 1;
    return &pool.node_blocks[n / POOL_NODE_BLOCK][POOL_NODE_BLOCK - 1 - n % POOL_NODE_BLOCK];
}

// The next node, from the top of its block downwards (see the driver's
// buffers); nodes are never freed during the run.
PoolNode* take_node(CompileRun& run) {
    StringPool& pool = run.pool;
    PoolNode*& block = pool.node_blocks[pool.node_count / POOL_NODE_BLOCK];
    if (!block) {
        std::unique_ptr<PoolNode[]> fresh(new (std::nothrow) PoolNode[POOL_NODE_BLOCK]);
        if (!fresh) compile_error(run, Msg::NotEnoughCore);
        try {
            pool.blocks.push_back(std::move(fresh));
        } catch (const std::bad_alloc&) {
            compile_error(run, Msg::NotEnoughCore);
        }
        block = pool.blocks.back().get();
    }
    return node_numbered(pool, ++pool.node_count);
}

}  // namespace

void allocate_string_pool(CompileRun& run) {
    run.pool_block.reset(new (std::nothrow) uint8_t[POOL_SIZE]);
    if (!run.pool_block) compile_error(run, Msg::NotEnoughCore);
    run.pool.area = run.pool_block.get();
    run.pool.free = POOL_SIZE;
}

// Characters are taken from the last one; the k-th goes into byte k mod 4,
// each byte adding on its own, without carry.
uint32_t pool_hash(std::string_view text) {
    uint8_t bytes[4] = {0, 0, 0, 0};
    int k = 0;
    for (size_t i = text.size(); i-- > 0; ++k)
        bytes[k & 3] = static_cast<uint8_t>(bytes[k & 3] + static_cast<uint8_t>(text[i]));
    return bytes[0] | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

uint16_t pool_string(CompileRun& run, std::string_view text) {
    StringPool& pool = run.pool;
    const uint32_t key = pool_hash(text);
    uint16_t& chain = pool.chains[key & CHAIN_MASK];
    for (PoolNode* node = node_numbered(pool, chain); node; node = node->next) {
        if (same_text(*node, key, text)) {
            ++node->refcount;  // wraps at 65536; it only feeds the listing
            return node->offset;
        }
    }
    // One byte of the area always stays free.
    const size_t need = text.size() + 2;
    if (need >= pool.free) compile_error(run, Msg::StringTableTooLarge);
    if (!pool.area) allocate_string_pool(run);
    PoolNode* node = take_node(run);

    pool.free = static_cast<uint16_t>(pool.free - need);
    uint8_t* at = pool.area + pool.free;
    at[0] = static_cast<uint8_t>(text.size());
    at[1] = static_cast<uint8_t>(text.size() >> 8);
    if (!text.empty()) std::memcpy(at + 2, text.data(), text.size());

    node->key = key;
    node->text = at;
    node->offset = pool.free;
    node->refcount = 1;
    node->next = node_numbered(pool, chain);
    chain = pool.node_count;
    if (recording(run)) record_event(run, EventType::TextPooled, {}, {}, text, pool.free);
    return pool.free;
}

// One line per text: its count in five columns, two blanks, the text.
void dump_pool(CompileRun& run, int handle) {
    for (int chain = POOL_CHAINS - 1; chain >= 0; --chain) {
        for (const PoolNode* node = node_numbered(run.pool, run.pool.chains[chain]); node; node = node->next) {
            uint16_t length = static_cast<uint16_t>(node->text[0] | node->text[1] << 8);
            write_number(run, handle, node->refcount, REFCOUNT_WIDTH);
            write_bytes(run, handle, "  ", 2);
            write_bytes(run, handle, node->text + 2, length);
            write_bytes(run, handle, "\r\n", 2);
        }
    }
}

}  // namespace qtav
