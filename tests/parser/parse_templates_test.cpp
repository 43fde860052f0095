// PARSE templates: which instruction each item becomes in the free and the
// pending state. Every case is one PARSE statement in `defproc p(s)`: s is
// 9240, new targets are locals from 8201, "1" is at 65488, and the first new
// text of length L lands at 65472 - L.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/compile_fixture.h"

namespace qtav::testing {
namespace {

struct ParseCase {
    const char* statement;
    const char* code;  // between the body header and the closing call
    int locals;
};

constexpr const char* ARG_BEGIN = "105 w:65488 14 1 56 1 ";
constexpr const char* VALUE_S_BEGIN = "106 w:9240 56 1 ";

TEST(ParseStatement, Templates) {
    const std::string arg = ARG_BEGIN, value = VALUE_S_BEGIN;
    const struct {
        const char* statement;
        std::string code;
        int locals;
    } cases[] = {
        {"parse arg a b c", arg + "94 w:8201 94 w:8202 50 w:8203 w:32767", 3},
        {"parse value s with a ',' b", value + "98 w:65471 w:8201 50 w:8202 w:32767", 2},
        {"parse value s with 'x' 5 a", value + "102 w:65471 90 w:5 50 w:8201 w:32767", 1},
        {"parse arg a . b", arg + "94 w:8201 94 w:2 50 w:8202 w:32767", 2},
        {"parse arg . a", arg + "94 w:2 50 w:8201 w:32767", 1},
        {"parse arg a .", arg + "94 w:8201 50 w:2 w:32767", 1},
        {"parse arg 0 a 0 b", arg + "90 w:1 50 w:8201 w:0 50 w:8202 w:32767", 2},
        {"parse arg a ','", arg + "98 w:65471 w:8201", 1},
        {"parse arg +3 a -2 b", arg + "91 w:3 49 w:8201 w:65534 50 w:8202 w:32767", 2},
        {"parse arg -0", arg + "91 w:0", 0},
        {"parse value s with a (s) b", value + "100 w:9240 w:8201 50 w:8202 w:32767", 2},
        {"parse value s with (s) a", value + "101 w:9240 50 w:8201 w:32767", 1},
        {"parse arg 32767 a 32767", arg + "90 w:32767 50 w:8201 w:32767", 1},
        {"parse value s || 'x' with a", "106 w:9240 105 w:65471 26 56 1 50 w:8201 w:32767", 1},
        {"parse arg", arg, 0},
    };
    for (const auto& c : cases) {
        Compiled r = compile_source(std::string("defproc p(s)\r\n  ") + c.statement + "\r\n", BARE_MAIN);
        ASSERT_EQ(r.exit, 0) << c.statement << "\n" << r.output;
        std::vector<uint8_t> want =
            bytes(std::to_string(c.locals) + " 1 w:1 " + c.code + " 97 105 w:65491 113");
        EXPECT_EQ(r.at(FIRST_BODY, want.size()), want) << c.statement;
    }
}

TEST(ParseStatement, TargetsAreNewNamesButPatternsMustExist) {
    // s already exists; the target may be used afterwards without error.
    Compiled r = compile_source("defproc p(s)\r\n  parse arg t\r\n  sayerror t\r\n", BARE_MAIN);
    EXPECT_EQ(r.exit, 0) << r.output;
    r = compile_source("defproc p(s)\r\n  parse value s with a (zz)\r\n", BARE_MAIN);
    EXPECT_EQ(r.exit, 257) << r.output;
}

TEST(ParseStatement, Errors) {
    const struct {
        const char* statement;
        int exit;
    } cases[] = {
        {"parse value s", 96},
        {"parse foo", 93},
        {"parse arg a = b", 108},
        {"parse arg =", 108},
        {"parse arg 32768 a", 99},
        {"parse arg a 32768", 102},
        {"parse arg 70000", 102},
        {"parse arg a -32768", 102},
        {"parse arg 1.5", 102},
        {"parse arg a +x", 102},
        {"parse arg ( 5 )", 111},
        {"parse value s with (s b", 46},
        {"parse value s with a (s", 46},
    };
    for (const auto& c : cases) {
        Compiled r = compile_source(std::string("defproc p(s)\r\n  ") + c.statement + "\r\n", BARE_MAIN);
        EXPECT_EQ(r.exit, c.exit) << c.statement << "\n" << r.output;
    }
}

}  // namespace
}  // namespace qtav::testing
