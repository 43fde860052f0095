// The reader on a module assembled by hand: every part is found where the
// definitions put it, and every body decodes and encodes to its bytes.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/qxdump/reader_support.h"

namespace qtav {
namespace {

using testing::TempDir;
using testing::TestRun;

// The module is read from the bytes in memory; the file itself is needed again only for its
// attributes.
struct HandBuilt : ::testing::Test {
    TempDir dir;
    TestRun t;
    testing::HandModule hand;
    qxdump::Module module;
    void SetUp() override {
        hand = testing::build_hand_module(t, dir.file("hand.qx"));
        module = qxdump::read_module(hand.bytes);
    }
};

TEST_F(HandBuilt, FindsEveryDefinitionThroughHeaderAndLinkTable) {
    const qxdump::Module& m = module;
    EXPECT_EQ(m.main_entry, hand.main_body);
    ASSERT_EQ(m.commands.size(), 2u);
    EXPECT_EQ(m.texts.at(m.commands[0].name), "A");
    // 'A' is 65, so its bucket is 65; the bucket number is not stored in the finished entry, where
    // the link has taken its place.
    EXPECT_EQ(m.commands[0].bucket, 'A' % 79);
    EXPECT_EQ(m.commands[0].offset, hand.command_entries);
    EXPECT_EQ(m.commands[1].offset, hand.command_entries + 8);
    // Two names of one command are two entries with their own distances to the same body.
    for (const qxdump::CommandEntry& e : m.commands) EXPECT_EQ(e.body, hand.command_body);

    // The init chain has to come first in the list, as the loop further down expects all the
    // others to be empty.
    const qxdump::EventChain& init = m.chains.front();
    ASSERT_EQ(init.name, "init");
    ASSERT_EQ(init.stubs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(init.stubs[i].offset, hand.init_stubs[i]);
        // The first stub alone has a body header, and the first two end in a chain_jump while the
        // last returns.
        EXPECT_EQ(init.stubs[i].has_header, i == 0);
        EXPECT_EQ(init.stubs[i].chains, i < 2);
        EXPECT_EQ(init.stubs[i].body, hand.init_bodies[i]);
    }
    for (size_t c = 1; c < m.chains.size(); ++c) EXPECT_TRUE(m.chains[c].stubs.empty());

    ASSERT_EQ(m.keysets.size(), 1u);
    const qxdump::Keyset& keys = m.keysets[0];
    EXPECT_EQ(keys.offset, hand.keyset);
    ASSERT_EQ(keys.keys.size(), 2u);
    EXPECT_EQ(keys.keys[0].word, 0xFF61);
    EXPECT_EQ(keys.keys[0].last, std::optional<uint16_t>('z'));
    EXPECT_EQ(keys.keys[0].body, 0u) << "the range is followed by the F1 entry of the same definition";
    EXPECT_EQ(keys.keys[1].word, 0x0220);
    EXPECT_EQ(keys.keys[1].body, hand.key_body);

    // Seven bodies in all: key, main, command, procedure and three init bodies. The stubs are not
    // counted among them. The found offsets are not sorted here, so the map must yield them in
    // ascending order.
    std::vector<uint32_t> bodies;
    for (const auto& [offset, body] : m.bodies) bodies.push_back(offset);
    std::vector<uint32_t> expected = {hand.key_body, hand.main_body, hand.command_body, hand.proc_body};
    expected.insert(expected.end(), hand.init_bodies.begin(), hand.init_bodies.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(bodies, expected);
    // Each part of the module was reached from the header or the link table, with nothing left
    // over.
    EXPECT_TRUE(m.unreferenced.empty());
}

TEST_F(HandBuilt, BodiesDecodeToTheEmittedInstructionsAndBack) {
    testing::expect_bodies_round_trip(module);
    // The main body is the one checked in detail because it holds the branches, the loop and an
    // instruction code of two bytes.
    const qxdump::Body& main = module.bodies.at(hand.main_body);
    std::vector<std::string_view> mnemonics;
    for (const DecodedInstruction& in : main.code) mnemonics.push_back(in.shape->mnemonic);
    // The order is that of emission in build_hand_module, so a change there has to be repeated
    // here. The two jumps in a row are the exit from the loop and the jump back to for_next.
    const std::vector<std::string_view> expected = {
        "source_line", "push_var", "push_string", "eq", "jump_if_false", "push_string", "say_error", "jump",
        "push_string", "getline", "push_string", "push_string", "push_string", "for_init", "for_next",
        "push_var", "execute", "jump", "jump", "for_end", "push_field", "assign_field", "push_var_ref",
        "call_link", "execute", "push_string", "push_string", "push_string", "peek32", "execute", "arg",
        "return"};
    EXPECT_EQ(mnemonics, expected);
    // Index 9 is the getline: its count byte comes first, then the reference to the variable it
    // fills.
    const DecodedInstruction& getline = main.code[9];
    ASSERT_EQ(getline.operands.size(), 2u);
    EXPECT_EQ(getline.operands[0].value, 2u);
    EXPECT_EQ(getline.operands[1].value, FIRST_LOCAL_REF);
}

TEST_F(HandBuilt, ListingNamesTheTextsJumpTargetsAndAttributes) {
    std::ostringstream out;
    // The attributes are read by path because they belong to the file and are not part of the
    // module's bytes.
    qxdump::print_module(module, qxdump::read_attributes(hand.path), out);
    std::string listing = out.str();
    // Pieces with a line break must end their line; the key and chain_jump pieces may be followed
    // by more text. A text added before "Hi" in the hand-built module would change its number
    // here.
    for (const char* line : {
             "  module_magic        60302\n",
             "  options_offset      372\n",
             "push_string 65457 \"Hi\"\n",  // below RC, ".", "", "1", EDIT_KEYS, key, SHOW, t.q
             "getline count 2, 8201 (local 1)\n",
             "call_link 1, 4 \"SHOW\"\n",
             "push_var 9243 (VAR parameter 2)\n",
             "push_field 0 (current file), 1 (COL)\n",
             "key 0x0220 (F1)",
             "chain_jump",
         })
        EXPECT_NE(listing.find(line), std::string::npos) << line << "\n" << listing;
    // The comment is stored as a user attribute of the file, so it can be expected only where the
    // temporary directory's file system supports them.
    if (testing::user_attributes_supported(dir.path.string())) {
        EXPECT_NE(listing.find("  .COMMENTS  type 0xfffd  \"built by hand\"\n"), std::string::npos) << listing;
    }
}

}  // namespace
}  // namespace qtav
