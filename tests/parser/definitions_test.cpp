// Definitions: the module records of every kind, with bytes worked out by
// hand. Pool offsets: "" 65491, "1" 65488, EDIT_KEYS 65477; each new text of
// length n then lies n + 2 bytes below the previous one.
#include <gtest/gtest.h>

#include "tests/support/compile_fixture.h"

namespace qtav::testing {
namespace {

struct ErrorCase {
    const char* source;
    int exit;
    const char* message;
};

void expect_errors(const std::vector<ErrorCase>& cases) {
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.source);
        const Compiled r = compile_source(c.source);
        EXPECT_EQ(r.exit, c.exit);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_TRUE(r.module.empty());
    }
}

// defc hello = sayerror 'Hi': an 8-byte CommandEntry (chain link 0, pooled
// HELLO, distance 2 to the body), the body header 0 1 0, push_string "Hi",
// sayerror (121), return. HELLO sums to 372, bucket 372 mod 79 = 56.
TEST(Definitions, HelloRoad) {
    const Compiled r = compile_source("defc hello = sayerror 'Hi'\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(EDIT_KEYS_HEADER),
              bytes("w:1 d:-1 | d:0 w:65470 w:2 | 0 1 w:0 105 w:65466 121 36"));
    for (int b = 0; b < 79; ++b)
        EXPECT_EQ(r.dword(COMMAND_BUCKETS + 4 * b), b == 56 ? FIRST_BODY : 0u) << b;
    EXPECT_EQ(r.dword(MAIN_ENTRY), 0u);
    EXPECT_EQ(r.dword(DEFAULT_KEYSET), EDIT_KEYS_HEADER);
}

// Two names: distance fields at 6 (10) and 14 (2) both reach the body at 16.
// A and HH share bucket 65; linked last name first, A heads the chain and
// points at HH.
TEST(Definitions, CommandWithTwoNamesInOneBucket) {
    const Compiled r = compile_source("defc a, hh\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(FIRST_BODY), bytes("d:390 w:65474 w:10 | d:0 w:65470 w:2 | 0 1 w:0 36"));
    EXPECT_EQ(r.dword(COMMAND_BUCKETS + 4 * 65), FIRST_BODY);
}

// In a DEFC name list "?" starts a name and "*" continues one; reserved
// names serve as command names.
TEST(Definitions, CommandNamesOfSpecialForms) {
    Compiled r = compile_source("defc ?, a*b\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(FIRST_BODY), bytes("d:0 w:65474 w:10 | d:0 w:65469 w:2 | 0 1 w:0 36"));
    EXPECT_EQ(r.dword(COMMAND_BUCKETS + 4 * 63), FIRST_BODY);       // ? = 63
    EXPECT_EQ(r.dword(COMMAND_BUCKETS + 4 * 15), FIRST_BODY + 8);   // 173 mod 79

    r = compile_source("defc top = stop\r\n");  // TOP sums to 243, bucket 6
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(FIRST_BODY), bytes("d:0 w:65472 w:2 | 0 1 w:0 130 36"));
    EXPECT_EQ(r.dword(COMMAND_BUCKETS + 4 * 6), FIRST_BODY);
}

// A name longer than the 28 characters the symbol table keeps is pooled as
// written (33 characters: 65477 - 35): the editor hashes (2372 mod 79 = 2) and compares the whole name.
// A name over 28 characters is pooled as the symbol table keeps it, cut to
// 28 (pooled at 65477 - 30); its bucket is still the hash of the whole name:
// 2015 + 357 = 2372, 2372 mod 79 = 2.
TEST(Definitions, LongCommandNamePooledCut) {
    const Compiled r = compile_source("defc abcdefghijklmnopqrstuvwxyz0123456\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(FIRST_BODY), bytes("d:0 w:65447 w:2 0 1 w:0 36"));
    EXPECT_EQ(r.dword(COMMAND_BUCKETS + 4 * 2), FIRST_BODY);
    const std::string module(r.module.begin(), r.module.end());
    EXPECT_NE(module.find(std::string("\x1c\0", 2) + "ABCDEFGHIJKLMNOPQRSTUVWXYZ01"), std::string::npos);
    EXPECT_EQ(module.find("ABCDEFGHIJKLMNOPQRSTUVWXYZ012"), std::string::npos);
}

TEST(Definitions, CommandErrors) {
    expect_errors({
        {"defc a, hh\r\ndefc hh\r\n", 151, "Identifier already defined as same or different type"},
        {"defc 'x'\r\n", 160, "Expecting an identifier"},
        {"defc a,\r\n", 160, "Expecting an identifier"},
    });
}

// Three DEFINITs: only the first stub has the stub header; the first two
// closing returns became chain_jump (65) to the next stub; each stub calls
// its own INIT link entry.
TEST(Definitions, ThreeInitEntriesChainInSourceOrder) {
    const Compiled r = compile_source("definit\r\ndefinit\r\ndefinit\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(EDIT_KEYS_HEADER),
              bytes("w:1 d:-1 | 0 0 w:0 22 0 w:4 65 d:400 | 0 0 w:0 36"
                    " | 22 0 w:5 65 d:414 | 0 0 w:0 36 | 22 0 w:6 36 d:0 | 0 0 w:0 36"));
    EXPECT_EQ(r.dword(INIT_CHAIN), FIRST_BODY);
    const uint32_t bodies[] = {395, 409, 423};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.link_value(4 + i), bodies[i]);
        EXPECT_EQ(r.link_kind(4 + i), 13);
    }
}

