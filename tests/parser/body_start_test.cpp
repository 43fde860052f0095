// The start of a definition body read through the lexer: statement ends,
// the RC alias and the UNIVERSAL lines.
#include <string>

#include "tests/symbols/symbols_fixture.h"
#include "translator/parser/names.h"
#include "translator/source/lexer.h"
#include "translator/symbols/symbol_table.h"

namespace qtav::testing {
namespace {

class BodyStartTest : public SymbolsTest {
protected:
    // Seeds the table, points the lexer at `text` (read from memory, its end
    // is END_OF_FILE), reads the first token, opens a body and runs its start.
    void start_body(const std::string& text) {
        seed();
        source = text;
        source.push_back('\0');
        SourceState& s = run.source.current;
        s.cursor = s.line_start = source.data();
        run.source.memory_start = source.data();
        run.source.memory_end = source.data() + source.size();
        run.lex.reading_option_text = true;
        next_token(run);
        open_scope(run);
        begin_body(run);
    }
    // Looks a name up (the current token becomes that name).
    Symbol* body_symbol(const char* name) {
        Symbol* s = find(name);
        return s && s->level == 1 ? s : nullptr;
    }

    std::string source;
};

TEST_F(BodyStartTest, UniversalLinesDeclareNames) {
    start_body("\r\n\r\nuniversal a, b\r\nUniversal c\r\nx = 1\r\n");
    EXPECT_EQ(run.lex.token.code, TK_IDENTIFIER);
    EXPECT_EQ(run.lex.token.view(), "X");
    EXPECT_EQ(run.symbols.last_local_ref, 8200);
    EXPECT_FALSE(run.symbols.universal_by_default);
    uint16_t ref = 3;
    for (const char* name : {"A", "B", "C"}) {
        SCOPED_TRACE(name);
        Symbol* s = body_symbol(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->promote, 1);
        EXPECT_EQ(s->ref, ref);
        EXPECT_EQ(run.links.entries[ref].kind, 10);
        ++ref;
    }
    Symbol* rc = body_symbol("RC");
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->kind, SymbolKind::Variable);
    EXPECT_EQ(rc->ref, 1);
}

TEST_F(BodyStartTest, StarEndsTheDeclarations) {
    start_body("universal a, *\r\nuniversal b\r\n");
    EXPECT_EQ(run.lex.token.code, TK_END_OF_STATEMENT);  // the one after '*'
    EXPECT_TRUE(run.symbols.universal_by_default);
    EXPECT_NE(body_symbol("A"), nullptr);
    EXPECT_EQ(find("B"), nullptr);
}

TEST_F(BodyStartTest, ListContinuesAfterACommaOnTheNextLine) {
    start_body("universal a,\r\n\r\n  b\r\n");
    EXPECT_NE(body_symbol("A"), nullptr);
    EXPECT_NE(body_symbol("B"), nullptr);
}

TEST_F(BodyStartTest, SettingNamesAreIgnored) {
    start_body("universal center_search, CenterSearch, join_after_wrap, joinafterwrap, two_spaces,"
               " twospaces, a, rc\r\n");
    EXPECT_EQ(run.links.count, 3);  // only A
    EXPECT_NE(body_symbol("A"), nullptr);
    EXPECT_EQ(find("TWOSPACES"), nullptr);
    EXPECT_EQ(body_symbol("RC")->ref, 1);
}

TEST_F(BodyStartTest, NoUniversalLine) {
    start_body("sayerror 'x'\r\n");
    EXPECT_EQ(run.lex.token.code, TK_SAYERROR);
    EXPECT_EQ(run.links.count, 2);
}

class BodyStartErrorTest : public BodyStartTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BodyStartErrorTest, OtherItemsAreErrors) { EXPECT_EQ(error_of([&] { start_body(GetParam()); }), 160); }

INSTANTIATE_TEST_SUITE_P(Items, BodyStartErrorTest,
                         ::testing::Values("universal 'x'\r\n", "universal\r\n", "universal a, 5\r\n",
                                           "universal a,\r\n"));

}  // namespace
}  // namespace qtav::testing
