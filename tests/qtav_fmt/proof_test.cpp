// The proof: refusals, the first difference, that the rules hold in
// COMPILE IF branches the run does not compile, and that a long line the
// rules move onto the end of the source window is moved off it again.
#include "tools/qtav_fmt/proof.h"

#include <gtest/gtest.h>

#include "tests/support/temp_files.h"
#include "tests/support/window_reading.h"
#include "translator/run/module_layout.h"

namespace qtav::fmt {
namespace {

CompileOptions options_for(const std::string& name, const std::string& dir = "") {
    CompileOptions o;
    o.file_name = name;
    o.working_directory = dir;
    return o;
}

TEST(Proof, ASourceThatDoesNotCompileIsRefusedWithTheTranslatorsMessage) {
    Outcome out = format_and_prove("x = 1\n", {}, options_for("bad.q"));
    EXPECT_EQ(out.verdict, Verdict::NotCompiled);
    EXPECT_NE(out.message.find("Expecting DEFinition primitive"), std::string::npos) << out.message;
    EXPECT_NE(out.message.find("bad.q:1:"), std::string::npos) << out.message;
    EXPECT_NE(out.message.find("(message 58)"), std::string::npos) << out.message;
}

TEST(Proof, FormatsOrLeavesAlone) {
    Outcome out = format_and_prove("defc x\nsayerror 'a'\n", {}, options_for("a.q"));
    EXPECT_EQ(out.verdict, Verdict::Formatted) << out.message;
    EXPECT_EQ(out.formatted, "defc x\n   sayerror 'a'\n");
    EXPECT_EQ(format_and_prove(out.formatted, {}, options_for("a.q")).verdict, Verdict::Unchanged);
}

// The comparison sees a change of meaning that only a blank makes.
TEST(Proof, AModuleChangedByOneBlankIsSeen) {
    CompiledText joined = compile_text("defc x\n   a = 1\n   b = a'x'\n", options_for("a.q"));
    CompiledText spaced = compile_text("defc x\n   a = 1\n   b = a 'x'\n", options_for("a.q"));
    ASSERT_EQ(joined.status, 0);
    ASSERT_EQ(spaced.status, 0);
    EXPECT_NE(first_difference(joined, spaced), "");
}

CompiledText module_of(std::vector<uint8_t> bytes) {
    CompiledText c;
    c.status = 0;
    c.module = std::move(bytes);
    return c;
}

// A module of 400 bytes: the string area from 380, the link table from 390.
TEST(Proof, NamesTheFirstDifferenceAndItsPart) {
    std::vector<uint8_t> m(400, 0);
    m[HDR_STRING_AREA_OFFSET] = 380 & 0xFF;
    m[HDR_STRING_AREA_OFFSET + 1] = 380 >> 8;
    m[HDR_LINK_TABLE_OFFSET] = 390 & 0xFF;
    m[HDR_LINK_TABLE_OFFSET + 1] = 390 >> 8;
    const CompiledText original = module_of(m);
    EXPECT_EQ(first_difference(original, original), "");
    const struct {
        size_t at;
        const char* part;
    } cases[] = {{20, "the header"}, {377, "the code"}, {385, "the string area"}, {395, "the link table"}};
    for (const auto& c : cases) {
        std::vector<uint8_t> changed = m;
        changed[c.at] = 1;
        EXPECT_EQ(first_difference(original, module_of(changed)),
                  "the modules differ first at byte " + std::to_string(c.at) + ", in " + c.part +
                      " (400 and 400 bytes with the attributes)");
    }
    CompiledText with_comment = module_of(m);
    with_comment.attributes.push_back('C');
    EXPECT_EQ(first_difference(original, with_comment),
              "the modules differ first at byte 400, in the extended attributes (400 and 401 bytes with the attributes)");
}

// The rules run in every branch; under each choice of /D the formatted
// example compiles as the original does.
TEST(Proof, EveryBranchOfTheExampleKeepsItsModule) {
    const std::string dir = std::string(QTAV_SOURCE_DIR) + "/examples";
    const std::string original = testing::file_text(dir + "/tracing.q");
    const std::string formatted = format_layout(original, {});
    for (std::string defines : {"", "DEBUG=0", "DEBUG=1", "DEBUG=2"}) {
        SCOPED_TRACE(defines);
        CompileOptions o = options_for("tracing.q", dir);
        if (!defines.empty()) o.defines.push_back(defines);
        CompiledText a = compile_text(original, o), b = compile_text(formatted, o);
        ASSERT_EQ(a.status, 0) << a.message;
        ASSERT_EQ(b.status, 0) << b.message;
        EXPECT_EQ(first_difference(a, b), "");
    }
}

// Taking off the deeper indentation moves a 300-byte line from 11,941 to
// 9,952, across the first window's last byte 10,238 with 287 bytes before
// it (at most 256 may be): 31 blanks at the end of the line before bring
// it on to 9,983, and formatting the result takes them off and adds them again.
TEST(Proof, ALongLineMovedAcrossTheWindowEndIsBroughtOn) {
    const std::string short_text = "sayerror '" + std::string(30, 'a') + "'";
    const std::string long_line = "   sayerror '" + std::string(286, 'b') + "'\n";
    std::string original = "defc x\n", expected = "defc x\n";
    for (int k = 0; k < 221; ++k) {
        original += std::string(12, ' ') + short_text + "\n";
        expected += "   " + short_text + (k == 220 ? std::string(31, ' ') : "") + "\n";
    }
    original += long_line;
    expected += long_line;
    ASSERT_EQ(original.find(long_line), 11941u);
    ASSERT_EQ(expected.find(long_line), 9983u);
    ASSERT_FALSE(testing::translator_reads(expected.substr(0, 9951) + expected.substr(9982)));

    Outcome out = format_and_prove(original, {}, options_for("long.q"));
    EXPECT_EQ(out.verdict, Verdict::Formatted) << out.message;
    EXPECT_EQ(out.formatted, expected);
    EXPECT_EQ(format_and_prove(out.formatted, {}, options_for("long.q")).verdict, Verdict::Unchanged);
}

// A traced statement longer than a window, which the rules had left
// across a window end: the case is now formatted and proven.
TEST(Proof, TheRoundTripCaseWithALineLongerThanAWindowIsFormatted) {
    const std::string dir = std::string(QTAV_SOURCE_DIR) + "/tests/qxdump/round_trip_cases";
    const std::string name = "found_by_fuzzing_traced_statement_longer_than_a_window.q";
    Outcome out = format_and_prove(testing::file_text(dir + "/" + name), {}, options_for(name, dir));
    ASSERT_EQ(out.verdict, Verdict::Formatted) << out.message;
    EXPECT_TRUE(testing::translator_reads(out.formatted));
    EXPECT_EQ(format_and_prove(out.formatted, {}, options_for(name, dir)).verdict, Verdict::Unchanged);
}

}  // namespace
}  // namespace qtav::fmt
