// Equality of two short byte runs of the same length, eight bytes at a time
// and without a library call: names and pooled texts are mostly a few bytes
// long, where calling memcmp cost more than the comparison.
#pragma once
#include <cstdint>
#include <cstring>

namespace qtav {

template <typename Word>
Word load_bytes(const char* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Past the whole words, the last bytes are compared by loads that overlap
// the bytes compared already, never reading past the runs: a loop over the
// last few bytes cost a mispredicted exit at nearly every comparison.
inline bool same_bytes(const void* a, const void* b, size_t n) {
    const char* p = static_cast<const char*>(a);
    const char* q = static_cast<const char*>(b);
    if (n >= 8) {
        for (size_t i = 8; i < n; i += 8, p += 8, q += 8)
            if (load_bytes<uint64_t>(p) != load_bytes<uint64_t>(q)) return false;
        const size_t last = (n - 1) % 8 + 1;  // bytes of the last word, 1..8
        return load_bytes<uint64_t>(p + last - 8) == load_bytes<uint64_t>(q + last - 8);
    }
    if (n >= 4)
        return ((load_bytes<uint32_t>(p) ^ load_bytes<uint32_t>(q)) |
                (load_bytes<uint32_t>(p + n - 4) ^ load_bytes<uint32_t>(q + n - 4))) == 0;
    if (n == 0) return true;
    return ((p[0] ^ q[0]) | (p[n / 2] ^ q[n / 2]) | (p[n - 1] ^ q[n - 1])) == 0;
}

}  // namespace qtav
