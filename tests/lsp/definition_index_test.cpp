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

// Sources on which the light scan still differs from the translator, and
// why: it reads every COMPILE IF branch, and it takes a UNIVERSAL that is no
// longer a declaration for one.
const std::set<std::string> LIGHT_SCAN_DIFFERS = {
    "examples/tracing.q",                                            // COMPILE IF
    "tests/macro_set/source/editor.q",                               // COMPILE IF
    "tests/macro_set/source/settings.q",                             // COMPILE IF
    "tests/qxdump/round_trip_cases/key_definition_behind_a_body.q",  // COMPILE IF
    "tests/qxdump/round_trip_cases/names_alike_in_28_characters.q",  // UNIVERSAL
    "tests/qxdump/round_trip_cases/names_alike_declared_in_two_bodies.q",
    "tests/qxdump/round_trip_cases/found_by_fuzzing_69d9685b0b640ee1.q",
};

// Every source of the project that compiles (with its folder's includes):
// the light scan finds what the events say, but on the sources above.
TEST(DefinitionIndex, TheLightScanAgreesWithTheEventsOnEverySourceThatCompiles) {
    const fs::path root = QTAV_SOURCE_DIR;
    int compared = 0;
    std::set<std::string> differing;
    for (const char* folder :
         {"examples", "tests/macro_set/source", "tests/qxdump/round_trip_cases", "tests/editor", "fuzz/corpus"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".q") continue;
            const std::string text = text_of(entry.path());
            CompileRequest request;
            request.working_directory = entry.path().parent_path().string();
            request.main_file = entry.path().filename().string();
            request.check_only = true;
            if (compile(request).status != 0) continue;
            ++compared;
            const std::string name = fs::relative(entry.path(), root).string();
            const auto light = lines_of(scan_definitions(text));
            const auto events = lines_of(index_definitions(text, entry.path().string()));
            if (light != events) differing.insert(name);
            if (!LIGHT_SCAN_DIFFERS.count(name)) {
                EXPECT_EQ(light, events) << name;
            }
        }
    }
    EXPECT_GT(compared, 100);
    // A source that now agrees leaves the list.
    for (const std::string& name : LIGHT_SCAN_DIFFERS) EXPECT_TRUE(differing.count(name)) << name << " agrees now";
}

}  // namespace
}  // namespace qtav::lsp
