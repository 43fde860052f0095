// The search that mends a written source whose texts or link entries come
// back in another order. Each case takes the plan the writer made for a
// small module, spoils one choice the module does not record (the body
// that declares a universal, UNIVERSAL *, the keyset of a header defined
// again, the order of two operands), checks that the spoilt source no
// longer gives the module back, and expects the search to find one that
// does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/order_search.h"
#include "tools/qxdump/round_trip.h"
#include "tools/qxdump/source_plan.h"
#include "translator/run/reserved_names.h"

namespace qtav {
namespace {

using qxdump::Definition;
using qxdump::SourcePlan;

// The n-th definition of a kind (0 the first), not counting the prelude's keyset.
Definition& nth(SourcePlan& plan, Definition::Kind kind, int n) {
    for (Definition& d : plan.defs)
        if (d.kind == kind && !d.prelude && n-- == 0) return d;
    throw std::runtime_error("no such definition");
}

// The index of the link entry named `name`.
uint16_t link_named(const qxdump::Module& m, const std::string& name) {
    for (const qxdump::Link& l : m.links)
        if (l.index && m.texts.at(l.name) == name) return l.index;
    throw std::runtime_error("no link entry " + name);
}

struct SpoiltPlan {
    const char* what;
    const char* source;
    std::function<void(const qxdump::Module&, SourcePlan&)> spoil;
};

const SpoiltPlan kCases[] = {
    // V is pooled before 'x': FIRST declared it, though only SECOND uses it.
    {"a universal declared in a later body",
     "defc first\n  universal u, v\n  u = 'x'\n\ndefc second\n  universal v\n  v = 'y'\n",
     [](const qxdump::Module& m, SourcePlan& plan) {
         std::erase(nth(plan, Definition::Kind::Command, 0).universals, link_named(m, "V"));
     }},
    // X is pooled after 'hello': made where it is first assigned.
    {"a universal declared where UNIVERSAL * made it",
     "defmain\n  universal *\n  sayerror 'hello'\n  x = 1\n",
     [](const qxdump::Module& m, SourcePlan& plan) {
         Definition& d = nth(plan, Definition::Kind::Main, 0);
         d.star = false;
         d.universals = {link_named(m, "X")};
     }},
    // The first header of ONE makes ONE's entry, before TWO's.
    {"a header defined again given another keyset",
     "defkeys one\ndef 'a' = 'x'\n\ndefkeys two\ndef 'b' = 'y'\n\ndefkeys one\ndef 'c' = 'z'\n",
     [](const qxdump::Module& m, SourcePlan& plan) {
         nth(plan, Definition::Kind::Keyset, 0).link = link_named(m, "TWO");
     }},
    // The first three headers make A, B and C, in the order of the link table.
    {"three headers defined again given the keysets the other way round",
     "defkeys a\ndefkeys b\ndefkeys c\ndefkeys a\ndef 'a' = 'x'\ndefkeys b\ndefkeys c\n",
     [](const qxdump::Module& m, SourcePlan& plan) {
         nth(plan, Definition::Kind::Keyset, 0).link = link_named(m, "C");
         nth(plan, Definition::Kind::Keyset, 2).link = link_named(m, "A");
     }},
    // 'abc' is pooled when the argument ends, before X is read and made.
    {"a new universal written before the call it was read after",
     "defmain\n  universal *\n  y = length('abc') + x\n",
     [](const qxdump::Module&, SourcePlan& plan) {
         qxdump::Expr& sum = nth(plan, Definition::Kind::Main, 0).statements.at(0).values.at(0);
         ASSERT_EQ(sum.kind, qxdump::Expr::Kind::Binary);
         ASSERT_EQ(sum.token, TK_PLUS);
         std::swap(sum.args[0], sum.args[1]);
     }},
};

TEST(OrderSearch, MendsOneSpoiltChoice) {
    for (const SpoiltPlan& c : kCases) {
        SCOPED_TRACE(c.what);
        qxdump::CompiledSource first = qxdump::compile_source_text(c.source);
        ASSERT_EQ(first.status, 0);
        const qxdump::Module m = qxdump::read_module(first.module);
        SourcePlan plan = qxdump::plan_source(m);
        c.spoil(m, plan);
        qxdump::RecoveredSource spoilt = qxdump::print_source(m, first.attributes, plan);
        spoilt.differences = qxdump::compare_modules(m, first.attributes, qxdump::compile_source_text(spoilt.text));
        ASSERT_FALSE(spoilt.differences.empty()) << "the spoilt choice makes no difference:\n" << spoilt.text;
        qxdump::RecoveredSource mended = qxdump::search_order(m, first.attributes, plan, spoilt);
        EXPECT_TRUE(mended.differences.empty()) << mended.differences[0] << "\n" << mended.text;
        EXPECT_TRUE(qxdump::compare_modules(m, first.attributes, qxdump::compile_source_text(mended.text)).empty())
            << mended.text;
    }
}

// A module the search cannot mend keeps the best source it found: one that
// compiles and says which parts differ.
TEST(OrderSearch, WhatItCannotMendIsNamed) {
    qxdump::CompiledSource first = qxdump::compile_source_text(
        "defkeys one\ndef 'a' = 'x'\n\ndefkeys two\ndef 'b' = 'y'\n\ndefkeys one\ndef 'c' = 'z'\n");
    ASSERT_EQ(first.status, 0);
    const qxdump::Module m = qxdump::read_module(first.module);
    SourcePlan plan = qxdump::plan_source(m);
    // A key definition that reads another key: no choice of order brings the bytes back.
    nth(plan, Definition::Kind::Key, 0).keys.at(0).word = 'q';
    qxdump::RecoveredSource spoilt = qxdump::print_source(m, first.attributes, plan);
    spoilt.differences = qxdump::compare_modules(m, first.attributes, qxdump::compile_source_text(spoilt.text));
    ASSERT_FALSE(spoilt.differences.empty());
    qxdump::RecoveredSource best = qxdump::search_order(m, first.attributes, plan, spoilt);
    ASSERT_FALSE(best.differences.empty());
    EXPECT_EQ(qxdump::compile_source_text(best.text).status, 0) << best.text;
}

// A candidate's order of pooling comes from its run: every text in the
// order pooled, with the definition of the source that pooled it. A DEFC
// of two names is one definition; what the run pools before the main file
// belongs to none.
TEST(OrderSearch, ACandidateTellsWhichDefinitionPooledEachText) {
    const qxdump::CompiledSource c =
        qxdump::compile_source_text("defc a, b\n  sayerror 'one'\n\ndefproc p\n  sayerror 'two'\n");
    ASSERT_EQ(c.status, 0);
    EXPECT_TRUE(c.texts_pooled.empty());  // asked for by the search alone
    const qxdump::CompiledSource candidate =
        qxdump::compile_candidate("defc a, b\n  sayerror 'one'\n\ndefproc p\n  sayerror 'two'\n");
    ASSERT_EQ(candidate.status, 0);
    EXPECT_EQ(candidate.module, c.module);
    EXPECT_EQ(candidate.texts_pooled,
              (std::vector<std::string>{"RC", ".", "", "1", "EDIT_KEYS", "A", "B", "one", "P", "two"}));
    EXPECT_EQ(candidate.pooled_in, (std::vector<int>{-1, -1, -1, -1, -1, 0, 0, 0, 1, 1}));
}

}  // namespace
}  // namespace qtav
