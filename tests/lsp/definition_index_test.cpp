// The language server's index: what the translator's events say for a file
// that compiles, the light scan after the first error, and the two agreeing
// on every source the project holds that compiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lsp/definition_index.h"
#include "translator/api.h"

namespace qtav::lsp {
namespace {

namespace fs = std::filesystem;

// One line per definition: kind, name, name span, first line, detail.
std::vector<std::string> lines_of(const DefinitionIndex& index) {
    std::vector<std::string> out;
    for (const Definition& d : index.definitions) {
        std::ostringstream s;
        s << static_cast<int>(d.kind) << ' ' << d.name << " @" << d.name_span.line << ':' << d.name_span.start
          << '-' << d.name_span.end << " from " << d.first_line << " [" << d.detail << ']';
        out.push_back(s.str());
    }
    return out;
}

std::string text_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DefinitionIndex, ConstantsOnTheLinesAfterConst) {
    const std::string text =
        "const TRUE = 1,\n"
        "      FALSE = 0\n"
        "const A = 'x'\n"
        "      B = A\n"
        "defmain\n"
        "  x = B\n";
    const std::vector<std::string> want = {
        "5 TRUE @0:6-10 from 0 [1]", "5 FALSE @1:6-11 from 1 [0]", "5 A @2:6-7 from 2 ['x']",
        "5 B @3:6-7 from 3 [A]",     "0 defmain @4:0-7 from 4 []",
    };
    EXPECT_EQ(lines_of(index_definitions(text)), want);
    EXPECT_EQ(lines_of(scan_definitions(text)), want);
}

TEST(DefinitionIndex, EveryKindFromTheEventsAndTheRestAfterAnError) {
    const std::string text =
        "defproc p(a, var b)\n"  // 0
        "  universal u\n"        // 1
        "defc go, Run\n"         // 2
        "defkeys my_keys\n"      // 3
        "def a_x, 'a'-'z'\n"     // 4
        "defmain\n"              // 5
        "  x = (\n"              // 6: the error
        "defproc later\n"        // 7
        "const C = 1\n";         // 8
    const std::vector<std::string> got = lines_of(index_definitions(text));
    const std::vector<std::string> want = {
        "1 p @0:8-9 from 0 [(a, var b)]", "6 u @1:12-13 from 1 []",      "2 go @2:5-7 from 2 []",
        "2 Run @2:9-12 from 2 []",        "3 my_keys @3:8-15 from 3 []", "4 a_x @4:4-7 from 4 []",
        "4 'a'-'z' @4:9-16 from 4 []",    "0 defmain @5:0-7 from 5 []",  "1 later @7:8-13 from 7 []",
        "5 C @8:6-7 from 8 [1]",
    };
    EXPECT_EQ(got, want);
}

// What the light scan follows as the translator does: the COMPILE IF branch
// its constants choose (without them the condition does not read and the
// ELSE branch is taken), a UNIVERSAL after another on one line, and an
// event entry's keyword that ends an open IF, which begins nothing.
TEST(DefinitionIndex, TheLightScanFollowsCompileIfUniversalsAndTheEndOfAnIf) {
    const std::string text =
        "const DEBUG = 1\n"                   // 0
        "compile if DEBUG\n"                  // 1
        "defproc on\n"                        // 2
        "compile else\n"                      // 3
        "defproc off\n"                       // 4
        "compile endif\n"                     // 5
        "defmain universal a universal b\n"   // 6
        "  if 1 then\n"                       // 7
        "definit\n"                           // 8: ends the IF
        "  x = a\n";                          // 9
    const std::vector<std::string> want = {
        "5 DEBUG @0:6-11 from 0 [1]", "1 on @2:8-10 from 2 []", "0 defmain @6:0-7 from 6 []",
        "6 a @6:18-19 from 6 []",     "6 b @6:30-31 from 6 []",
    };
    const EventDefinitions events = definitions_from_events(text);
    EXPECT_EQ(events.covered, text.size());
    EXPECT_EQ(lines_of(events.index), want);
    EXPECT_EQ(lines_of(scan_definitions(text, events.constants)), want);
    std::vector<std::string> without = want;
    without[1] = "1 off @4:8-11 from 4 []";
    EXPECT_EQ(lines_of(scan_definitions(text)), without);
}

// Sources the light-scan fuzz target found the two differing on (each
// compiles): the scan must find what the events say.
TEST(DefinitionIndex, TheLightScanAgreesOnWhatTheFuzzerFound) {
    const std::vector<std::string> texts = {
        "const\r\ndefmain\r\n",                                // a CONST naming nothing
        "def f1,\r\n  f2 = stop\r\n",                          // keys read on after ','
        "def c_s  's=ave'\ndef c_q = 'quit'\n",                  // a string after a key starts the body
        "defproc c_f7m universal aaab\n",                        // a body's UNIVERSAL after no parameters
        std::string("compile if 0\ncompile else\nconst Q = 'x'") + std::string(4, '\0') + "\ncompile endif\n",
    };
    for (const std::string& text : texts) {
        const EventDefinitions events = definitions_from_events(text);
        ASSERT_EQ(events.covered, text.size()) << text;
        EXPECT_FALSE(events.index.definitions.empty()) << text;
        EXPECT_EQ(lines_of(scan_definitions(text, events.constants)), lines_of(events.index)) << text;
    }
}

// Where a body's statement list ends decides whether a definition keyword
// begins a definition: an IF reads the token that ends its last branch
// past, whatever it is. Each text compiles; the names are worked out from
// the statement grammar, and the events and the light scan must both give
// them.
TEST(DefinitionIndex, AnIfReadsTheTokenThatEndsItsBranchPast) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        // '|' starts no statement: the IF ends there, the DEFPROC begins p.
        {"defmain\n  if 1 then |\ndefproc p\n", {"defmain", "p"}},
        // The branch ends at DEFPROC itself: read past, it begins nothing.
        {"defmain\n  if 1 then\n    x = 1\ndefproc\n  y = 2\n", {"defmain"}},
        // LEAVE takes nothing: the name after it ends the IF; the loop goes on.
        {"defmain\n  loop\n    if 1 then leave stray\n  endloop\ndefproc p\n", {"defmain", "p"}},
        // A RETURN in a procedure takes a value, here two joined texts.
        {"defproc p\n  if 1 then return 'v' 'w'\n  endif\ndefproc q\n", {"p", "q"}},
        // In DEFMAIN it takes none: the name ends the IF, ENDIF ends the body.
        {"defmain\n  if 1 then return stray\n  x = 1\ndefproc q\n", {"defmain", "q"}},
        // Two IFs: DEFPROC ends the inner one, its name the outer one.
        {"defmain\n  if 1 then\n    if 2 then\ndefproc p\n  x = 1\ndefproc q\n", {"defmain", "q"}},
        // A parenthesised value runs over a line end after an operator.
        {"defmain\n  if 1 then x = (1 +\n 2) endif\ndefproc p\n", {"defmain", "p"}},
    };
    for (const Case& c : cases) {
        const EventDefinitions events = definitions_from_events(c.text);
        ASSERT_EQ(events.covered, c.text.size()) << c.text;
        std::vector<std::string> from_events, from_scan;
        for (const Definition& d : events.index.definitions) from_events.push_back(d.name);
        for (const Definition& d : scan_definitions(c.text, events.constants).definitions) from_scan.push_back(d.name);
        EXPECT_EQ(from_events, c.names) << c.text;
        EXPECT_EQ(from_scan, c.names) << c.text;
    }
}

