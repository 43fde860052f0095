#include "translator/source/line_feeds.h"

#include <cstring>

namespace qtav {

namespace {

// The compiler's vector extension (SSE2, NEON); a lane is 0xFF where its
// test holds, so subtracting the test counts in that lane.
using Block = uint8_t __attribute__((vector_size(16)));
constexpr int BLOCK_SIZE = sizeof(Block);
constexpr int COUNTER_BLOCKS = 255;  // blocks a lane's count can take

}  // namespace

LineFeeds count_line_feeds(const char* begin, const char* end) {
    uint32_t count = 0;
    const char* p = begin;
    while (end - p >= BLOCK_SIZE) {
        Block counts{};
        for (int blocks = 0; blocks < COUNTER_BLOCKS && end - p >= BLOCK_SIZE; ++blocks, p += BLOCK_SIZE) {
            Block b;
            std::memcpy(&b, p, sizeof b);
            counts -= b == '\n';
        }
        for (int i = 0; i < BLOCK_SIZE; ++i) count += counts[i];
    }
    for (; p < end; ++p) count += *p == '\n';
    const char* last = nullptr;
    if (count > 0) {
        last = end - 1;
        while (*last != '\n') --last;
    }
    return {count, last};
}

}  // namespace qtav
