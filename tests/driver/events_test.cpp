// The events a request asks for: definitions with the spans of their names
// and bodies, constants with their values, universals, locals, pooled
// texts, link entries, includes and tokens, in the order the run meets them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "translator/api.h"
#include "translator/run/reserved_names.h"
#include "translator/run/variable_numbers.h"

namespace qtav {
namespace {

struct Events : ::testing::Test {
    std::map<std::string, std::string> held;  // host path -> text
    CompileRequest request;
    CompileResult result;

    void compile_held(bool tokens = false) {
        request.working_directory = "/src";
        request.main_file = "a.q";
        request.want_events = true;
        request.want_tokens = tokens;
        request.source_text = [this](std::string_view path) -> std::optional<std::string> {
            auto it = held.find(std::string(path));
            if (it == held.end()) return std::nullopt;
            return it->second;
        };
        result = compile(request);
    }
    // The events of a type in the held files (not those of the prelude).
    std::vector<const Event*> of(EventType type) const {
        std::vector<const Event*> found;
        for (const Event& e : result.events)
            if (e.type == type && e.span.file >= 0) found.push_back(&e);
        return found;
    }
    // The bytes of a span in its held file.
    std::string text_of(const SourceSpan& span) const {
        if (span.file < 0 || span.begin < 0 || span.end < span.begin) return "?";
        if (static_cast<size_t>(span.file) >= result.event_files.size()) return "?";
        const std::string& text = held.at(result.event_files[static_cast<size_t>(span.file)]);
        if (static_cast<size_t>(span.end) > text.size()) return "?";
        return text.substr(static_cast<size_t>(span.begin), static_cast<size_t>(span.end - span.begin));
    }
};

TEST_F(Events, DefinitionsWithTheirNamesAndBodies) {
    held["/src/a.q"] =
        "defproc Hello(a)\r\n"  // 0..17
        "  x = a\r\n"           // 18..26
        "defc go, Run\r\n"      // 27..40
        "  y = 2\r\n"           // 41..49
        "defkeys my_keys\r\n"   // 50..66
        "def a_x, 'q'\r\n"      // 67..80
        "  z = 3\r\n"
        "defmain\r\n"
        "  w = 4\r\n";
    compile_held();
    ASSERT_EQ(result.status, 0) << result.standard_output;
    ASSERT_EQ(result.event_files, std::vector<std::string>{"/src/a.q"});
    std::vector<std::string> begun, ended;
    for (const Event* e : of(EventType::DefinitionBegun)) begun.push_back(e->kind + " " + e->name);
    for (const Event* e : of(EventType::DefinitionEnded)) ended.push_back(e->kind + " " + e->name);
    // Names as written; a key given as a string by its text.
    const std::vector<std::string> names = {"DEFPROC Hello", "DEFC go", "DEFC Run",       "DEFKEYS my_keys",
                                            "DEF a_x",       "DEF 'q'", "DEFMAIN defmain"};
    EXPECT_EQ(begun, names);
    EXPECT_EQ(ended, names);
    const std::vector<const Event*> e = of(EventType::DefinitionEnded);
    ASSERT_EQ(e.size(), names.size());
    EXPECT_EQ(text_of(e[0]->span), "Hello");
    EXPECT_EQ(e[0]->span.begin, 8);
    // A body from its keyword to its last line's end.
    EXPECT_EQ(e[0]->body.begin, 0);
    EXPECT_GE(e[0]->body.end, 25);
    EXPECT_LE(e[0]->body.end, 27);
    EXPECT_EQ(text_of(e[1]->span), "go");
    EXPECT_EQ(text_of(e[2]->span), "Run");
    EXPECT_EQ(e[1]->body.begin, 27);
    EXPECT_EQ(e[2]->body.begin, 27);
    EXPECT_EQ(e[2]->body.end, e[1]->body.end);
    EXPECT_EQ(text_of(e[3]->span), "my_keys");
    EXPECT_EQ(e[3]->body.begin, 50);
    EXPECT_EQ(text_of(e[4]->span), "a_x");
    EXPECT_EQ(text_of(e[5]->span), "'q'");
    EXPECT_EQ(e[4]->body.begin, 67);
    EXPECT_EQ(text_of(e[6]->span), "defmain");
}

// Every name the parser resolves, with what it resolved to and its place;
// nothing from a COMPILE IF branch that is passed over.
TEST_F(Events, NamesUsedWithWhatTheyResolvedTo) {
    held["/src/a.q"] =
        "const LIMIT = 3\r\n"
        "defproc helper(a, var b)\r\n"
        "  universal u\r\n"
        "  b = a + LIMIT + u\r\n"
        "  n = b\r\n"
        "  keys later_keys\r\n"
        "compile if 0\r\n"
        "  q = helper(n, n)\r\n"
        "compile endif\r\n"
        "defmain\r\n"
        "  z = 1\r\n"
        "  call Helper(z, z)\r\n"
        "defkeys later_keys\r\n";
    compile_held();
    ASSERT_EQ(result.status, 0) << result.standard_output;
    std::vector<std::string> used;
    for (const Event* e : of(EventType::NameUsed))
        used.push_back(e->kind + " " + e->name + " " + std::to_string(e->number) + " " + text_of(e->span));
    // Parameter 1 by value is 9240, parameter 2 by reference 9243; a body's
    // first local is 8201; a universal is numbered by its link entry.
    ASSERT_EQ(used.size(), 13u) << ::testing::PrintToString(used);
    const std::vector<std::string> expected = {
        "PARAMETER A 9240 a", "PARAMETER B 9243 b",        "PARAMETER B 9243 b",
        "PARAMETER A 9240 a", "CONSTANT LIMIT 0 LIMIT",    "UNIVERSAL U",
        "LOCAL N 8201 n",     "PARAMETER B 9243 b",        "KEYSET LATER_KEYS 0 later_keys",
        "LOCAL Z 8201 z",     "PROCEDURE HELPER 0 Helper", "LOCAL Z 8201 z",
        "LOCAL Z 8201 z"};
    for (size_t i = 0; i < used.size(); ++i) EXPECT_EQ(used[i].substr(0, expected[i].size()), expected[i]) << i;
    EXPECT_LE(std::stoi(used[5].substr(12)), LAST_UNIVERSAL_REF);
}

TEST_F(Events, ConstantsOnFollowingLinesUniversalsAndLocals) {
    held["/src/a.q"] =
        "const TRUE = 1,\r\n"
        "      FALSE = 0\r\n"
        "defmain\r\n"
        "  universal u\r\n"
        "  u = 1\r\n"
        "  v = 2\r\n"
        "  v2 = v\r\n";
    compile_held();
    ASSERT_EQ(result.status, 0) << result.standard_output;
    const std::vector<const Event*> c = of(EventType::ConstantDefined);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0]->name, "TRUE");
    EXPECT_EQ(c[0]->text, "1");
    EXPECT_EQ(text_of(c[0]->span), "TRUE");
    EXPECT_EQ(c[1]->name, "FALSE");
    EXPECT_EQ(c[1]->text, "0");
    EXPECT_EQ(c[1]->span.begin, 17 + 6);
    const std::vector<const Event*> u = of(EventType::UniversalDeclared);
    ASSERT_EQ(u.size(), 1u);
    EXPECT_EQ(u[0]->name, "u");
    // Locals are numbered from 8201 in the order first met.
    const std::vector<const Event*> l = of(EventType::LocalNumbered);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]->name, "V");
    EXPECT_EQ(l[0]->number, 8201);
    EXPECT_EQ(l[1]->name, "V2");
    EXPECT_EQ(l[1]->number, 8202);
}

