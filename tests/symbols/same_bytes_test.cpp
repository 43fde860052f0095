// Equality of byte runs at every length around the word steps, with one
// difference at each place in turn: the overlapping loads of the last word
// must cover every byte and read none past the runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "translator/symbols/same_bytes.h"

namespace qtav {
namespace {

TEST(SameBytes, EveryByteOfEveryLengthCounts) {
    for (size_t n = 0; n <= 40; ++n) {
        // Each run in an allocation of its own exact size, so that a read
        // past it is an error under AddressSanitizer.
        std::unique_ptr<char[]> a(new char[n]), b(new char[n]);
        for (size_t i = 0; i < n; ++i) a[i] = b[i] = static_cast<char>('a' + i % 26);
        EXPECT_TRUE(same_bytes(a.get(), b.get(), n)) << n;
        for (size_t k = 0; k < n; ++k) {
            b[k] = static_cast<char>(b[k] ^ 0x20);
            EXPECT_FALSE(same_bytes(a.get(), b.get(), n)) << "length " << n << ", byte " << k;
            b[k] = a[k];
        }
    }
}

}  // namespace
}  // namespace qtav
