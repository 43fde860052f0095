// The module header, the layout behind the code, the statistics, the
// attribute lists and the file: replaced on success, untouched on failure.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/module_file.h"
#include "tests/support/byte_notation.h"
#include "tests/support/programs.h"
#include "tests/support/temp_files.h"
#include "tests/support/test_run.h"
#include "translator/codegen/code_buffer.h"
#include "translator/codegen/module_image.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/driver/run_files.h"

namespace qtav {
namespace {

using testing::put16;
using testing::put32;
using testing::TempDir;
using testing::TestRun;
using Bytes = std::vector<uint8_t>;

// Runs the end of a translation and checks the module file it yields, along with the printed
// statistics, the file's attributes, its mode and the message number of a failure. The tests fill
// a run's image, string pool and link table by hand, then finish_status calls finish_module before
// place_outputs and turns a thrown CompileError into its number, 0 meaning success. The last tests
// work below that, on ModuleFile itself: create, write, close, then rename or discard. Many list
// the directory afterwards, since neither success nor failure may leave a temporary file.
int finish_status(TestRun& t) {
    try {
        finish_module(t.run);
        place_outputs(t.run);
        return 0;
    } catch (const CompileError& e) {
        return e.number;
    }
}

// Gives each test an empty directory and a run whose output is a.qx in it. A test that finishes a
// second module makes another TestRun and sets its output name itself.
struct ModuleWriter : ::testing::Test {
    TempDir dir;
    TestRun t;
    void SetUp() override { t.run.driver.output_name = dir.file("a.qx"); }
};

// Header, a 6-byte code area, two texts, the link table entries 0..2.
TEST_F(ModuleWriter, FileIsHeaderCodeStringAreaAndLinkTable) {
    uint16_t rc = t.link(LinkKind::Universal, "RC", 1, 99);
    uint16_t dot = t.link(LinkKind::Universal, ".", 2, 99);
    emit_word(t.run, 1);
    emit_dword(t.run, 0xFFFFFFFF);
    flush_definition(t.run);
    set_image_dword(t.run, HDR_DEFAULT_KEYSET, HEADER_SIZE);
    set_image_word(t.run, HDR_UNIVERSAL_COUNT, 2);
    ASSERT_EQ(finish_status(t), 0);

    // Pool: "RC" at 65496 (4 bytes), "." at 65493 (3 bytes): string base 65493.
    ASSERT_EQ(rc, 1);
    ASSERT_EQ(dot, 2);
    // 376 header bytes, 6 of code, 7 of texts and three 8-byte link entries make 413. The areas
    // follow each other unpadded: the texts start at 376 + 6 = 382, the link table at 382 + 7 =
    // 389, an odd offset.
    Bytes expected(HEADER_SIZE + 6 + 7 + 3 * 8, 0);
    put32(expected, 4, 382);       // string_area_offset
    put16(expected, 8, 65493);     // string_base
    put16(expected, 328, 60302);   // module_magic
    put32(expected, 332, 389);     // link_table_offset
    put16(expected, 336, 3);       // link_count
    put16(expected, 348, 372);     // options_offset
    put32(expected, 352, 376);     // default_keyset
    put16(expected, 368, 2);       // universal_count
    put16(expected, 372, 0x0102);  // set_options
    put16(expected, 376, 1);       // the keyset header
    put32(expected, 378, 0xFFFFFFFF);
    // The pool grows downwards, so the text added last lies first. Subtracting string_base turns a
    // pool address into a place in this area: "RC" at 65496 is 3 bytes in, at file offset 385.
    const uint8_t strings[] = {1, 0, '.', 2, 0, 'R', 'C'};
    std::copy(std::begin(strings), std::end(strings), expected.begin() + 382);
    // Entry 0 is all zero and is written although no link was added for it, so the added ones
    // start at 1. Entries 1 and 2 keep pool addresses, not file offsets: 0xFFD8 is 65496 and
    // 0xFFD5 is 65493.
    const uint8_t links[] = {0,    0,    0,  0,  0, 0, 0, 0, 1,    0,    0,  0,
                             0xD8, 0xFF, 10, 99, 2, 0, 0, 0, 0xD5, 0xFF, 10, 99};
    std::copy(std::begin(links), std::end(links), expected.begin() + 389);
    EXPECT_EQ(testing::file_bytes(dir.file("a.qx")), expected);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.qx"}) << "no temporary file stays behind";
}

TEST_F(ModuleWriter, StatisticsUnderVerbose) {
    t.link(LinkKind::Universal, "RC", 1, 99);
    emit_dword(t.run, 0);
    flush_definition(t.run);
    t.run.driver.verbose = true;
    std::string out = testing::capture_fd(1, [&] { ASSERT_EQ(finish_status(t), 0); });
    // The code size includes the header: 376 + 4 = 380. "RC" takes a length word and 2 characters,
    // and the link table counts entry 0, which gives 2 * 8 = 16 and a total of 400.
    EXPECT_EQ(out,
              "\r\n Code Size:           380"
              "\r\n Gap1 Size:             0"
              "\r\n String Area Size:      4"
              "\r\n Gap2 Size:             0"
              "\r\n Link Table Size:      16"
              "\r\n ------------------------------"
              "\r\n Total:               400"
              "\r\n\r\n");
}

// A module of exactly the limit is written; one byte more is message 261,
// after the statistics, and no file is made.
TEST_F(ModuleWriter, ModuleOfTheLimitIsWrittenOneByteMoreIs261) {
    t.text("x");  // 3-byte string area; link table of entry 0: 8 bytes
    t.run.image.module_offset = MODULE_LIMIT - 11;
    ASSERT_EQ(finish_status(t), 0);
    EXPECT_EQ(testing::file_bytes(dir.file("a.qx")).size(), MODULE_LIMIT);

    TestRun big;
    big.run.driver.output_name = dir.file("b.qx");
    big.run.driver.verbose = true;
    big.text("x");
    big.run.image.module_offset = MODULE_LIMIT - 10;
    int status = -1;
    std::string out = testing::capture_fd(1, [&] { status = finish_status(big); });
    EXPECT_EQ(status, 261);
    EXPECT_NE(out.find("\r\n Total:            266241\r\n\r\n"), std::string::npos) << out;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.qx"});
}

TEST(ModulePieces, WritesAtMost32768BytesAtATime) {
    EXPECT_EQ(module_pieces(65536), (std::vector<uint32_t>{32768, 32768}));
    EXPECT_EQ(module_pieces(32768), (std::vector<uint32_t>{32768}));
    EXPECT_EQ(module_pieces(65537), (std::vector<uint32_t>{32768, 32768, 1}));
    EXPECT_EQ(module_pieces(384), (std::vector<uint32_t>{384}));
    // The limit is 266240 bytes: eight full pieces hold 262144 and a ninth takes the last 4096.
    EXPECT_EQ(module_pieces(MODULE_LIMIT).size(), 9u);
}

TEST_F(ModuleWriter, ImageOf65536BytesIsWrittenWhole) {
    // Neighbouring bytes differ under this pattern, so a piece shifted by a few bytes shows up.
    // The last 8 bytes are left for link entry 0, which brings the file to exactly 65536, a size
    // that would be 0 in 16 bits.
    for (uint32_t i = HEADER_SIZE; i < 65536 - 8; ++i) t.run.image.bytes[i] = static_cast<uint8_t>(i * 7);
    t.run.image.module_offset = 65536 - 8;
    ASSERT_EQ(finish_status(t), 0);
    Bytes file = testing::file_bytes(dir.file("a.qx"));
    ASSERT_EQ(file.size(), 65536u);
    EXPECT_TRUE(std::equal(file.begin() + HEADER_SIZE, file.end() - 8, t.run.image.bytes + HEADER_SIZE));
}

TEST(AttributeLists, TypeListByteForByte) {
    // The first 4 bytes hold the length of the whole list, padding included. 12 bytes before the
    // name, the name with its zero, and a value of 4 + 7 = 11 bytes make 12 + 6 + 11 = 29, rounded
    // up to 32.
    const Bytes expected = {32,  0, 0,    0,    0, 0, 0,   0,   0,   5,   11,  0,   '.', 'T', 'Y', 'P',
                            'E', 0, 0xFD, 0xFF, 7, 0, 'Q', 'X', ' ', 'F', 'i', 'l', 'e', 0,   0,   0};
    EXPECT_EQ(build_type_list(), expected);
}

TEST(AttributeLists, CommentsListIsRoundedUpToFourBytes) {
    const Bytes two = {28,  0,   0,   0,   0,   0,   0,   0, 0,    9,    6, 0, '.', 'C',
                       'O', 'M', 'M', 'E', 'N', 'T', 'S', 0, 0xFD, 0xFF, 2, 0, 'h', 'i'};
    EXPECT_EQ(build_comments_list("hi"), two);
    Bytes three = build_comments_list("abc");
    ASSERT_EQ(three.size(), 32u);
    EXPECT_EQ(three[0], 32);
    EXPECT_EQ(three[10], 7);
    EXPECT_EQ(three[24], 3);
    EXPECT_EQ(Bytes(three.begin() + 26, three.end()), (Bytes{'a', 'b', 'c', 0, 0, 0}));
    // 12 + 10 + 4 + 1600 = 1626 rounds up to 1628. The value length of 1604 needs both bytes of
    // its word and does not count the padding.
    Bytes longest = build_comments_list(std::string(1600, 'c'));
    EXPECT_EQ(longest.size(), 1628u);
    EXPECT_EQ(longest[10] | longest[11] << 8, 1604);
}

TEST_F(ModuleWriter, AttributesAreSetAsUserAttributes) {
    if (!testing::user_attributes_supported(dir.path.string()))
        GTEST_SKIP() << "the file system of " << dir.path << " refuses user attributes";
    ASSERT_EQ(finish_status(t), 0);
    std::string a = dir.file("a.qx");
    EXPECT_EQ(testing::attribute(a, "user..TYPE"), (Bytes{0xFD, 0xFF, 7, 0, 'Q', 'X', ' ', 'F', 'i', 'l', 'e'}));
    EXPECT_TRUE(testing::attribute(a, "user..COMMENTS").empty()) << "no comment value, no .COMMENTS";

    TestRun with_comment;
    with_comment.run.driver.output_name = dir.file("c.qx");
    with_comment.run.image.comment = "two words";
    ASSERT_EQ(finish_status(with_comment), 0);
    Bytes expected = {0xFD, 0xFF, 9, 0};
    for (char c : std::string("two words")) expected.push_back(static_cast<uint8_t>(c));
    EXPECT_EQ(testing::attribute(dir.file("c.qx"), "user..COMMENTS"), expected);
    EXPECT_FALSE(with_comment.run.image.comment.has_value());
}

TEST_F(ModuleWriter, ExistingModuleIsReplacedOnSuccess) {
    testing::write_file(dir.file("a.qx"), std::string(5000, 'o'));
    ASSERT_EQ(finish_status(t), 0);
    EXPECT_EQ(testing::file_bytes(dir.file("a.qx")).size(), HEADER_SIZE + 8);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.qx"});
}

// The temporary file must not leave the module readable by its owner only.
TEST_F(ModuleWriter, ModuleGetsTheModeOfANewFileOrOfTheOneItReplaces) {
    // The mask is fixed so that a new file gets 0666 less 022, which is 0644. It belongs to the
    // whole process, so the old one is put back at the end.
    mode_t old_mask = umask(022);
    ASSERT_EQ(finish_status(t), 0);
    EXPECT_EQ(std::filesystem::status(dir.file("a.qx")).permissions(), std::filesystem::perms(0644));
    // 0640 is neither the 0644 of a new file nor the 0600 that mkstemp gives, so finding it again
    // shows that the mode came from the replaced module.
    chmod(dir.file("a.qx").c_str(), 0640);
    TestRun again;
    again.run.driver.output_name = dir.file("a.qx");
    ASSERT_EQ(finish_status(again), 0);
    EXPECT_EQ(std::filesystem::status(dir.file("a.qx")).permissions(), std::filesystem::perms(0640));
    umask(old_mask);
}

TEST_F(ModuleWriter, BackslashesOfTheOutputNameAreSeparators) {
    std::filesystem::create_directory(dir.path / "sub");
    t.run.driver.output_name = dir.path.string() + "\\sub\\m.qx";
    ASSERT_EQ(finish_status(t), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "sub" / "m.qx"));
}

TEST_F(ModuleWriter, OutputThatCannotBeCreatedIs212) {
    t.run.driver.output_name = dir.file("missing/a.qx");
    EXPECT_EQ(finish_status(t), 212);
    EXPECT_TRUE(dir.entries().empty());
}

TEST_F(ModuleWriter, OutputNameOfADirectoryIs212AndLeavesNoFile) {
    std::filesystem::create_directory(dir.path / "a.qx");
    testing::write_file(dir.file("a.qx/keep"), "k");
    EXPECT_EQ(finish_status(t), 212);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.qx"});
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "a.qx"));
}

