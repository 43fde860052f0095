// The symbol table and the link table driven through their operations, the
// current token set by hand as the lexer would leave it.
#include <string>

#include "tests/symbols/symbols_fixture.h"
#include "translator/symbols/link_table.h"
#include "translator/symbols/string_pool.h"
#include "translator/symbols/symbol_table.h"

namespace qtav::testing {
namespace {

using LinkTableTest = SymbolsTest;
using SymbolTableTest = SymbolsTest;

// Compares all four fields of a link entry; EXPECT lets one run report each field that differs.
// Kinds are given as plain numbers: 2 for ProcRef, 9 for Proc, 10 for a universal.
void expect_entry(const LinkEntry& e, uint32_t value, uint16_t name, uint8_t kind, uint8_t mark) {
    EXPECT_EQ(e.value, value);
    EXPECT_EQ(e.name, name);
    EXPECT_EQ(e.kind, kind);
    EXPECT_EQ(e.mark, mark);
}

TEST_F(LinkTableTest, SeedingMakesRcAndDot) {
    seed();
    ASSERT_EQ(run.links.count, 2);
    // Entry 0 stays all zero and is not counted, so real indexes start at 1.
    expect_entry(run.links.entries[0], 0, 0, 0, 0);
    // Each text takes its length plus 2 bytes downwards from 65500: "RC" lands at 65496 and "."
    // three bytes lower, at 65493.
    expect_entry(run.links.entries[1], 1, 65496, 10, 99);  // "RC" is the first text pooled
    expect_entry(run.links.entries[2], 2, 65493, 10, 99);  // "."
    EXPECT_EQ(run.symbols.universal_count, 2);
    Symbol* rc = find("RC");
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->kind, SymbolKind::Variable);
    EXPECT_EQ(rc->ref, 1);
    EXPECT_EQ(rc->level, 0);
    EXPECT_EQ(find("."), nullptr);  // entry 2 has no symbol
}

TEST_F(LinkTableTest, HoldsAtMost7935Entries) {
    seed();
    while (run.links.count < 1023) add_link_entry(run, LinkKind::Universal, "V");
    // Entries 0 to 1023 just fill 1024 slots; index 1024 needs one more, and the table grows by
    // 256 to 1280.
    EXPECT_EQ(run.links.capacity, 1024u);
    EXPECT_EQ(add_link_entry(run, LinkKind::Universal, "V"), 1024);
    EXPECT_EQ(run.links.capacity, 1280u);
    while (run.links.count < 7935) add_link_entry(run, LinkKind::ProcRef, "P");
    // 7935 entries and entry 0 take 7936 slots, which is 1024 + 27 * 256. The next one ends with
    // message 255.
    EXPECT_EQ(error_of([&] { add_link_entry(run, LinkKind::ProcRef, "P"); }), 255);
    // The refused entry must not have damaged the last one. Pooling "P" again returns the offset
    // it already has.
    expect_entry(run.links.entries[7935], 0, pool_string(run, "P"), 2, 0);
}

TEST_F(LinkTableTest, ChangesBeyondTheTableAreIgnored) {
    seed();
    uint16_t i = add_link_entry(run, LinkKind::ProcRef, "Q");
    set_link_kind(run, i, LinkKind::Proc);
    set_link_value(run, i, 4711);
    expect_entry(run.links.entries[i], 4711, pool_string(run, "Q"), 9, 0);
    // 1024 is the first index past the capacity and 65535 the largest a 16-bit index can have;
    // neither call may write or make the table grow.
    set_link_kind(run, 1024, LinkKind::Proc);
    set_link_value(run, 65535, 1);
    EXPECT_EQ(run.links.capacity, 1024u);
}

TEST_F(SymbolTableTest, CreationMakesTheLinkEntryOfItsKind) {
    seed();
    run.image.module_offset = 1000;
    // Each row expects value 0, so with a code position other than 0 the test also shows that
    // creation does not store that position in the entry.
    run.code.code_length = 24;  // code position 1024
    struct Row {
        const char* name;
        SymbolKind kind;
        bool promote;
        uint8_t link_kind;  // 0: no entry
        uint32_t value;
    };
    const Row rows[] = {
        {"PR", SymbolKind::ProcRef, true, 2, 0},     {"PD", SymbolKind::ProcDef, false, 9, 0},
        {"KD", SymbolKind::KeysetDef, true, 4, 0}, {"KR", SymbolKind::KeysetRef, true, 5, 0},
        {"U", SymbolKind::Variable, true, 10, 0},      {"L", SymbolKind::Variable, false, 0, 0},
        {"C", SymbolKind::Command, false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        uint16_t count_before = run.links.count;
        Symbol* s = create(row.name, row.kind, row.promote);
        EXPECT_EQ(s->kind, row.kind);
        EXPECT_EQ(s->level, 0);
        EXPECT_EQ(find(row.name), s);
        if (row.link_kind == 0) {
            // Kinds without a link entry end here; their `ref` is not checked.
            EXPECT_EQ(run.links.count, count_before);
            continue;
        }
        ASSERT_EQ(run.links.count, count_before + 1);
        // A new entry is appended, so the symbol's index equals the new count.
        EXPECT_EQ(s->ref, run.links.count);
        expect_entry(run.links.entries[s->ref], row.value, pool_string(run, row.name), row.link_kind, 0);
    }
    // Seeding leaves the count at 2 and U makes it 3; the promoted procedure and keyset rows do
    // not raise it.
    EXPECT_EQ(run.symbols.universal_count, 3);  // RC and U

    uint16_t count_before = run.links.count;
    Symbol* k = create("K", SymbolKind::Constant, false, "kk");
    EXPECT_EQ(k->value, "kk");
    EXPECT_EQ(run.links.count, count_before);
}

// The stored name is cut, but the sum covers the whole name. 28 A's give 1820, so the names ending
// in BC and CB both come to 1953, the one ending in B to 1886.
TEST_F(SymbolTableTest, NamesAreCutTo28Characters) {
    const std::string a28(28, 'A');
    Symbol* s = create(a28 + "BC", SymbolKind::Variable, false);
    EXPECT_EQ(s->name_view(), a28);
    // Same first 28 characters and the same character sum: the same symbol.
    EXPECT_EQ(find(a28 + "CB"), s);
    // Same first 28 characters, another sum: another bucket, not found.
    EXPECT_EQ(find(a28 + "B"), nullptr);
    EXPECT_EQ(find(a28), nullptr);
}

// "AB" and "BA" both sum to 131 and share a bucket, so the lookup has to compare the names
// themselves.
TEST_F(SymbolTableTest, NamesOfOneBucketAreToldApart) {
    Symbol* ab = create("AB", SymbolKind::Variable, false);
    Symbol* ba = create("BA", SymbolKind::Variable, false);
    EXPECT_EQ(find("AB"), ab);
    EXPECT_EQ(find("BA"), ba);
    EXPECT_EQ(find("A"), nullptr);
}

TEST_F(SymbolTableTest, NamesOfOneBucketAndLengthsEightApart) {
    // AB and IIIIIIIIIM have the same character sum (131 and 131 + 3 * 201
    // are one bucket) and lengths eight apart.
    ASSERT_EQ(name_bucket("AB"), name_bucket("IIIIIIIIIM"));
    Symbol* ab = create("AB", SymbolKind::Variable, true);
    Symbol* long_name = create("IIIIIIIIIM", SymbolKind::Variable, true);
    open_body();
    Symbol* local = create("AB", SymbolKind::Variable, false);
    EXPECT_EQ(find("AB"), local);
    EXPECT_EQ(find("IIIIIIIIIM"), long_name);
    EXPECT_EQ(find("IIIIIIIIIN"), nullptr);
    close_scope(run);
    EXPECT_EQ(find("AB"), ab);
    EXPECT_EQ(find("IIIIIIIIIM"), long_name);
}

// Closing a scope drops the plain local X and moves the promoted Q, U and KS to level 0, where
// later bodies can find them.
TEST_F(SymbolTableTest, ClosingABodyKeepsOnlyPromotedSymbols) {
    seed();
    open_body();
    Symbol* q = create("Q", SymbolKind::ProcRef, true);
    const uint16_t q_index = q->ref;
    create("X", SymbolKind::Variable, false)->ref = 8201;
    Symbol* u = create("U", SymbolKind::Variable, true);
    create("KS", SymbolKind::KeysetRef, true);
    close_scope(run);

    EXPECT_EQ(run.symbols.level, 0);
    EXPECT_EQ(find("X"), nullptr);
    Symbol* rc = find("RC");
    EXPECT_EQ(rc, run.symbols.rc_symbol);  // the alias is gone, the universal is back in front
    for (const char* name : {"Q", "U", "KS"}) {
        SCOPED_TRACE(name);
        Symbol* s = find(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->level, 0);
        // The mark is cleared with the move, so the symbols are ordinary module names from then
        // on.
        EXPECT_EQ(s->promote, 0);
    }
    // The same object has moved outwards; it is not a copy, so pointers to it stay good.
    EXPECT_EQ(find("U"), u);
    // A later definition completes the forward reference in the same entry.
    Symbol* later = find("Q");
    EXPECT_EQ(later->kind, SymbolKind::ProcRef);
    EXPECT_EQ(later->ref, q_index);
    expect_entry(run.links.entries[q_index], 0, pool_string(run, "Q"), 2, 0);

    // A second body does not see the first one's promoted symbols as its own.
    open_body();
    EXPECT_EQ(find("Q")->level, 0);
    close_scope(run);
}

TEST_F(SymbolTableTest, PromotedSymbolsKeepTheirOrder) {
    open_scope(run);
    // Two symbols of one name may stand in the same scope; the lookup gives the newer.
    create("Z", SymbolKind::Variable, true);
    Symbol* newer = create("Z", SymbolKind::KeysetRef, true);
    ASSERT_EQ(find("Z"), newer);
    close_scope(run);
    // Re-inserted oldest first, so the newer one still hides the older.
    EXPECT_EQ(find("Z"), newer);
}

TEST_F(SymbolTableTest, LocalsAreNumberedFrom8201AndMustBeAssignedFirst) {
    seed();
    open_body();
    // False means that the next name may be new, as for an assignment target. Resolving a name
    // sets it back to true, so the tests clear it before each target.
    run.symbols.must_exist = false;
    Operand x = resolve("X");  // x = 1
    EXPECT_EQ(x.kind, OperandKind::Var);
    EXPECT_EQ(x.ref, 8201);
    EXPECT_TRUE(run.symbols.must_exist);
    run.symbols.must_exist = false;
    EXPECT_EQ(resolve("Y").ref, 8202);  // y = x: y is new ...
    EXPECT_EQ(resolve("X").ref, 8201);  // ... and x is read
    EXPECT_EQ(run.symbols.last_local_ref, 8202);
    EXPECT_EQ(run.links.count, 2);  // locals have no link entries
    // must_exist is true again after X was read, so the unknown Z is an error and not a third
    // local.
    EXPECT_EQ(error_of([&] { resolve("Z"); }), 257);
}

TEST_F(SymbolTableTest, RcIsSeenInEveryBody) {
    seed();
    for (int body = 0; body < 2; ++body) {
        open_body();
        Operand rc = resolve("RC");
        EXPECT_EQ(rc.kind, OperandKind::Var);
        // 1 is the link entry made by seeding, not a local number, which would start at 8201.
        EXPECT_EQ(rc.ref, 1);
        close_scope(run);
    }
}

TEST_F(SymbolTableTest, ModuleNamesAreSeenOnlyUnderUniversalByDefault) {
    seed();
    open_body();
    run.symbols.universal_by_default = true;
    Symbol* u = create("U", SymbolKind::Variable, true);  // a universal made in the first body
    close_scope(run);
    // The entries of RC and "." come first, so U gets the third.
    ASSERT_EQ(u->ref, 3);

    open_body();
    run.symbols.must_exist = false;
    // universal_by_default is not set again in this body: the setting does not carry over from the
    // first, and the numbering of locals starts anew.
    EXPECT_EQ(resolve("U").ref, 8201);  // its own local
    close_scope(run);

    open_body();
    run.symbols.universal_by_default = true;
    EXPECT_EQ(resolve("U").ref, 3);
    uint16_t count = run.symbols.universal_count;
    Operand w = resolve("W");  // unknown: a new universal, no error
    // The new universal's entry is the last in the link table.
    EXPECT_EQ(w.ref, run.links.count);
    EXPECT_EQ(run.links.entries[w.ref].kind, 10);
    EXPECT_EQ(run.symbols.universal_count, count + 1);
    close_scope(run);
    EXPECT_EQ(find("W")->level, 0);
}

TEST_F(SymbolTableTest, ConstantsAreSeenFromEveryLevel) {
    seed();
    create("K", SymbolKind::Constant, false, "kk")->ref = 1;
    open_body();
    Operand k = resolve("K");
    EXPECT_EQ(k.kind, OperandKind::Const);
    // The operand carries the constant's text itself.
    EXPECT_EQ(k.text.view(), "kk");
    // As an assignment target a constant is an error.
    run.symbols.must_exist = false;
    EXPECT_EQ(error_of([&] { resolve("K", false); }), 151);
}

TEST_F(SymbolTableTest, OtherKindsAreNoVariables) {
    seed();
    create("P", SymbolKind::ProcDef, false);
    open_body();
    // Even when unknown names would become universals, P is found as a procedure and refused
    // instead of being made anew.
    run.symbols.universal_by_default = true;
    EXPECT_EQ(error_of([&] { resolve("P"); }), 151);
}

TEST_F(SymbolTableTest, At1039LocalsTheNextIsAnError) {
    seed();
    open_body();
    // Stands for 1038 locals already numbered, 8201 to 9238, without creating them. One more gets
    // 9239, and the next has no number left.
    run.symbols.last_local_ref = 9238;
    run.symbols.must_exist = false;
    EXPECT_EQ(resolve("LAST").ref, 9239);
    run.symbols.must_exist = false;
    EXPECT_EQ(error_of([&] { resolve("ONE_MORE"); }), 244);
}

// Follows a declaration through its cases: a name of this body already, a new name, a name known
// from an earlier body, and a constant.
TEST_F(SymbolTableTest, DeclaringUniversals) {
    seed();
    open_body();
    declare("RC");  // the body's alias of RC: nothing happens
    declare("U");
    Symbol* u = find("U");
    ASSERT_NE(u, nullptr);
    // Marked for promotion, so the symbol outlives the body that declares it.
    EXPECT_EQ(u->promote, 1);
    EXPECT_EQ(u->ref, 3);
    EXPECT_EQ(run.links.entries[3].kind, 10);
    declare("U");  // again: a name of this body already
    EXPECT_EQ(find("U"), u);
    // 9240 is the first number past the locals. Declaring PARAM must leave that number alone and
    // add no link entry.
    create("PARAM", SymbolKind::Variable, false)->ref = 9240;
    declare("PARAM");
    EXPECT_EQ(find("PARAM")->ref, 9240);
    EXPECT_EQ(run.links.count, 3);
    close_scope(run);

    open_body();
    declare("U");  // known from the earlier body: a local alias
    Symbol* alias = find("U");
    // The alias lives at the body's level and is not promoted, so closing the body drops it. It
    // shares entry 3 with the outer symbol, so both names mean one variable and the link count
    // stays 3.
    EXPECT_EQ(alias->level, 1);
    EXPECT_EQ(alias->promote, 0);
    EXPECT_EQ(alias->ref, 3);
    EXPECT_EQ(resolve("U").ref, 3);
    EXPECT_EQ(run.links.count, 3);
    close_scope(run);
    // With the alias gone, the lookup reaches the original symbol again.
    EXPECT_EQ(find("U"), u);

    create("K", SymbolKind::Constant, false, "1");
    open_body();
    EXPECT_EQ(error_of([&] { declare("K"); }), 151);
}

}  // namespace
}  // namespace qtav::testing
