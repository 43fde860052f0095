// Expressions as they compile inside a procedure body: what folds, what is
// loaded when, operator order and reversed codes, concatenation, calls,
// fields and the compile-time look-ups.
//
// Every case is the statement `x = EXPR` in `defproc p(a)`: the parameter a
// is 9240, x the first local 8201. Texts pooled before the body: "" 65491,
// "1" 65488, the name P just below the prelude's texts, so the first new
// text of length L lands at 65472 - L.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/compile_fixture.h"

namespace qtav::testing {
namespace {

struct ExprCase {
    const char* expression;
    const char* code;  // between the body header and `assign x`
    int locals = 1;
};

std::vector<uint8_t> procedure_body(const ExprCase& c) {
    return bytes(std::to_string(c.locals) + " 1 w:1 " + c.code + " 16 w:8201 105 w:65491 113");
}

void expect_body(const std::string& prefix, const ExprCase& c) {
    Compiled r = compile_source(prefix + "defproc p(a)\r\n  x = " + c.expression + "\r\n", BARE_MAIN);
    ASSERT_EQ(r.exit, 0) << c.expression << "\n" << r.output;
    std::vector<uint8_t> want = procedure_body(c);
    EXPECT_EQ(r.at(FIRST_BODY, want.size()), want) << c.expression;
}

TEST(Expressions, FoldingAndLateLoads) {
    const ExprCase cases[] = {
        {"2 + 3 * 4", "105 w:65470"},                                   // "14"
        {"a + 1", "106 w:9240 105 w:65488 12"},
        {"1 + a * 2", "106 w:9240 105 w:65471 83 105 w:65488 12"},      // no reversed add
        {"1 - a * 2", "106 w:9240 105 w:65471 83 105 w:65488 119"},     // subtract_rev
        {"1 < a * 2", "106 w:9240 105 w:65471 83 105 w:65488 53"},      // mirror: gt
        {"a < 1", "106 w:9240 105 w:65488 79"},
        {"(a) * (a)", "106 w:9240 106 w:9240 83"},
        {"1 / (a)", "105 w:65488 106 w:9240 30"},                       // a is no computed value
        {"2 / -a", "106 w:9240 84 105 w:65471 115"},                    // divide_rev
        {"a ** -a", "106 w:9240 84 106 w:9240 116"},
        {"'abc' << -a", "106 w:9240 84 105 w:65469 139"},               // mirror: gt_exact
        {"-a >= 1", "106 w:9240 84 105 w:65488 52"},
        {"2 ** 3 ** 2", "105 w:65470"},                                 // (2**3)**2 = "64"
        {"2 < 10", "105 w:65488"},                                      // numeric: "1"
        {"'abc' == 'ABC'", "105 w:65471"},                              // exact: "0"
        {"'ab' << 'abc'", "105 w:65488"},                               // prefix is smaller
        {"1 and ''", "105 w:65471"},                                    // "0"
        {"0 | 'x'", "105 w:65488"},                                     // "1"
        {"12 bitand 10", "105 w:65471"},                                // "8"
        {"1 shl 4", "105 w:65470"},                                     // "16"
        {"a +\r\n    1", "106 w:9240 105 w:65488 12"},                  // continues after an operator
    };
    for (const ExprCase& c : cases) expect_body("", c);
}

TEST(Expressions, ImplicitConcatenation) {
    const ExprCase cases[] = {
        {"a a", "106 w:9240 105 w:65471 26 106 w:9240 26"},             // blank between
        {"a\t a", "106 w:9240 105 w:65471 26 106 w:9240 26"},
        {"a'x'", "106 w:9240 105 w:65471 26"},                          // directly joined
        {"'ab' 'cd'", "105 w:65467"},                                   // "ab cd"
        {"'ab'\"cd\"", "105 w:65468"},                                  // "abcd"
        {"a (1)", "106 w:9240 105 w:65471 26 105 w:65488 26"},          // not a call
        {"a .col", "106 w:9240 105 w:65471 26 45 w:0 1 26"},
        {"'x' || a", "105 w:65471 106 w:9240 26"},
        {"'x' (a || a)", "106 w:9240 106 w:9240 26 105 w:65470 114"},   // concat_rev after "x "
        {"1 + 2 'x'", "105 w:65469"},                                   // "3 x": + binds tighter
        {"'x' a = 1", "105 w:65470 106 w:9240 26 105 w:65488 38"},      // = binds looser
    };
    for (const ExprCase& c : cases) expect_body("", c);
}

TEST(Expressions, UnaryOperators) {
    const ExprCase cases[] = {
        {"-5", "105 w:65470"},
        {"+5", "105 w:65471"},
        {"-a", "106 w:9240 84"},
        {"- - a", "106 w:9240 84 84"},
        {"-a * 2", "106 w:9240 84 105 w:65471 83"},                     // binds to the primary
        {"not 0", "105 w:65488"},
        {"not ''", "105 w:65488"},
        {"not '00'", "105 w:65471"},
        {"not ' '", "105 w:65471"},
        {"not a", "106 w:9240 87"},
        {"bitcomp 0", "105 w:65462"},                                   // "4294967295"
        {"bitcomp a", "106 w:9240 201"},
    };
    for (const ExprCase& c : cases) expect_body("", c);
}

TEST(Expressions, CallsAndArguments) {
    const ExprCase cases[] = {
        {"substr(a, 2)", "106 w:9240 105 w:65471 132 2"},
        {"length(a)", "106 w:9240 71"},                                 // no count byte
        {"arg()", "14 0"},
        {"arg(1)", "105 w:65488 14 1"},
        {"peek32(a, a, a)", "106 w:9240 106 w:9240 106 w:9240 op:257"},
        {"pos(a, , 1)", "106 w:9240 104 105 w:65488 99 3"},
        {"pos(a,\r\n      a)", "106 w:9240 106 w:9240 99 2"},
        {"two_spaces", "143"},
        {"center_search 'x'", "24 105 w:65471 26 105 w:65468 26"},
        // q is a new procedure: link entry 5 after RC, ".", EDIT_KEYS and P.
        {"q(1)", "105 w:65488 22 1 w:5"},
        {"q()", "22 0 w:5"},
        {"q(a, , 'a')", "103 w:9240 103 w:2 105 w:65468 22 3 w:5"},
        {"q(y)", "103 w:8202 22 1 w:5", 2},                             // a new name is no error here
    };
    for (const ExprCase& c : cases) expect_body("", c);
}

TEST(Expressions, FieldsKeysAndCompileTimeLookups) {
    const ExprCase cases[] = {
        {"a.col", "45 w:9240 1"},
        {"a.Fileinfo", "45 w:9240 63"},
        {".line", "45 w:0 6"},
        {".autosave", "45 w:0 0"},
        {"f1", "105 w:65470"},                                          // 0x20 0x02
        {"defined(c)", "105 w:65488"},
        {"defined(zz)", "105 w:65471"},
        {"defined(a)", "105 w:65471"},
        {"sayerror('unknown command')", "105 w:65469"},                 // "-22", not -274
        {"sayerror('File Not Found')", "105 w:65470"},                  // "-2"
        {"sayerror('defmain not found')", "105 w:65468"},               // "-305"
        {"sayerror('unlink: unknown module ')", "105 w:65468"},         // "-310"
    };
    for (const ExprCase& c : cases) expect_body("const c = 1\r\n", c);
}

TEST(Expressions, KeyNameText) {
    Compiled r = compile_source("defproc p(a)\r\n  x = f1\r\n", BARE_MAIN);
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_TRUE(r.has_text(std::string("\x02\x00\x20\x02", 4)));
}

TEST(Expressions, SayerrorNumberText) {
    Compiled r = compile_source("defproc p(a)\r\n  x = sayerror('unknown command')\r\n", BARE_MAIN);
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_TRUE(r.has_text(std::string("\x03\x00-22", 5)));
}

struct ErrorCase {
    std::string expression;
    int exit;
};

TEST(Expressions, Errors) {
    // The target x stays on the operand stack while its value is compiled,
    // so 38 pending operands of a+(a+(...)) fill the 39 places.
    auto nested = [](int operands) {
        std::string s;
        for (int i = 1; i < operands; ++i) s += "a+(";
        return s + "a" + std::string(static_cast<size_t>(operands - 1), ')');
    };
    const std::string nested_39 = nested(38), nested_40 = nested(39);
    auto many_arguments = [](int n) {
        std::string s = "q(1";
        for (int i = 1; i < n; ++i) s += i % 50 ? ",1" : ",\r\n    1";
        return s + ")";
    };
    const ErrorCase cases[] = {
        {"-'abc'", 250},
        {"bitcomp 'x'", 250},
        {"'abc' + 1", 102},
        {"1 / 0", 102},
        {".bogus", 163},
        {"a.5", 163},
        {"sayerror(a)", 121},
        {"sayerror('nope')", 192},
        {"sayerror('unlink: unknown module')", 192},                   // the blank belongs to it
        {"sayerror('new file'", 46},
        {"sayerror 'x'", 43},
        {"substr(a)", 49},
        {"length()", 49},
        {"upcase(a, a)", 49},
        {"insert_state", 43},
        {"defined x", 43},
        {"defined(x", 46},
        {"(a", 46},
        {"pos(a a; 1)", 46},
        {"q(a,)", 55},
        {"a + )", 55},
        {"a +", 55},
        {"then", 55},
        {"length(zz)", 257},
        {"q(1) q", 151},
        {many_arguments(255), 0},
        {many_arguments(256), 49},                                      // the count is one byte
        {nested_39, 0},
        {nested_40, 35},
        {std::string(99, '(') + "1" + std::string(99, ')'), 35},
        {std::string(98, '(') + "1" + std::string(98, ')'), 0},
        {std::string("'") + std::string(800, 'x') + "' || '" + std::string(800, 'y') + "'", 0},
        {std::string("'") + std::string(800, 'x') + "' || '" + std::string(801, 'y') + "'", 35},
        {std::string("'") + std::string(800, 'x') + "' '" + std::string(799, 'y') + "'", 0},
        {std::string("'") + std::string(800, 'x') + "' '" + std::string(800, 'y') + "'", 35},
    };
    for (const ErrorCase& c : cases) {
        Compiled r = compile_source("defproc p(a)\r\n  x = " + c.expression + "\r\n", BARE_MAIN);
        EXPECT_EQ(r.exit, c.exit) << c.expression.substr(0, 60) << "\n" << r.output;
    }
}

TEST(Expressions, EndOfFileWhereAnOperandBelongs) {
    // No line end after the operator: the next token is the end of the input.
    Compiled r = compile_source("defproc p(a)\r\n  x = a +", BARE_MAIN);
    EXPECT_EQ(r.exit, 55) << r.output;
    EXPECT_NE(r.output.find("Invalid expression"), std::string::npos);
    EXPECT_TRUE(r.module.empty());
}

TEST(Expressions, LongFoldedConcatenationKeepsEveryByte) {
    Compiled r = compile_source("defproc p(a)\r\n  x = '" + std::string(800, 'x') + "' || '" +
                                std::string(800, 'y') + "'\r\n", BARE_MAIN);
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_TRUE(r.has_text(std::string("\x40\x06", 2) + std::string(800, 'x') + std::string(800, 'y')));
}

}  // namespace
}  // namespace qtav::testing
