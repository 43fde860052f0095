// Equality of two short byte runs of the same length, eight bytes at a time
// and without a library call: names and pooled texts are mostly a few bytes
// long, where calling memcmp cost more than the comparison.
#pragma once
#include <cstdint>
#include <cstring>

namespace qtav {

inline bool same_bytes(const void* a, const void* b, size_t n) {
    const char* p = static_cast<const char*>(a);
    const char* q = static_cast<const char*>(b);
    for (; n >= 8; n -= 8, p += 8, q += 8) {
        uint64_t x, y;
        std::memcpy(&x, p, 8);
        std::memcpy(&y, q, 8);
        if (x != y) return false;
    }
    for (; n > 0; --n)
        if (*p++ != *q++) return false;
    return true;
}

}  // namespace qtav
