// The macro set in source/ (editor.q and the files it includes: every kind
// of definition and statement, includes, conditionals and /D) compiled by
// the real translator in a release and two debug builds. The module is read
// back by qxdump and, for a sample of its definitions, compared byte for
// byte with what the definitions and statements lay out.
//
// Texts are named by their string-pool offset. Those of the main entry are
// counted out by hand below; for the other samples the offset is looked up
// by the text in the module's string area, where each text is stored once.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/support/byte_notation.h"
#include "tests/support/programs.h"
#include "tests/support/temp_files.h"

namespace qtav::testing {
namespace {

constexpr size_t MAIN_ENTRY = 0, STRING_AREA_OFFSET = 4, STRING_BASE = 8, COMMAND_BUCKETS = 12;
constexpr size_t LINK_TABLE_OFFSET = 332, LINK_COUNT = 336, INIT_CHAIN = 340, EXIT_CHAIN = 344;
constexpr size_t DEFAULT_KEYSET = 352, LOAD_CHAIN = 356, SELECT_CHAIN = 360, MODIFY_CHAIN = 364;
constexpr size_t UNIVERSAL_COUNT = 368, SET_OPTIONS = 372;
constexpr uint32_t FIRST_BODY = 382;  // after the header and the prelude's EDIT_KEYS
constexpr uint16_t EMPTY_TEXT = 65491, ONE_TEXT = 65488;
constexpr uint32_t NONE = 0xFFFFFFFF;

// Link-table kinds.
constexpr int PROC_REF = 2, KEYSET = 4, PROC = 9, UNIVERSAL = 10, INIT = 13, EXIT = 14, LOAD = 15,
              SELECT = 16, MODIFY = 17;

struct Build {
    int status = -1;
    std::string out, dump, dump_err;
    int dump_status = -1;
    bool attributes_kept = false;
    std::vector<uint8_t> m;

    uint32_t dword(size_t at) const { return at + 4 <= m.size() ? get32(m, at) : 0xDEADBEEF; }
    uint16_t word(size_t at) const { return at + 2 <= m.size() ? get16(m, at) : 0xDEAD; }
    std::vector<uint8_t> at(size_t offset, size_t n) const {
        if (offset > m.size()) return {};
        return {m.begin() + static_cast<long>(offset), m.begin() + static_cast<long>(std::min(m.size(), offset + n))};
    }
    size_t link(int i) const { return dword(LINK_TABLE_OFFSET) + 8 * static_cast<size_t>(i); }
    uint32_t link_value(int i) const { return dword(link(i)); }
    int link_kind(int i) const { return link(i) + 6 < m.size() ? m[link(i) + 6] : -1; }
    int link_mark(int i) const { return link(i) + 7 < m.size() ? m[link(i) + 7] : -1; }
    // The text at string-pool offset `offset`.
    std::string text(uint16_t offset) const {
        size_t p = dword(STRING_AREA_OFFSET) + (offset - word(STRING_BASE));
        if (p + 2 > m.size()) return "<outside>";
        size_t n = get16(m, p);
        if (p + 2 + n > m.size()) return "<outside>";
        return {m.begin() + static_cast<long>(p + 2), m.begin() + static_cast<long>(p + 2 + n)};
    }
    std::string link_name(int i) const { return text(word(link(i) + 4)); }
    // The string-pool offset of `t`, found in the string area.
    uint16_t pool(const std::string& t) const {
        size_t p = dword(STRING_AREA_OFFSET), end = dword(LINK_TABLE_OFFSET);
        while (p + 2 <= end && end <= m.size()) {
            size_t n = get16(m, p);
            if (std::string(m.begin() + static_cast<long>(p + 2), m.begin() + static_cast<long>(p + 2 + n)) == t)
                return static_cast<uint16_t>(word(STRING_BASE) + (p - dword(STRING_AREA_OFFSET)));
            p += 2 + n;
        }
        ADD_FAILURE() << "no text \"" << t << "\" in the string area";
        return 0;
    }
    // "w:N" for the pool offset of `t`, for the byte notation.
    std::string w(const std::string& t) const { return "w:" + std::to_string(pool(t)); }
};

Build compile_macro_set(const std::vector<std::string>& options) {
    Build b;
    TempDir dir;
    std::string module = dir.file("editor.qx");
    std::vector<std::string> args = {QTAV_BINARY};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"--", "editor.q", module});
    ProgramResult r = run_program(args, MACRO_SET_DIR);
    b.status = r.status;
    b.out = r.out;
    if (r.status != 0) return b;
    b.m = file_bytes(module);
    b.attributes_kept = user_attributes_supported(dir.path.string());
    ProgramResult d = run_program({QXDUMP_BINARY, module});
    b.dump_status = d.status;
    b.dump = d.out;
    b.dump_err = d.err;
    return b;
}