// A write that fails (here: the file size limit of the process) is 218;
// the old module stays as it was and no temporary file is left.
TEST_F(ModuleWriter, FailedWriteIs218AndLeavesTheOldModule) {
    testing::write_file(dir.file("a.qx"), "old module");
    // With link entry 0 the module is 40008 bytes, so the first 32768-byte piece just fits the
    // limit set below and the second fails.
    t.run.image.module_offset = 40000;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring the signal lets the write fail with an error instead of ending the child. The
        // limit is set in a child because a lowered hard limit cannot normally be raised again.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {32768, 32768};
        setrlimit(RLIMIT_FSIZE, &limit);
        // _exit skips destructors and exit handlers, which are the parent's to run. The exit
        // status carries 8 bits, enough for 218; a number such as 261 would arrive as 5.
        _exit(finish_status(t));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 218);
    EXPECT_EQ(testing::file_bytes(dir.file("a.qx")), (Bytes{'o', 'l', 'd', ' ', 'm', 'o', 'd', 'u', 'l', 'e'}));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.qx"});
}

// A new module "NEW" over m.qx (holding "OLD" when asked) and a rule for
// m.d, both written and closed, neither in place yet.
void prepare_pair(const TempDir& dir, bool old_module, ModuleFile& module, ModuleFile& depfile) {
    if (old_module) testing::write_file(dir.file("m.qx"), "OLD");
    ASSERT_TRUE(create_module_file(module, dir.file("m.qx")));
    ASSERT_TRUE(write_module_file(module, "NEW", 3) && close_module_file(module));
    ASSERT_TRUE(create_module_file(depfile, dir.file("m.d")));
    ASSERT_TRUE(write_module_file(depfile, "r\n", 2) && close_module_file(depfile));
}

