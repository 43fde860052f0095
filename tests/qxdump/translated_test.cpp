// The reader on modules the translator writes from sources.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <sstream>

#include "tests/qxdump/reader_support.h"

namespace qtav {
namespace {

using testing::TempDir;

// Checks the module reader against modules that the translator program writes. A test hands source
// text to translate(), which writes NAME.q, runs the translator and reads NAME.qx back as a
// Module. Both files stay in dir, so a later step can give the same .qx to the qxdump program or
// load its bytes. The tests look at bodies, unreferenced ranges and printed listings, and at last
// feed damaged copies to the reader.
struct Translated : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        // Skipping here keeps the test body from running, so a build without the translator
        // reports skips and not failures.
        if (!std::filesystem::exists(QTAV_BINARY)) GTEST_SKIP() << "the translator " << QTAV_BINARY << " is not built";
    }
    // Translates `source` (a file name or a text) into dir/NAME.qx.
    std::optional<qxdump::Module> translate(const std::string& name, const std::string& text) {
        std::string source = dir.file(name + ".q");
        testing::write_file(source, text);
        testing::ProgramResult r = testing::run_program({QTAV_BINARY, "--", source, dir.file(name + ".qx")});
        EXPECT_EQ(r.status, 0) << r.out;
        if (r.status != 0) return std::nullopt;
        try {
            return qxdump::read_module(testing::file_bytes(dir.file(name + ".qx")));
        } catch (const qxdump::ReadError& e) {
            // A module the reader refuses fails the running test; the empty result lets the caller
            // go on with the next source or stop.
            ADD_FAILURE() << name << ".qx: " << e.message;
            return std::nullopt;
        }
    }
    static std::string file_text(const std::string& path) {
        std::vector<uint8_t> b = testing::file_bytes(path);
        return {b.begin(), b.end()};
    }
};

TEST_F(Translated, EveryBodyOfTheSourcesRoundTrips) {
    const std::pair<const char*, std::string> sources[] = {
        {"hello", file_text(std::string(QTAV_SOURCE_DIR) + "/examples/hello.q")},
        {"definitions", file_text(std::string(QTAV_SOURCE_DIR) + "/tests/qxdump/sources/definitions.q")},
        {"empty", "\r\n\r\n"},
        {"parse", "defmain\r\n  e = 'x'\r\n  parse arg 1 a +3 b 10 c 'x' d (e) f -2 g\r\n  parse value 'a b' with . h\r\n"},
        {"builtins",
         "defmain\r\n  getline l, 1, m\r\n  insert_attribute 1,,3\r\n  deleteline\r\n"
         "  x = substr('abc', 2) || arg() || peek32(1,2,3) || center_search\r\n  two_spaces = 1\r\n"},
    };
    for (const auto& [name, text] : sources) {
        SCOPED_TRACE(name);
        std::optional<qxdump::Module> m = translate(name, text);
        if (!m) continue;
        testing::expect_bodies_round_trip(*m);
        EXPECT_FALSE(m->keysets.empty()) << "EDIT_KEYS is always there";
        std::ostringstream out;
        // The listing is thrown away: the call only shows that printing gets through without an
        // exception.
        qxdump::print_module(*m, {}, out);
    }
}

// A keyset defined again leaves its first header unreferenced; the body
// before it still ends at its last return.
TEST_F(Translated, KeysetDefinedAgainLeavesItsOldHeaderUnreferenced) {
    std::optional<qxdump::Module> m = translate("k", "defmain\r\n  sayerror 'a'\r\ndefkeys k\r\ndefkeys k\r\n");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->unreferenced.size(), 1u);
    auto [from, to] = m->unreferenced[0];
    EXPECT_EQ(to - from, 6u);
    // The old header of k is the 6 bytes right behind the main body, so the body's end must not
    // reach over them.
    EXPECT_EQ(from, m->bodies.at(m->main_entry).end);
    testing::expect_bodies_round_trip(*m);
}

TEST_F(Translated, ProgramListsTheModuleWithItsAttributes) {
    ASSERT_TRUE(translate("m", "ea_comment 'about m'\r\ndefc hi = sayerror 'Hi'\r\n"));
    testing::ProgramResult r = testing::run_program({QXDUMP_BINARY, dir.file("m.qx")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* line : {"\"HI\"", "say_error\n", "return\n", "  1  universal  \"RC\"  value 1  mark 99\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    if (testing::user_attributes_supported(dir.path.string())) {
        EXPECT_NE(r.out.find("  .TYPE  type 0xfffd  \"QX File\"\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("  .COMMENTS  type 0xfffd  \"about m\"\n"), std::string::npos) << r.out;
    }
}

TEST_F(Translated, MutatedTranslatedModulesNeverCrashTheReader) {
    std::string text = file_text(std::string(QTAV_SOURCE_DIR) + "/tests/qxdump/sources/definitions.q");
    ASSERT_TRUE(translate("d", text));
    std::vector<uint8_t> original = testing::file_bytes(dir.file("d.qx"));
    // The fixed seed gives the same damaged copies on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        std::vector<uint8_t> bytes = original;
        // Rounds 0, 10, 20 and so on cut the file to a random shorter length, possibly 0; the
        // other 1,800 flip one bit of one byte.
        if (i % 10 == 0) bytes.resize(random() % bytes.size());
        else bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
        // A ReadError from reading or printing is an accepted outcome; another exception fails the
        // test.
        try {
            qxdump::Module m = qxdump::read_module(bytes);
            std::ostringstream out;
            qxdump::print_module(m, {}, out);
        } catch (const qxdump::ReadError&) {
        }
    }
}

}  // namespace
}  // namespace qtav