const Build& release() {
    static const Build b = compile_macro_set({});
    return b;
}
const Build& debug1() {
    static const Build b = compile_macro_set({"/DDEBUG=1"});
    return b;
}
const Build& debug2() {
    static const Build b = compile_macro_set({"/DDEBUG=2"});
    return b;
}

bool contains(const std::string& s, const std::string& piece) { return s.find(piece) != std::string::npos; }

TEST(MacroSet, EveryBuildCompilesAndReadsBack) {
    const struct {
        const Build* build;
        const char* message;
        const char* commands_in_use;
    } builds[] = {
        // 20 command names in 16 buckets (SA/AS, SAVE_AS/SETTINGS,
        // WORDS_HERE/BOX, PLAINKEYS/PEEKWORD share theirs); the debug
        // builds add TRACE_ON (619 % 79 = 66) and TRACE_OFF (681 % 79 = 49).
        {&release(), "  Msg:  macro set: release build\r\n", "16 of 79 in use"},
        {&debug1(), "  Msg:  macro set: debug build\r\n", "18 of 79 in use"},
        {&debug2(), "  Msg:  macro set: debug build, tracing every command\r\n", "18 of 79 in use"},
    };
    for (const auto& [b, message, buckets] : builds) {
        SCOPED_TRACE(message);
        ASSERT_EQ(b->status, 0) << b->out;
        // The only message: the branch taken of the group in settings.q.
        EXPECT_TRUE(contains(b->out, message)) << b->out;
        EXPECT_EQ(b->out.find("Msg:"), b->out.rfind("Msg:")) << b->out;
        EXPECT_EQ(b->dump_status, 0) << b->dump_err;
        EXPECT_EQ(b->dump_err, "");
        EXPECT_TRUE(contains(b->dump, buckets)) << b->dump;
        EXPECT_EQ(contains(b->dump, "\"TRACE_ON\""), b != &release());
        if (b->attributes_kept) {
            EXPECT_TRUE(contains(b->dump, "  .COMMENTS  type 0xfffd  \"Q macro set: commands, keys and entries for "
                                          "everyday editing\"\n"))
                << b->dump;
        }
    }
}

// settings.q and editor.q emit no code before DEFMAIN, so the main body is
// the first user body. SET EOF 4 and INSERT_STATE 0. Universals: RC, then
// UNDO_DEPTH, LAST_COMMAND (DEFMAIN), COMPLETE_MODE, DELETED_LINE (keys.q):
// count 1 + 5. The link table ends with the second INIT at 26.
TEST(MacroSet, HeaderFields) {
    const Build& b = release();
    ASSERT_EQ(b.status, 0) << b.out;
    EXPECT_EQ(b.dword(MAIN_ENTRY), FIRST_BODY);
    EXPECT_EQ(b.word(SET_OPTIONS), 0x0004);
    EXPECT_EQ(b.word(UNIVERSAL_COUNT), 6);
    EXPECT_EQ(b.word(LINK_COUNT), 27);
    EXPECT_EQ(b.dword(LINK_TABLE_OFFSET) + 27 * 8, b.m.size());
    // EDIT_KEYS, opened again in keys.q, is the default keyset from there on.
    EXPECT_EQ(b.dword(DEFAULT_KEYSET), b.link_value(3));
    EXPECT_GT(b.dword(DEFAULT_KEYSET), 376u);
    for (const char* line : {"  main_entry          0x00017e\n", "  link_count          27\n",
                             "  universal_count     6\n", "  set_options         0x0004 (EOF 4, INSERT_STATE 0)\n"})
        EXPECT_TRUE(contains(b.dump, line)) << line << b.dump;
}

