// The proof: refusals, the first difference, and that the rules hold in
// COMPILE IF branches the run does not compile.
#include "tools/qtav_fmt/proof.h"

#include <gtest/gtest.h>

#include "tests/support/temp_files.h"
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
    c.module_length = c.module.size();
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
    with_comment.module.push_back('C');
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
        EXPECT_EQ(a.module, b.module);
    }
}

}  // namespace
}  // namespace qtav::fmt
