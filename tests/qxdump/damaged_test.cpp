// Damaged modules: each inconsistency is one clear error, and no mutation
// of a module makes the reader crash or hang.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

#include "tests/qxdump/reader_support.h"
#include "tests/support/byte_notation.h"

namespace qtav {
namespace {

using testing::get32;
using testing::put32;
using testing::TempDir;
using testing::TestRun;
using Bytes = std::vector<uint8_t>;

// Each test gets its own fixture object, so the hand-built module is assembled anew and its
// recorded offsets match its bytes.
struct Damaged : ::testing::Test {
    TempDir dir;
    TestRun t;
    testing::HandModule hand;
    void SetUp() override { hand = testing::build_hand_module(t, dir.file("hand.qx")); }
    // A link entry takes 8 bytes: the cases below write its code offset at +0, its name at +4 and
    // its kind at +6.
    uint32_t link_entry(int index) const { return get32(hand.bytes, HDR_LINK_TABLE_OFFSET) + 8u * index; }
};

// The damage function changes a copy of the module in place and takes its offsets from the
// fixture. The message need be no more than a part of the error text.
struct DamageCase {
    const char* what;
    std::function<void(Bytes&, const Damaged&)> damage;
    const char* message;
};

TEST_F(Damaged, EachInconsistencyIsAReadError) {
    // Most cases change a single field, so the expected message follows from the layout. Flipping
    // the lowest bit of magic 60302 gives 60303, and clearing the low byte of options offset 372
    // (0x174) leaves 0x100, which is 256.
    const DamageCase cases[] = {
        {"short file", [](Bytes& b, const Damaged&) { b.resize(100); }, "too short for a module header"},
        {"magic", [](Bytes& b, const Damaged&) { b[HDR_MODULE_MAGIC] ^= 1; }, "bad magic number 60303"},
        {"options offset", [](Bytes& b, const Damaged&) { b[HDR_OPTIONS_OFFSET] = 0; }, "options_offset is 256"},
        {"truncated", [](Bytes& b, const Damaged&) { b.pop_back(); }, "file ends inside the link table"},
        {"trailing byte", [](Bytes& b, const Damaged&) { b.push_back(0); }, "1 bytes follow the link table"},
        {"string area offset",
         [](Bytes& b, const Damaged&) { put32(b, HDR_STRING_AREA_OFFSET, static_cast<uint32_t>(b.size() + 10)); },
         "string_area_offset"},
        {"string base", [](Bytes& b, const Damaged&) { b[HDR_STRING_BASE] ^= 4; }, "does not fit a string area"},
        {"text length",
         [](Bytes& b, const Damaged&) { put32(b, get32(b, HDR_STRING_AREA_OFFSET), 0xFFFF); },
         "runs past the string area"},
        {"main entry outside",
         [](Bytes& b, const Damaged&) { put32(b, HDR_MAIN_ENTRY, get32(b, HDR_STRING_AREA_OFFSET)); },
         "lies outside the code area"},
        {"command chain loop",
         [](Bytes& b, const Damaged& d) { put32(b, d.hand.command_entries, d.hand.command_entries); },
         "reaches the entry at"},
        {"stub chain loop",
         [](Bytes& b, const Damaged& d) {
             // The last stub has no body header, so its call_link takes bytes 0 to 3 and its
             // return stands at +4. Turning that into a chain_jump to the first stub closes the
             // loop, and the four bytes reserved after the return hold the target.
             uint32_t close = d.hand.init_stubs[2] + 4;
             b[close] = OP_CHAIN_JUMP;
             put32(b, close + 1, d.hand.init_stubs[0]);
         },
         "init chain reaches the stub"},
        {"stub without call",
         [](Bytes& b, const Damaged& d) { b[d.hand.init_stubs[1]] = OP_RETURN; }, "does not begin with call_link"},
        {"stub end", [](Bytes& b, const Damaged& d) { b[d.hand.init_stubs[2] + 5] = 1; },
         "ends in neither return nor chain_jump"},
        {"stub calls a variable",
         [](Bytes& b, const Damaged& d) { b[d.hand.init_stubs[1] + 2] = 1; }, "which is no entry of its kind"},
        {"key list loop",
         [](Bytes& b, const Damaged& d) { put32(b, d.hand.keyset + 6 + 8 + 2, d.hand.keyset + 6); },
         "reaches"},
        {"key entry outside",
         [](Bytes& b, const Damaged& d) { put32(b, d.hand.keyset + 2, 12); }, "key entry at 0x00000c"},
        {"link name", [](Bytes& b, const Damaged& d) { b[d.link_entry(1) + 4] = 1; b[d.link_entry(1) + 5] = 0; },
         "link entry 1 names no text"},
        {"link kind", [](Bytes& b, const Damaged& d) { b[d.link_entry(1) + 6] = 77; }, "unknown kind 77"},
        {"procedure outside",
         [](Bytes& b, const Damaged& d) { put32(b, d.link_entry(4), 5); }, "code of link entry 4 at 0x000005 lies outside the code area"},
        {"body too short",
         [](Bytes& b, const Damaged& d) { put32(b, HDR_MAIN_ENTRY, d.hand.command_body - 2); },
         "is shorter than its header"},
    };
    for (const DamageCase& c : cases) {
        // A fresh copy for each case keeps one damage from hiding or causing the error of the
        // next.
        Bytes bytes = hand.bytes;
        c.damage(bytes, *this);
        try {
            qxdump::read_module(bytes);
            ADD_FAILURE() << c.what << ": read without error";
        } catch (const qxdump::ReadError& e) {
            EXPECT_NE(e.message.find(c.message), std::string::npos) << c.what << ": " << e.message;
            // The program prints the message as one line of its own, so the text may not contain a
            // line break.
            EXPECT_EQ(e.message.find('\n'), std::string::npos) << c.what;
        }
    }
}

// Truncations, bit flips and offsets written over fields: the reader
// either reads the file or reports it; the sanitizers watch every access.
TEST_F(Damaged, MutatedModulesNeverCrashTheReader) {
    // The fixed seed gives the same mutations on every run, so a failure can be repeated.
    std::mt19937 random(20261220);
    const Bytes& original = hand.bytes;
    auto size = static_cast<uint32_t>(original.size());
    // A file that is accepted is also listed and its bodies encoded, so offsets the reader let
    // through get used. ReadError is an accepted outcome; another exception would leave the lambda
    // and fail the test.
    auto read = [](const Bytes& bytes) {
        try {
            qxdump::Module m = qxdump::read_module(bytes);
            std::ostringstream out;
            qxdump::print_module(m, {}, out);
            for (const auto& [offset, body] : m.bodies) qxdump::encode_body(body);
        } catch (const qxdump::ReadError&) {
        }
    };
    // Lengths 0, 3, 6 and so on cut the file at places that need not be field boundaries, starting
    // with an empty file.
    for (uint32_t n = 0; n < size; n += 3) read(Bytes(original.begin(), original.begin() + n));
    for (int i = 0; i < 3000; ++i) {
        Bytes bytes = original;
        int flips = 1 + static_cast<int>(random() % 3);
        // One to three single-bit flips; two may hit the same bit and cancel out.
        for (int f = 0; f < flips; ++f) bytes[random() % size] ^= static_cast<uint8_t>(1u << (random() % 8));
        read(bytes);
    }
    const uint32_t values[] = {0, 1, 0xFFFFFFFF, HEADER_SIZE, size, size - 1, 0xFFFF, 65500};
    for (int i = 0; i < 2000; ++i) {
        Bytes bytes = original;
        // The start stays at or below size - 4 so that the four bytes written fit: in 1000 bytes
        // the last possible start is 996.
        uint32_t at = random() % (size - 3);
        // Half of the values come from the table of extremes; the others run up to size + 63, so
        // some point just past the end of the file.
        uint32_t value = random() % 2 ? values[random() % std::size(values)] : random() % (size + 64);
        put32(bytes, at, value);
        read(bytes);
    }
}

TEST_F(Damaged, ProgramGivesOneLineAndExitStatus1) {
    Bytes bytes = hand.bytes;
    // The magic number is 0xEB8E with its low byte first; clearing that byte leaves 0xEB00, the
    // 60160 in the message.
    bytes[HDR_MODULE_MAGIC] = 0;
    std::string path = dir.file("bad.qx");
    testing::write_file(path, std::string(bytes.begin(), bytes.end()));
    testing::ProgramResult r = testing::run_program({QXDUMP_BINARY, path});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "qxdump: " + path + ": bad magic number 60160 (a module has 60302)\n");

    r = testing::run_program({QXDUMP_BINARY, dir.file("none.qx")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "qxdump: " + dir.file("none.qx") + ": cannot open: No such file or directory\n");

    // This device opens and reads without end, so it has to be refused by its file type and not by
    // its length.
    r = testing::run_program({QXDUMP_BINARY, "/dev/zero"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "qxdump: /dev/zero: not a regular file\n");

    // One byte over the limit. The content is no module either, so the message shows that the size
    // is checked before the header.
    testing::write_file(path, std::string(MODULE_LIMIT + 1, 'x'));
    r = testing::run_program({QXDUMP_BINARY, path});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "qxdump: " + path + ": file is larger than a module can be (266240 bytes)\n");

    // A missing argument is a usage error with status 2, unlike the unreadable files above with
    // status 1.
    r = testing::run_program({QXDUMP_BINARY});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "usage: qxdump FILE.qx\n");
}

}  // namespace
}  // namespace qtav