// Link entries in the order the source creates them.
TEST(MacroSet, LinkTable) {
    const Build& b = release();
    ASSERT_EQ(b.status, 0) << b.out;
    const struct {
        int kind;
        const char* name;
    } entries[] = {
        {},
        {UNIVERSAL, "RC"},
        {UNIVERSAL, "."},
        {KEYSET, "EDIT_KEYS"},
        {UNIVERSAL, "UNDO_DEPTH"},         // DEFMAIN's UNIVERSAL line
        {UNIVERSAL, "LAST_COMMAND"},
        {KEYSET, "MY_KEYS"},               // KEYS in DEFMAIN, completed by DEFKEYS
        {PROC, "SPLIT_AT"},                // procs.q
        {PROC, "FIRST_BLANK_LINE"},
        {PROC, "IS_WORD_CHAR"},
        {PROC, "WORD_AT_CURSOR"},
        {PROC, "PADDED"},
        {PROC, "FRAMED"},
        {PROC, "FIND_IN_RING"},
        {PROC, "TRACE"},
        {PROC, "COUNT_WORDS"},
        {PROC, "NEXT_WORD_START"},         // called by COUNT_WORDS, defined after it
        {PROC_REF, "ISNUM"},               // commands.q: called, never defined
        {UNIVERSAL, "COMPLETE_MODE"},      // keys.q
        {PROC_REF, "SHOW_COMPLETION"},
        {UNIVERSAL, "DELETED_LINE"},
        {INIT, "INIT"},                    // events.q
        {EXIT, "EXIT"},
        {LOAD, "LOAD"},
        {SELECT, "SELECT"},
        {MODIFY, "MODIFY"},
        {INIT, "INIT"},
    };
    EXPECT_EQ(b.at(b.link(0), 8), std::vector<uint8_t>(8, 0));
    for (int i = 1; i <= 26; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.link_kind(i), entries[i].kind);
        EXPECT_EQ(b.link_name(i), entries[i].name);
        EXPECT_EQ(b.link_mark(i), i <= 2 ? 99 : 0);
        if (i <= 2) EXPECT_EQ(b.link_value(i), static_cast<uint32_t>(i));
        else if (entries[i].kind == UNIVERSAL || entries[i].kind == PROC_REF) EXPECT_EQ(b.link_value(i), 0u);
        else EXPECT_GE(b.link_value(i), FIRST_BODY);
    }
    // The first procedures follow the main body (91 bytes) and SPLIT_AT's
    // body (35 bytes).
    EXPECT_EQ(b.link_value(7), FIRST_BODY + 91);
    EXPECT_EQ(b.link_value(8), FIRST_BODY + 91 + 35);
}

// DEFMAIN: locals FIRST 8201 and REST 8202, argument count 1. Texts pooled
// by hand: UNDO_DEPTH 65465, LAST_COMMAND 65451, "100" (MAX_UNDO, 20 * 5
// folded) 65446, 'edit' 65440, '-r' 65436, 'edit ' 65429, ' ' 65426, then
// MY_KEYS 65417. The PARSE takes 10..25. In the IF the first jump_if_false
// (operand at 34) goes to the ELSEIF at 43 (+9), the second (at 51) to the
// ELSE part at 71 (+20); the two branch-end jumps (operands at 41 and 69)
// form one chain patched to 87 (+46 and +18). 'edit' first rest joins
// "edit " to FIRST, then a blank, then REST. 91 bytes in all.
TEST(MacroSet, MainEntryBody) {
    const Build& b = release();
    ASSERT_EQ(b.status, 0) << b.out;
    const std::vector<uint8_t> want = bytes(
        "2 1 w:0"
        " | 105 w:65446 16 w:4"
        " | 105 w:65488 14 1 56 1 94 w:8201 50 w:8202 w:32767 97"
        " | 106 w:8201 105 w:65491 38 64 w:9 | 105 w:65440 128 | 197 w:46"
        " | 106 w:8201 105 w:65436 38 64 w:20 | 105 w:65429 106 w:8202 26 128 | 105 w:65488 126 w:0 45"
        " | 197 w:18"
        " | 105 w:65429 106 w:8201 26 105 w:65426 26 106 w:8202 26 128"
        " | 67 w:6 | 36");
    ASSERT_EQ(want.size(), 91u);
    EXPECT_EQ(b.at(FIRST_BODY, want.size()), want);
    const std::map<uint16_t, std::string> texts = {
        {65465, "UNDO_DEPTH"}, {65451, "LAST_COMMAND"}, {65446, "100"}, {65440, "edit"},
        {65436, "-r"},         {65429, "edit "},        {65426, " "},   {65417, "MY_KEYS"}};
    for (const auto& [offset, text] : texts) EXPECT_EQ(b.text(offset), text) << offset;
    EXPECT_EQ(b.word(b.link(4) + 4), 65465);
    EXPECT_EQ(b.word(b.link(6) + 4), 65417);
}