// A constant's value as written runs from its first token to the end of
// its last: a COMPILE directive read after the value, or a '$' name whose
// text opens a comment, is no part of it; a directive between two of its
// tokens is.
TEST_F(Events, ValueAsWrittenEndsAtItsLastToken) {
    held["/src/a.q"] =
        "const A = 1 compile if 1\n"
        "compile endif\n"
        "const B = 2 +\n"
        "compile if 1\n"
        "  3\n"
        "compile endif\n"
        "const C = '/*'\n"
        "const D = 4 $C comment */\n";
    compile_held();
    ASSERT_EQ(result.status, 0) << result.standard_output;
    const std::vector<const Event*> c = of(EventType::ConstantDefined);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(text_of(c[0]->body), "1");
    EXPECT_EQ(text_of(c[1]->body), "2 +\ncompile if 1\n  3");
    EXPECT_EQ(c[1]->text, "5");
    EXPECT_EQ(text_of(c[2]->body), "'/*'");
    EXPECT_EQ(text_of(c[3]->body), "4");
}

TEST_F(Events, PooledTextsAndLinkEntriesInTheirOrder) {
    held["/src/a.q"] = "defproc p\r\n  sayerror 'hi'\r\n";
    compile_held();
    ASSERT_EQ(result.status, 0) << result.standard_output;
    // The run pools "" and "1" first; the procedure's name is pooled for its
    // link entry, a ProcDef (kind 9), before the text of its body.
    std::vector<std::string> order;
    for (const Event& e : result.events) {
        if (e.type == EventType::TextPooled) order.push_back("text " + e.text);
        if (e.type == EventType::LinkEntryMade && e.name == "P") order.push_back("link " + e.kind + " " + e.name);
    }
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(order[0], "text RC");
    EXPECT_EQ(order[1], "text .");
    EXPECT_EQ(order[2], "text ");
    EXPECT_EQ(order[3], "text 1");
    const auto at = [&](const std::string& s) { return std::find(order.begin(), order.end(), s) - order.begin(); };
    EXPECT_LT(at("text P"), at("link 9 P"));
    EXPECT_LT(at("link 9 P"), at("text hi"));
    EXPECT_LT(at("text hi"), static_cast<long>(order.size()));
}