// The module and its depfile are one result: when the depfile cannot be
// renamed after the module was, the module goes back to what it was (the old
// file, or no file).
TEST(ModuleFileLayer, ModuleIsTakenBackWhenTheDepfileCannotBePutInPlace) {
    for (bool old_module : {true, false}) {
        SCOPED_TRACE(old_module ? "an old module" : "no module before");
        TempDir dir;
        ModuleFile module, depfile;
        prepare_pair(dir, old_module, module, depfile);
        // The rename of the depfile fails: its temporary file is gone.
        ASSERT_EQ(unlink(depfile.temp_name.c_str()), 0);
        // The result points to the file that could not be put in place, or is null when both were.
        // After a failure both files are still the caller's to discard, even the one whose
        // temporary file is already gone.
        EXPECT_EQ(rename_module_files(module, depfile), &depfile);
        discard_module_file(module);
        discard_module_file(depfile);
        EXPECT_EQ(dir.entries(), old_module ? std::vector<std::string>{"m.qx"} : std::vector<std::string>{});
        if (old_module) {
            EXPECT_EQ(testing::file_text(dir.file("m.qx")), "OLD");
        }
    }
    // Both renamed: the new module, the rule, no temporary file.
    TempDir dir;
    ModuleFile module, depfile;
    prepare_pair(dir, true, module, depfile);
    EXPECT_EQ(rename_module_files(module, depfile), nullptr);
    EXPECT_EQ(testing::file_text(dir.file("m.qx")), "NEW");
    EXPECT_EQ(testing::file_text(dir.file("m.d")), "r\n");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"m.d", "m.qx"}));
}

TEST(ModuleFileLayer, MalformedAttributeListsAreRefused) {
    TempDir dir;
    ModuleFile file;
    ASSERT_TRUE(create_module_file(file, dir.file("m.qx")));
    Bytes list = build_type_list();
    put32(list, 0, 40);  // longer than the block
    EXPECT_FALSE(set_module_attributes(file, list.data(), list.size()));
    list = build_type_list();
    list[10] = 200;  // value runs past the list
    EXPECT_FALSE(set_module_attributes(file, list.data(), list.size()));
    // Two bytes cannot even hold the 4-byte list length, so the block size has to be checked
    // before that length is read.
    EXPECT_FALSE(set_module_attributes(file, list.data(), 2));
    discard_module_file(file);
    EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
}  // namespace qtav