// split_at(text, VAR head, col): count 3, mask 5 (TEXT and COL by value),
// parameters 9240, 9243, 9244. first_blank_line(from): the FOR layout with
// for_next at 21, the exit displacement at 19 patched to the for_end at 47
// (+28), the back jump at 44 (-24), one for_end before RETURN I.
TEST(MacroSet, Procedures) {
    const Build& b = release();
    ASSERT_EQ(b.status, 0) << b.out;
    EXPECT_EQ(b.at(b.link_value(7), 36),
              bytes("0 3 w:5"
                    " | 106 w:9240 105 w:65488 106 w:9244 105 w:65488 133 132 3 16 w:9243"
                    " | 106 w:9240 106 w:9244 132 2 113"
                    " | 105 w:65491 113"
                    " | 2"));  // FIRST_BLANK_LINE's header: two locals
    EXPECT_EQ(b.at(b.link_value(8), 56),
              bytes("2 1 w:1"
                    " | 106 w:9240 45 w:0 5 105 w:65488 55 w:8201 w:21 w:28 44"
                    " | 106 w:8201 47 2 w:8202"
                    " | 106 w:8202 105 w:65491 38 64 w:7 | 35 106 w:8201 113"
                    " | 197 w:-24 35"
                    " | 105 " + b.w("0") + " 113"
                    " | 105 w:65491 113"));
    // TRACE is empty in the release build: two parameters by value.
    EXPECT_EQ(b.at(b.link_value(14), 8), bytes("0 2 w:3 105 w:65491 113"));
}

// Buckets: SAVE_ALL 615 % 79 = 62, SA and AS 148 % 79 = 69, SAVE_AS 546 % 79
// = 72, SETTINGS 625 % 79 = 72. Chains hold the later command first.
TEST(MacroSet, CommandChainsAndBodies) {
    const Build& b = release();
    ASSERT_EQ(b.status, 0) << b.out;
    const uint32_t save_all = b.dword(COMMAND_BUCKETS + 4 * 62);
    const uint32_t save_as = b.dword(b.dword(COMMAND_BUCKETS + 4 * 72));  // SETTINGS -> SAVE_AS
    EXPECT_EQ(b.dword(COMMAND_BUCKETS + 4 * 69), save_as + 8);
    EXPECT_EQ(b.text(b.word(b.dword(COMMAND_BUCKETS + 4 * 72) + 4)), "SETTINGS");

    // SAVE_ALL, SA: distance fields 10 and 2 reach the body at 16. Locals
    // START 8201, N 8202, FID 8203. The loop starts at 30; the jump back at
    // 69 is -40; the LEAVE at 67 is patched to 72 (+5).
    EXPECT_EQ(b.at(save_all, 85),
              bytes("d:0 " + b.w("SAVE_ALL") + " w:10 | d:0 " + b.w("SA") + " w:2"
                    " | 3 1 w:0 | 46 1 w:8201 | 105 " + b.w("0") + " 16 w:8202"
                    " | 45 w:0 9 64 w:16 | 105 " + b.w("save") + " 128 | 106 w:8202 105 w:65488 12 16 w:8202"
                    " | 231 | 46 1 w:8203 | 106 w:8203 106 w:8201 38 64 w:5 | 197 w:5"
                    " | 197 w:-40"
                    " | 106 w:8202 105 " + b.w(" ") + " 26 105 " + b.w("files saved") + " 26 121 | 36"));

    // SAVE_AS, AS: AS continues the chain of bucket 69 with SA. PARSE ARG
    // NAME . : the dot takes the rest (32767). RETURN alone returns the
    // empty text.
    EXPECT_EQ(b.at(save_as, 67),
              bytes("d:0 " + b.w("SAVE_AS") + " w:10 | d:" + std::to_string(save_all + 8) + " " + b.w("AS") +
                    " w:2 | 1 1 w:0 | 105 w:65488 14 1 56 1 94 w:8201 50 w:2 w:32767 97"
                    " | 106 w:8201 105 w:65491 38 64 w:10 | 105 " + b.w("Usage: save_as filename") + " 121"
                    " | 105 w:65491 109 | 105 " + b.w("save ") + " 106 w:8201 26 128 | 106 w:8201 109 | 36"));
    EXPECT_TRUE(contains(b.dump, "bucket 69  \"AS\"  body ")) << b.dump;
}

