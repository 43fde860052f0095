// The source of a module with line records (/T) is compiled again with /T
// and compared but for its records: whatever else differs is named, also
// in a damaged module whose bytes happen to form a record, and a source
// that does not compile says so instead of counting records placed.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/round_trip.h"
#include "tools/qxdump/source_writer.h"
#include "translator/codegen/instructions.h"

namespace qtav {
namespace {

using Bytes = std::vector<uint8_t>;

// The first instruction with the code in the module's bodies.
const DecodedInstruction& first_with(const qxdump::Module& m, uint16_t code, int skip = 0) {
    for (const auto& [at, body] : m.bodies)
        for (const DecodedInstruction& in : body.code)
            if (in.code == code && skip-- == 0) return in;
    throw std::runtime_error("no such instruction");
}

// The second `x = 1` (push_string, assign: six bytes) becomes a record of
// line 5 naming the text 1.
void assignment_to_record(Bytes& b, const qxdump::Module& m) {
    const DecodedInstruction& push = first_with(m, OP_PUSH_STRING, 1);
    const uint32_t text = push.operands[0].value;
    const uint8_t record[6] = {1, 0, static_cast<uint8_t>(text), static_cast<uint8_t>(text >> 8), 5, 0};
    std::copy(record, record + 6, b.begin() + push.offset);
}

// The loop head of the FOR (the for_next offset of for_init) moved on.
void for_head_moved(Bytes& b, const qxdump::Module& m) { b[first_with(m, OP_FOR_INIT).offset + 3] += 1; }

bool has_records_note(const qxdump::RecoveredSource& s) {
    for (const std::string& n : s.notes)
        if (n.starts_with(qxdump::LINE_RECORDS_NOTE)) return true;
    return false;
}

TEST(TracedSource, ComparedButForItsLineRecords) {
    const std::string loop = "defmain\n  x = 1\n  x = 1\n  for i = 1 to 3\n    sayerror i\n  endfor\n";
    const struct {
        const char* what;
        std::string source;
        bool traced;
        std::function<void(Bytes&, const qxdump::Module&)> damage;
        std::vector<std::string> differences;
    } cases[] = {
        {"/T module", loop, true, nullptr, {}},
        {"/T module, FOR head moved", loop, true, for_head_moved, {"main entry"}},
        // Taken for a /T module: compared, and only a record differs.
        {"plain module, an assignment made a record", loop, false, assignment_to_record, {}},
        {"plain module, an assignment made a record, FOR head moved",
         loop,
         false,
         [](Bytes& b, const qxdump::Module& m) {
             assignment_to_record(b, m);
             for_head_moved(b, m);
         },
         {"main entry"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qxdump::CompiledSource first = qxdump::compile_source_text(
            c.source, c.traced ? std::vector<std::string>{"/T"} : std::vector<std::string>{});
        ASSERT_EQ(first.status, 0);
        Bytes bytes = first.module;
        if (c.damage) c.damage(bytes, qxdump::read_module(first.module));
        const qxdump::RecoveredSource s = qxdump::write_source(qxdump::read_module(bytes), first.attributes);
        EXPECT_TRUE(s.line_records);
        EXPECT_EQ(s.differences, c.differences) << s.text;
        EXPECT_TRUE(has_records_note(s));
    }
}

// An expression the original wrote over continued lines, 10,500 bytes:
// under /T it is broken onto the lines after its own, which the original
// took too, and compiles with every record on its line (the assignment's,
// the SAYERROR's on line 51, and the one the end of the file makes).
TEST(TracedSource, AStatementLongerThanAWindowIsBrokenOntoTheLinesAfterIt) {
    std::string source = "defmain\n  x = rc";
    for (int line = 0; line < 50; ++line) {
        for (int k = 0; k < 42; ++k) source += " + rc";
        source += line + 1 < 50 ? " +\n   rc" : "\n";
    }
    source += "  sayerror x\n";
    qxdump::CompiledSource first = qxdump::compile_source_text(source, {"/T"});
    ASSERT_EQ(first.status, 0);
    const qxdump::RecoveredSource s = qxdump::write_source(qxdump::read_module(first.module), first.attributes);
    EXPECT_EQ(s.differences, std::vector<std::string>{});
    EXPECT_EQ(s.notes, std::vector<std::string>{"compiled with /T: 3 of 3 line records on their lines"});
}

// Control bytes of a PARSE literal are written as escapes, which a
// template cannot break: four literals of 1,600 such bytes make a line
// that fits no window.
TEST(TracedSource, ASourceThatDoesNotCompileSaysSoAndCountsNothing) {
    const std::string literal = "'" + std::string(1600, '\x01') + "'";
    const std::string source =
        "defmain\n  parse arg a " + literal + " b " + literal + " c " + literal + " d " + literal + " e\n";
    qxdump::CompiledSource first = qxdump::compile_source_text(source, {"/T"});
    ASSERT_EQ(first.status, 0);
    const qxdump::RecoveredSource s = qxdump::write_source(qxdump::read_module(first.module), first.attributes);
    EXPECT_EQ(s.differences, std::vector<std::string>{"the recovered source does not compile (message 18)"});
    EXPECT_FALSE(has_records_note(s));
}

}  // namespace
}  // namespace qtav