// Each event kind has its own header field and link kind; DEFLOAD's stub
// header is 0 1 1, its stub passes one argument and its body returns a value.
TEST(Definitions, EventKindsFillTheirOwnFields) {
    const Compiled r = compile_source("definit\r\ndefexit\r\ndefload\r\ndefselect\r\ndefmodify\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.dword(INIT_CHAIN), 382u);
    EXPECT_EQ(r.dword(EXIT_CHAIN), 400u);
    EXPECT_EQ(r.dword(LOAD_CHAIN), 418u);
    EXPECT_EQ(r.dword(SELECT_CHAIN), 439u);
    EXPECT_EQ(r.dword(MODIFY_CHAIN), 457u);
    EXPECT_EQ(r.code_from(418), bytes("0 1 w:1 22 1 w:6 36 d:0 | 0 0 w:0 105 w:65491 113"
                                      " | 0 0 w:0 22 0 w:7 36 d:0 | 0 0 w:0 36"
                                      " | 0 0 w:0 22 0 w:8 36 d:0 | 0 0 w:0 36"));
    const uint32_t bodies[] = {395, 413, 431, 452, 470};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.link_value(4 + i), bodies[i]) << i;
        EXPECT_EQ(r.link_kind(4 + i), 13 + i) << i;
    }
}