// MY_KEYS (BASE, then OVERLAY: flags 1) and its first DEFs, each entry
// linked to the next: C_S 0x1073 and C_Q 0x1071 (6-byte entry, 9-byte
// body); the letters, '_' and C_SPACE 0x1210 (28 bytes of entries, then a
// 25-byte body); C_DOWN 0x1218 and C_UP 0x1216 (counted DO: for_next at 26).
TEST(MacroSet, KeysetsAndKeyLists) {
    const Build& b = release();
    ASSERT_EQ(b.status, 0) << b.out;
    const uint32_t k = b.link_value(6);
    auto d = [](uint32_t v) { return "d:" + std::to_string(v); };
    const std::string save = b.w("save"), quit = b.w("quit");
    EXPECT_EQ(b.at(k, 6 + 15 + 15 + 53 + 34 + 34),
              bytes("w:1 " + d(k + 6) +
                    " | w:0x1073 " + d(k + 21) + " 0 0 w:0 105 " + save + " 128 36"
                    " | w:0x1071 " + d(k + 36) + " 0 0 w:0 105 " + quit + " 128 36"
                    " | w:0xFF61 w:0x7A " + d(k + 44) + " w:0xFF41 w:0x5A " + d(k + 52) + " w:0x5F " + d(k + 58) +
                    " w:0x1210 " + d(k + 89) +
                    " 1 0 w:0 | 68 0 16 w:8201 | 106 w:8201 66 | 106 w:18 64 w:7 | 22 0 w:19 97 | 36"
                    " | w:0x1218 " + d(k + 123) + " 1 0 w:0 | 105 w:65488 105 " + b.w("5") +
                    " 105 w:65488 55 w:8201 w:26 w:8 44 219 0 197 w:-4 35 36"
                    " | w:0x1216 " + d(k + 157) + " 1 0 w:0 | 105 w:65488 105 " + b.w("5") +
                    " 105 w:65488 55 w:8201 w:26 w:8 44 248 0 197 w:-4 35 36"));
    // The prelude's EDIT_KEYS stays empty; the one opened in keys.q holds
    // A_X 0x2078 and C_W 0x1077, the last entry of the keyset.
    EXPECT_EQ(b.at(376, 6), bytes("w:1 d:-1"));
    const uint32_t e = b.dword(DEFAULT_KEYSET);
    EXPECT_EQ(b.at(e, 36), bytes("w:1 " + d(e + 6) + " | w:0x2078 " + d(e + 21) + " 0 0 w:0 105 " + quit +
                                 " 128 36 | w:0x1077 d:-1 0 0 w:0 105 " + b.w("words_here") + " 128 36"));
}

