// Below the protocol tests: the scan that finds a message's end and id
// without parsing it, the column conversions between bytes and UTF-16, the
// fuzzy match of symbol queries and the one-edit test of the quick fixes.
#include <gtest/gtest.h>

#include <string>

#include "lsp/code_actions.h"
#include "lsp/fuzzy.h"
#include "lsp/json_scan.h"
#include "lsp/position_encoding.h"

namespace qtav::lsp {
namespace {

TEST(JsonScan, EndAndTopLevelId) {
    struct Case {
        std::string text;
        bool ended;
        size_t taken;
        std::string id;
    };
    const Case cases[] = {
        {R"({"id":7,"method":"x"}tail)", true, 21, "7"},
        {R"({"method":"x", "id" : "a,}\"b" })", true, 32, R"("a,}\"b")"},
        // Only the top level's "id"; a string "id" as a value is no key.
        {R"({"params":{"id":1},"x":"id","id":-3})", true, 36, "-3"},
        {R"({"id":{"a":1}})", true, 14, ""},
        {R"({"method":"x","id":12,"params":{"text":"{[)", false, 42, "12"},
        {R"(  [1,[2]] [3])", true, 9, ""},
        {R"({"ids":1,"i":2,"d":3})", true, 21, ""},
    };
    for (const Case& c : cases) {
        JsonScan scan;
        EXPECT_EQ(scan.feed(c.text), c.taken) << c.text;
        EXPECT_EQ(scan.ended(), c.ended) << c.text;
        EXPECT_EQ(scan.id(), c.id) << c.text;
    }
}

TEST(JsonScan, AcrossPiecesAndBounded) {
    const std::string text = R"({"params":{"a":[[[1]]]},"id":"x-1"})";
    JsonScan scan;
    for (char c : text) scan.feed(std::string(1, c));
    EXPECT_TRUE(scan.ended());
    EXPECT_EQ(scan.max_depth(), 5);
    EXPECT_EQ(scan.id(), "\"x-1\"");
    JsonScan long_id;
    long_id.feed("{\"id\":\"" + std::string(MAX_ID_TEXT, 'x') + "\"}");
    EXPECT_EQ(long_id.id(), "");
}

TEST(PositionEncoding, ColumnsBothWays) {
    // a, ä (2 bytes), 😀 (4 bytes, a surrogate pair), an invalid byte, b
    const std::string line =
        "a\xC3\xA4\xF0\x9F\x98\x80\xFF"
        "b";
    struct Case {
        size_t byte, unit;
    };
    for (Case c : {Case{0, 0}, {1, 1}, {3, 2}, {7, 4}, {8, 5}, {9, 6}, {12, 9}}) {
        EXPECT_EQ(utf16_column(line, c.byte), c.unit) << c.byte;
        EXPECT_EQ(byte_column(line, c.unit), c.byte) << c.unit;
    }
    // Inside a character: its start, either way.
    EXPECT_EQ(utf16_column(line, 2), 1u);
    EXPECT_EQ(utf16_column(line, 5), 2u);
    EXPECT_EQ(byte_column(line, 3), 3u);
}

TEST(Fuzzy, InOrderBlindToCaseBestFirst) {
    EXPECT_TRUE(fuzzy_score("gv", "get_value"));
    EXPECT_TRUE(fuzzy_score("GETV", "get_value"));
    EXPECT_TRUE(fuzzy_score("mv", "myValue"));
    EXPECT_FALSE(fuzzy_score("vg", "get_value"));
    EXPECT_FALSE(fuzzy_score("getx", "get_value"));
    EXPECT_EQ(fuzzy_score("", "anything"), 0);
    // A prefix beats a match inside; word starts beat plain letters; a
    // whole name beats a longer one.
    EXPECT_GT(*fuzzy_score("get", "get_value"), *fuzzy_score("get", "target"));
    EXPECT_GT(*fuzzy_score("gv", "get_value"), *fuzzy_score("gv", "gravy"));
    EXPECT_GT(*fuzzy_score("value", "value"), *fuzzy_score("value", "values"));
}

TEST(OneEdit, ChangedAddedDroppedSwapped) {
    struct Case {
        const char *a, *b;
        bool apart;
    };
    for (Case c : {Case{"sayeror", "SAYERROR", true}, {"sayerrro", "SAYERROR", true}, {"subxtr", "SUBSTR", true},
                   {"xsubstr", "SUBSTR", true}, {"substr", "SUBSTR", false}, {"subtsrx", "SUBSTR", false},
                   {"abc", "abcde", false}, {"", "A", true}})
        EXPECT_EQ(one_edit_apart(c.a, c.b), c.apart) << c.a;
}

}  // namespace
}  // namespace qtav::lsp
