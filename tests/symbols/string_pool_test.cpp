// The string pool: offsets from the top of the area, one copy per text, the
// one byte that always stays free, and the listing order.
#include <string>

#include "tests/symbols/symbols_fixture.h"
#include "translator/symbols/string_pool.h"

namespace qtav::testing {
namespace {

using StringPoolTest = SymbolsTest;

TEST(PoolHash, BytesAddWithoutCarryFromTheLastCharacter) {
    EXPECT_EQ(pool_hash(""), 0u);
    EXPECT_EQ(pool_hash("AB"), 0x4142u);
    // E, D, C, B into bytes 0..3, then A into byte 0 again.
    EXPECT_EQ(pool_hash("ABCDE"), 0x42434486u);
    EXPECT_EQ(pool_hash("\xff\xff\xff\xff\xff"), 0xfffffffeu);
}

TEST_F(StringPoolTest, TextsAreStoredDownwardsWithTheirLength) {
    EXPECT_EQ(pool_string(run, "abc"), 65495);
    EXPECT_EQ(pool_string(run, ""), 65493);
    EXPECT_EQ(pool_string(run, "ABC"), 65488);  // case is kept: a new text
    EXPECT_EQ(run.pool.free, 65488);
    const uint8_t expected[] = {3, 0, 'A', 'B', 'C', 0, 0, 3, 0, 'a', 'b', 'c'};
    EXPECT_EQ(std::memcmp(run.pool.area + 65488, expected, sizeof expected), 0);
}

TEST_F(StringPoolTest, SameTextTwiceIsOneEntry) {
    uint16_t first = pool_string(run, "Hi");
    uint16_t free_after_first = run.pool.free;
    EXPECT_EQ(pool_string(run, "Hi"), first);
    EXPECT_EQ(run.pool.free, free_after_first);
}

TEST_F(StringPoolTest, OneByteAlwaysStaysFree) {
    pool_string(run, std::string(65488, 'f'));  // needs 65490: 10 bytes left
    ASSERT_EQ(run.pool.free, 10);
    EXPECT_EQ(error_of([&] { pool_string(run, "12345678"); }), 263);
    EXPECT_EQ(pool_string(run, "1234567"), 1);
    // Texts already pooled are still found; new ones, even empty, are not.
    EXPECT_EQ(pool_string(run, "1234567"), 1);
    EXPECT_EQ(pool_string(run, std::string(65488, 'f')), 10);
    EXPECT_EQ(error_of([&] { pool_string(run, ""); }), 263);
}

TEST_F(StringPoolTest, ManyTextsSpanSeveralNodeBlocks) {
    // 9000 texts take three node blocks; every one is found again.
    for (int i = 0; i < 9000; ++i) pool_string(run, std::to_string(i));
    uint16_t free_before = run.pool.free;
    for (int i = 0; i < 9000; i += 997) {
        std::string text = std::to_string(i);
        uint16_t offset = pool_string(run, text);
        EXPECT_EQ(run.pool.area[offset], text.size());
        EXPECT_EQ(std::string(reinterpret_cast<char*>(run.pool.area) + offset + 2, text.size()), text);
    }
    EXPECT_EQ(run.pool.free, free_before);
}

std::string listing_of(CompileRun& run) {
    std::FILE* out = std::tmpfile();
    dump_pool(run, fileno(out));
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    return text;
}

TEST_F(StringPoolTest, ListingRunsFromTheLastChainDownNewestFirst) {
    // "A" and "\x04A" share chain 65 (keys 0x41 and 0x441); "B" is chain 66.
    pool_string(run, "A");
    pool_string(run, "B");
    pool_string(run, "\x04" "A");
    pool_string(run, "A");
    pool_string(run, "\x80\x80\x80\x83");  // key 0x80808083: chain 131
    EXPECT_EQ(listing_of(run),
              "    1  \x80\x80\x80\x83\r\n"
              "    1  B\r\n"
              "    1  \x04" "A\r\n"
              "    2  A\r\n");
}

TEST_F(StringPoolTest, ListingGoesFromChain1023ToChain0) {
    pool_string(run, "");          // chain 0
    pool_string(run, "\x03\xff");  // key 0x03ff: chain 1023
    EXPECT_EQ(listing_of(run), "    1  \x03\xff\r\n    1  \r\n");
}

TEST_F(StringPoolTest, ReferenceCountWrapsAt65536) {
    for (int i = 0; i < 65536; ++i) pool_string(run, "x");
    EXPECT_EQ(listing_of(run), "    0  x\r\n");
    pool_string(run, "x");
    EXPECT_EQ(listing_of(run), "    1  x\r\n");
}

}  // namespace
}  // namespace qtav::testing