// The stubs of every event entry lie right before their bodies, in source
// order: INIT (stub header, chain_jump to the second INIT), EXIT, LOAD (stub
// header 0 1 1, one argument), SELECT, MODIFY, the second INIT (no header,
// return). Each body follows its stub; the next stub follows the body.
TEST(MacroSet, EventEntries) {
    const Build& b = release();
    ASSERT_EQ(b.status, 0) << b.out;
    const uint32_t init1 = b.dword(INIT_CHAIN), exit = b.dword(EXIT_CHAIN), load = b.dword(LOAD_CHAIN);
    const uint32_t select = b.dword(SELECT_CHAIN), modify = b.dword(MODIFY_CHAIN);
    // Body lengths: INIT 33, EXIT 9, LOAD 22, SELECT 23, MODIFY 25.
    EXPECT_EQ(exit, init1 + 13 + 33);
    EXPECT_EQ(load, exit + 13 + 9);
    EXPECT_EQ(select, load + 13 + 22);
    EXPECT_EQ(modify, select + 13 + 23);
    const uint32_t init2 = modify + 13 + 25;

    EXPECT_EQ(b.at(init1, 13 + 33),
              bytes("0 0 w:0 22 0 w:21 65 d:" + std::to_string(init2) +
                    " | 0 0 w:0 | 105 w:65491 16 w:5 | 105 " + b.w("0") + " 16 w:18"
                    " | 106 w:4 105 w:65491 38 64 w:8 | 105 w:65446 16 w:4 | 36"));
    EXPECT_EQ(b.at(exit, 13 + 9), bytes("0 0 w:0 22 0 w:22 36 d:0 | 0 0 w:0 105 " +
                                        b.w("Macro set everyday unloaded") + " 121 36"));
    EXPECT_EQ(b.at(load, 13 + 22), bytes("0 1 w:1 22 1 w:23 36 d:0 | 0 0 w:0 | 105 " + b.w("8") +
                                         " 126 w:0 11 | 105 " + b.w("1 254 1") + " 126 w:0 7 | 105 w:65491 113"));
    EXPECT_EQ(b.at(select, 13 + 23),
              bytes("0 0 w:0 22 0 w:24 36 d:0 | 0 0 w:0 | 106 w:5 105 w:65491 86 64 w:10"
                    " | 105 " + b.w("Last command: ") + " 106 w:5 26 121 | 36"));
    EXPECT_EQ(b.at(modify, 13 + 25),
              bytes("0 0 w:0 22 0 w:25 36 d:0 | 0 0 w:0 | 106 w:4 105 " + b.w("0") +
                    " 53 64 w:12 | 106 w:4 105 w:65488 133 16 w:4 | 36"));
    // STYLE was given 'boxed' by the second DEFINE.
    EXPECT_EQ(b.at(init2, 9 + 9), bytes("22 0 w:26 36 d:0 | 0 0 w:0 105 " +
                                        b.w("Macro set everyday (boxed) ready") + " 121 36"));
    const std::pair<int, uint32_t> bodies[] = {{21, init1 + 13}, {22, exit + 13}, {23, load + 13},
                                               {24, select + 13}, {25, modify + 13}, {26, init2 + 9}};
    for (auto [index, body] : bodies) EXPECT_EQ(b.link_value(index), body) << index;
}