// Sources on which the light scan may differ from the events: none now.
const std::set<std::string> LIGHT_SCAN_DIFFERS = {};

// Every source of the project that compiles (with its folder's includes):
// the light scan, given the constants the events define, finds what the
// events say.
TEST(DefinitionIndex, TheLightScanAgreesWithTheEventsOnEverySourceThatCompiles) {
    const fs::path root = QTAV_SOURCE_DIR;
    int compared = 0;
    for (const char* folder :
         {"examples", "tests/macro_set/source", "tests/qxdump/round_trip_cases", "tests/editor", "fuzz/corpus",
          "tests/fuzz_findings"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".q") continue;
            const std::string text = text_of(entry.path());
            CompileRequest request;
            request.working_directory = entry.path().parent_path().string();
            request.main_file = entry.path().filename().string();
            request.check_only = true;
            const std::string name = fs::relative(entry.path(), root).string();
            // The light-scan findings are kept because they compile.
            const int status = compile(request).status;
            if (name.starts_with("tests/fuzz_findings/light_scan/")) {
                EXPECT_EQ(status, 0) << name;
            }
            if (status != 0) continue;
            ++compared;
            const EventDefinitions events = definitions_from_events(text, entry.path().string());
            EXPECT_EQ(events.covered, text.size()) << name;
            const auto light = lines_of(scan_definitions(text, events.constants));
            const auto want = lines_of(events.index);
            // The first difference (the lists are longer than gtest shows).
            size_t i = 0;
            while (i < light.size() && i < want.size() && light[i] == want[i]) ++i;
            if (LIGHT_SCAN_DIFFERS.count(name)) {
                EXPECT_FALSE(light == want) << name << " agrees now: it leaves the list";
                continue;
            }
            EXPECT_TRUE(light == want) << name << ": scan " << (i < light.size() ? light[i] : "(end)")
                                       << ", events " << (i < want.size() ? want[i] : "(end)");
        }
    }
    EXPECT_GT(compared, 100);
}

}  // namespace
}  // namespace qtav::lsp