TEST_F(Events, IncludesAndTokens) {
    held["/src/a.q"] = "include 'b.q'\r\ndefmain\r\n  x = 1\r\n  include 'c.q'\r\n";
    held["/src/b.q"] = "const B = 2\r\n";
    held["/src/c.q"] = "  y = 2\r\n";
    compile_held(true);
    ASSERT_EQ(result.status, 0) << result.standard_output;
    EXPECT_EQ(result.event_files, (std::vector<std::string>{"/src/a.q", "/src/b.q", "/src/c.q"}));
    std::vector<std::string> order;
    for (const Event& e : result.events) {
        if (e.span.file < 0 && e.type != EventType::IncludeClosed) continue;  // the prelude's
        if (e.type == EventType::IncludeOpened) order.push_back("open " + e.name + " at " + text_of(e.span));
        if (e.type == EventType::IncludeClosed) order.push_back("close " + e.name);
        if (e.type == EventType::ConstantDefined) order.push_back("const " + e.name);
        if (e.type == EventType::DefinitionBegun) order.push_back("def " + e.name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"open /src/b.q at include", "const B", "close /src/b.q",
                                               "def defmain", "open /src/c.q at include", "close /src/c.q"}));
    // Every token of the files, once and in order, with its bytes.
    std::vector<std::string> a_tokens;
    long long last_end = -1;
    int last_file = -1;
    for (const TokenRecord& t : result.tokens) {
        if (t.file < 0) continue;
        if (t.file == last_file) {
            EXPECT_GE(t.begin, last_end) << "a token handed twice";
        }
        last_file = t.file;
        last_end = t.end();
        if (t.file == 0 && t.code != TK_END_OF_STATEMENT) a_tokens.push_back(text_of({t.file, t.begin, t.end()}));
    }
    EXPECT_EQ(a_tokens,
              (std::vector<std::string>{"include", "'b.q'", "defmain", "x", "=", "1", "include", "'c.q'"}));
}

TEST_F(Events, NoneUnlessAskedFor) {
    held["/src/a.q"] = "defmain\r\n  x = 1\r\n";
    request.want_events = false;
    request.working_directory = "/src";
    request.main_file = "a.q";
    request.source_text = [this](std::string_view path) -> std::optional<std::string> {
        return held[std::string(path)];
    };
    result = compile(request);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.events.empty());
}

}  // namespace
}  // namespace qtav