// qxdump's listing of the same module: the stubs with their link entries
// and chain, link entries of each kind, the keysets and a shared bucket.
TEST(MacroSet, QxdumpListsStubsLinksAndKeysets) {
    const Build& b = release();
    ASSERT_EQ(b.status, 0) << b.out;
    auto hex = [](uint32_t v) {
        char s[16];
        std::snprintf(s, sizeof s, "0x%06x", v);
        return std::string(s);
    };
    const uint32_t init1 = b.dword(INIT_CHAIN), exit = b.dword(EXIT_CHAIN), load = b.dword(LOAD_CHAIN);
    const uint32_t select = b.dword(SELECT_CHAIN), modify = b.dword(MODIFY_CHAIN), init2 = modify + 13 + 25;
    const uint32_t save_all = b.dword(COMMAND_BUCKETS + 4 * 62);
    const std::string lines[] = {
        "  " + hex(init1) + "  init  stub header 0 0 0x0000  call_link 0 21 \"INIT\" -> body " + hex(init1 + 13) +
            "  chain_jump " + hex(init2) + "\n",
        "  " + hex(init2) + "  init  call_link 0 26 \"INIT\" -> body " + hex(init2 + 9) + "  return\n",
        "  " + hex(exit) + "  exit  stub header 0 0 0x0000  call_link 0 22 \"EXIT\" -> body " + hex(exit + 13) +
            "  return\n",
        "  " + hex(load) + "  load  stub header 0 1 0x0001  call_link 1 23 \"LOAD\" -> body " + hex(load + 13) +
            "  return\n",
        "  " + hex(select) + "  select  stub header 0 0 0x0000  call_link 0 24 \"SELECT\" -> body " +
            hex(select + 13) + "  return\n",
        "  " + hex(modify) + "  modify  stub header 0 0 0x0000  call_link 0 25 \"MODIFY\" -> body " +
            hex(modify + 13) + "  return\n",
        "  2  universal  \".\"  value 2  mark 99\n",
        "  6  keyset  \"MY_KEYS\"  value " + hex(b.link_value(6)) + "  mark 0\n",
        "  7  proc  \"SPLIT_AT\"  value " + hex(FIRST_BODY + 91) + "  mark 0\n",
        "  17  proc_ref  \"ISNUM\"  value 0  mark 0\n",
        "  18  universal  \"COMPLETE_MODE\"  value 0  mark 0\n",
        "  " + hex(b.link_value(6)) + "  keyset \"MY_KEYS\"  flags 1 overlay  first " + hex(b.link_value(6) + 6) +
            "\n",
        "  " + hex(b.dword(DEFAULT_KEYSET)) + "  keyset (default) \"EDIT_KEYS\"  flags 1 overlay  first " +
            hex(b.dword(DEFAULT_KEYSET) + 6) + "\n",
        "  " + hex(save_all) + "  bucket 62  \"SAVE_ALL\"  body " + hex(save_all + 16) + " (distance 10)  next 0 (none)\n",
        "  " + hex(save_all + 8) + "  bucket 69  \"SA\"  body " + hex(save_all + 16) + " (distance 2)  next 0 (none)\n",
        // The prelude's EDIT_KEYS header, left behind when EDIT_KEYS was
        // opened again.
        "unreferenced code area\n  0x000178  6 bytes: 01 00 ff ff ff ff\n",
    };
    for (const std::string& line : lines) EXPECT_TRUE(contains(b.dump, line)) << line << b.dump;
}

// The debug builds compile the branches of TRACE: with DEBUG=1 it says
// WHERE '-' WHAT (each blank joined as its own text); with DEBUG=2 it first
// counts in the universal TRACE_COUNT, link entry 15, made right after TRACE.
TEST(MacroSet, DebugBuildsCompileTheirBranches) {
    const Build& d1 = debug1();
    const Build& d2 = debug2();
    ASSERT_EQ(d1.status, 0) << d1.out;
    ASSERT_EQ(d2.status, 0) << d2.out;
    const std::string say = "106 w:9240 105 " + d1.w(" ") + " 26 105 " + d1.w("-") + " 26 105 " + d1.w(" ") +
                            " 26 106 w:9242 26 121";
    EXPECT_EQ(d1.at(d1.link_value(14), 28), bytes("0 2 w:3 | " + say + " | 105 w:65491 113"));
    EXPECT_EQ(d1.word(UNIVERSAL_COUNT), 7);  // and TRACING
    ASSERT_EQ(d2.link_name(15), "TRACE_COUNT");
    EXPECT_EQ(d2.link_kind(15), UNIVERSAL);
    EXPECT_EQ(d2.at(d2.link_value(14), 4 + 10 + 32 + 4),
              bytes("0 2 w:3 | 106 w:15 105 w:65488 12 16 w:15"
                    " | 106 w:15 105 " + d2.w(":") + " 26 105 " + d2.w(" ") + " 26 106 w:9240 26 105 " + d2.w(" ") +
                    " 26 105 " + d2.w("-") +
                    " 26 105 " + d2.w(" ") + " 26 106 w:9242 26 121 | 105 w:65491 113"));
    EXPECT_EQ(d2.word(UNIVERSAL_COUNT), 8);
    EXPECT_FALSE(contains(release().dump, "TRACE_COUNT"));
}

}  // namespace
}  // namespace qtav::testing