// (a, VAR b, c): count 3, mask 5, variables 9240, 9243, 9244; the commas
// may be left out and the list may run over several lines.
TEST(Definitions, ProcedureParameters) {
    for (const char* source : {"defproc p(a, var b, c)\r\n  return b\r\n",
                               "defproc p(a var b c)\r\n  return b\r\n",
                               "defproc p(\r\n  a,\r\n  var b,\r\n  c\r\n  ) = return b\r\n"}) {
        SCOPED_TRACE(source);
        const Compiled r = compile_source(source);
        ASSERT_EQ(r.exit, 0) << r.output;
        EXPECT_EQ(r.code_from(FIRST_BODY), bytes("0 3 w:5 106 w:9243 113 105 w:65491 113"));
        EXPECT_EQ(r.link_value(4), FIRST_BODY);
        EXPECT_EQ(r.link_kind(4), 9);
    }
    const Compiled r = compile_source("defproc p(a, b, c)\r\n  return a || c\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.at(FIRST_BODY, 4), bytes("0 3 w:7"));
}

// A call before the DEFPROC made a ProcRef entry; the DEFPROC completes
// that same entry.
TEST(Definitions, ProcedureCompletesForwardReference) {
    const Compiled r = compile_source("defmain\r\n  p(1)\r\ndefproc p\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(FIRST_BODY),
              bytes("0 1 w:0 105 w:65488 22 1 w:4 128 36 | 0 0 w:0 105 w:65491 113"));
    EXPECT_EQ(r.dword(MAIN_ENTRY), FIRST_BODY);
    EXPECT_EQ(r.link_value(4), 395u);
    EXPECT_EQ(r.link_kind(4), 9);
}

TEST(Definitions, ProcedureErrors) {
    expect_errors({
        {"defproc p\r\ndefproc p\r\n", 151, "Identifier already defined"},
        {"const p = 1\r\ndefproc p\r\n", 151, "Identifier already defined"},
        {"defproc p(a,b,c,d,e,f,g,h,i)\r\n", 248, "Too many arguments"},
        {"defproc 5\r\n", 154, "Expecting procedure name"},
        {"defproc p(a b\r\n", 46, "Expecting ')'"},
    });
}

// 'a'-'z' gives the key words FF61 and 007A, then F1 its key code 0220; the
// second DEF's first entry completes the link of F1's entry.
TEST(Definitions, KeyRangeThenKeyName) {
    const Compiled r = compile_source("def 'a'-'z', f1 = stop\r\ndef 'x' = stop\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(EDIT_KEYS_HEADER),
              bytes("w:1 d:382 | w:0xFF61 w:0x7A d:390 w:0x0220 d:402 | 0 0 w:0 130 36"
                    " | w:0x78 d:-1 | 0 0 w:0 130 36"));
}

// A key list may go on after a comma on the next line; a range may end in a
// blank, while a blank alone is no key.
TEST(Definitions, KeyListForms) {
    Compiled r = compile_source("def f1,\r\n  f2 = stop\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(FIRST_BODY), bytes("w:0x0220 d:388 w:0x0221 d:-1 0 0 w:0 130 36"));

    r = compile_source("def '!'-' ' = stop\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(EDIT_KEYS_HEADER), bytes("w:1 d:382 | w:0xFF21 w:0x20 d:-1 0 0 w:0 130 36"));

    expect_errors({
        {"def ' ' = stop\r\n", 127, "Invalid key name"},
        {"def 'a'-'' = stop\r\n", 127, "Invalid key name"},
        {"def f1, 12 = stop\r\n", 127, "Invalid key name"},
    });
}

// Flags word: bit 0 overlay (the default), bit 1 clear.
TEST(Definitions, KeysetOptions) {
    const struct {
        const char* options;
        int flags;
    } rows[] = {{"", 1}, {" new clear", 2}, {" base overlay", 1}, {" clear", 3}, {" base", 0}, {" whatever", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.options);
        const Compiled r = compile_source(std::string("defkeys k") + row.options + "\r\n");
        ASSERT_EQ(r.exit, 0) << r.output;
        EXPECT_EQ(r.code_from(FIRST_BODY), bytes("w:" + std::to_string(row.flags) + " d:-1"));
        EXPECT_EQ(r.link_value(4), FIRST_BODY);
        EXPECT_EQ(r.link_kind(4), 4);
    }
}

// Keys join the keyset begun last; a new EDIT_KEYS moves default_keyset and
// its link entry to the new keyset.
TEST(Definitions, KeysJoinTheNewestKeyset) {
    Compiled r = compile_source("defkeys k\r\ndef f1 = stop\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(EDIT_KEYS_HEADER),
              bytes("w:1 d:-1 | w:1 d:388 | w:0x0220 d:-1 0 0 w:0 130 36"));

    r = compile_source("defkeys edit_keys clear\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.dword(DEFAULT_KEYSET), FIRST_BODY);
    EXPECT_EQ(r.link_value(3), FIRST_BODY);
    EXPECT_EQ(r.code_from(FIRST_BODY), bytes("w:3 d:-1"));
}

// KEYS before the DEFKEYS: a KeysetRef entry that the DEFKEYS completes.
TEST(Definitions, KeysetCompletesForwardReference) {
    const Compiled r = compile_source("defmain\r\n  keys k\r\ndefkeys k\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(FIRST_BODY), bytes("0 1 w:0 67 w:4 36 | w:1 d:-1"));
    EXPECT_EQ(r.link_value(4), 390u);
    EXPECT_EQ(r.link_kind(4), 4);
}

TEST(Definitions, Constants) {
    // Same value again is accepted; DEFINE gives the name a new value.
    Compiled r = compile_source("const a = 1\r\nconst a = 1\r\ndefine a = 2\r\ndefmain\r\n  x = a\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(FIRST_BODY), bytes("1 1 w:0 105 w:65474 16 w:8201 36"));

    // A CONST block goes on after commas and on lines that start with a name.
    r = compile_source("const a = 'p', b = 'q'\r\n  c = 'r'\r\ndefmain\r\n  x = c\r\n  y = a\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(FIRST_BODY), bytes("2 1 w:0 105 w:65474 16 w:8201 105 w:65471 16 w:8202 36"));

    // CDEFINE: no value is the empty text; a letter L after a number is dropped.
    r = compile_source("#define e\r\ncdefine n 5L\r\ndefmain\r\n  x = e\r\n  y = n\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(FIRST_BODY), bytes("2 1 w:0 105 w:65491 16 w:8201 105 w:65474 16 w:8202 36"));

    r = compile_source("const\r\ndefmain\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.dword(MAIN_ENTRY), FIRST_BODY);

    expect_errors({
        {"const a = 1\r\nconst a = 2\r\n", 259, "Constant already defined with different value"},
        {"defproc a\r\nconst a = 2\r\n", 151, "Identifier already defined"},
        {"const a = 1\r\n  x\r\n", 130, "Expecting '='"},
        {"const a = 1, 'b'\r\n", 160, "Expecting an identifier"},
        {"const a = arg(1)\r\n", 61, "Expecting constant expression"},
        {"ea_comment arg(1)\r\n", 61, "Expecting constant expression"},
    });
}

// /D texts compile as CDEFINE before the prelude; the end of the text is
// the end of the input.
TEST(Definitions, OptionDefinitions) {
    Compiled r = compile_source("defmain\r\n  x = debug\r\n  y = flag\r\n  z = n\r\n",
                                {"/DDEBUG=1", "/DFLAG", "/DN=7L", "/D", "a.q"});
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(FIRST_BODY),
              bytes("3 1 w:0 105 w:65488 16 w:8201 105 w:65491 16 w:8202 105 w:65474 16 w:8203 36"));

    r = compile_source("defmain\r\n", {"/DX=1+", "a.q"});
    EXPECT_EQ(r.exit, 55);
    EXPECT_NE(r.output.find("Invalid expression"), std::string::npos) << r.output;
    EXPECT_TRUE(r.module.empty());
}

// set_options: low byte EOF, high byte INSERT_STATE, starting at 0x0102.
TEST(Definitions, Settings) {
    const struct {
        const char* source;
        uint16_t options;
    } rows[] = {{"set eof = 4\r\n", 0x0104},
                {"set insert_state 0\r\n", 0x0002},
                {"set eof 6\r\nset insertstate = 0\r\n", 0x0006},
                {"set eof 0\r\nset eof 5\r\n", 0x0105}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.source);
        const Compiled r = compile_source(row.source);
        ASSERT_EQ(r.exit, 0) << r.output;
        EXPECT_EQ(r.word(SET_OPTIONS), row.options);
    }
    expect_errors({
        {"set eof 3\r\n", 169, "Invalid set name"},
        {"set eof 7\r\n", 169, "Invalid set name"},
        {"set eof 8\r\n", 169, "Invalid set name"},
        {"set insert_state 2\r\n", 169, "Invalid set name"},
        {"set eof 'x'\r\n", 169, "Invalid set name"},
        {"set tabs 1\r\n", 169, "Invalid set name"},
        {"set eof 1.5\r\n", 102, "Number out of range or Expecting number"},
    });
}

TEST(Definitions, DefinitionLoopErrors) {
    expect_errors({
        {"x = 1\r\n", 58, "Expecting DEFinition primitive"},
        {"defmain\r\n  top 5\r\n", 58, "Expecting DEFinition primitive"},
        {"iterate\r\n", 114, "ITERATE may only be executed inside a loop"},
        {"leave\r\n", 135, "LEAVE may only be executed inside a loop"},
        {"defmain\r\ndefmain\r\n", 27, "DEFMAIN already defined"},
    });
    const Compiled r = compile_files({{"a.q", "include 'b.q'\r\ndefmain\r\n"}, {"b.q", "defmain\r\n"}});
    EXPECT_EQ(r.exit, 27);
    EXPECT_TRUE(r.module.empty());
}

// An empty main file: only the prelude's keyset, RC and "." as universals.
TEST(Definitions, EmptySource) {
    const Compiled r = compile_source("\r\n\r\n");
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(EDIT_KEYS_HEADER), bytes("w:1 d:-1"));
    EXPECT_EQ(r.dword(DEFAULT_KEYSET), EDIT_KEYS_HEADER);
    EXPECT_EQ(r.dword(MAIN_ENTRY), 0u);
    EXPECT_EQ(r.word(UNIVERSAL_COUNT), 2);
}

// Files included between definitions and inside a body compile in place; a
// TRYINCLUDE of a missing file leaves no trace.
TEST(Definitions, Includes) {
    const Compiled r = compile_files({{"a.q", "include 'b.q'\r\ntryinclude 'none.q'\r\ndefmain\r\n"
                                              "  include 'c.q'\r\n  top\r\n"},
                                      {"b.q", "defc b\r\n"},
                                      {"c.q", "  stop\r\n"}});
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(FIRST_BODY), bytes("d:0 w:65474 w:2 0 1 w:0 36 | 0 1 w:0 130 245 36"));
    EXPECT_EQ(r.dword(MAIN_ENTRY), 395u);
}

// The BodyHeader keeps the low 8 bits of the local count: 257 locals give 1.
TEST(Definitions, LocalCountKeepsLowEightBits) {
    std::string source = "defmain\r\n";
    for (int i = 1; i <= 257; ++i) source += "  v" + std::to_string(i) + " = 1\r\n";
    const Compiled r = compile_source(source);
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.at(FIRST_BODY, 4), bytes("1 1 w:0"));
    EXPECT_EQ(r.at(FIRST_BODY + 4 + 256 * 6, 6), bytes("105 w:65488 16 w:8457"));
}

}  // namespace
}  // namespace qtav::testing

namespace qtav::testing {
namespace {

std::string repeated_statements(const std::string& statement, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += statement + (i % 50 == 49 ? "\r\n" : ";");
    return text + "\r\n";
}

// One body may hold 65279 bytes: header 4 + 10879 assignments of 6 bytes +
// return; one byte more (TOP) is message 266.
TEST(Definitions, BodyOfTheLargestSize) {
    const std::string body = "defmain\r\n" + repeated_statements("x=1", 10879);
    Compiled r = compile_source(body);
    ASSERT_EQ(r.exit, 0) << r.output.substr(0, 400);
    EXPECT_EQ(r.dword(4) - FIRST_BODY, 65279u);  // the code area ends at the string area

    r = compile_source(body + "  top\r\n");
    EXPECT_EQ(r.exit, 266);
    EXPECT_NE(r.output.find("Code scope too large"), std::string::npos);
    EXPECT_TRUE(r.module.empty());
}

// 1039 locals fit (the header keeps 1039 mod 256 = 15); the 1040th is 244.
TEST(Definitions, LocalVariableLimit) {
    std::string source = "defmain\r\n";
    for (int i = 1; i <= 1039; ++i) source += "  v" + std::to_string(i) + " = 1\r\n";
    Compiled r = compile_source(source);
    ASSERT_EQ(r.exit, 0) << r.output.substr(0, 400);
    EXPECT_EQ(r.at(FIRST_BODY, 4), bytes("15 1 w:0"));

    r = compile_source(source + "  v1040 = 1\r\n");
    EXPECT_EQ(r.exit, 244);
    EXPECT_NE(r.output.find("More than 1039 local variables"), std::string::npos);
}

}  // namespace
}  // namespace qtav::testing
