// qxdump --source proven the strongest way: every Q source the suite has is
// compiled, its source recovered from the module and compiled again; the
// two modules must be the same bytes with the same attributes. Under /T the
// recovered source keeps the statements on their recorded lines as far as
// one file can; how far is measured and reported.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

#include "tests/support/programs.h"
#include "tests/support/temp_files.h"
#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/round_trip.h"
#include "tools/qxdump/source_writer.h"
#include "translator/codegen/instructions.h"

namespace qtav {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

struct Source {
    std::string name;
    std::string text;
    std::string dir;  // where its includes are found
};

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void add_files(std::vector<Source>& out, const fs::path& dir, bool recursive = false) {
    if (!fs::exists(dir)) return;
    std::vector<fs::path> files;
    if (recursive) {
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".q") files.push_back(e.path());
    } else {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) out.push_back({p.string(), read_text(p), p.parent_path().string()});
}

// The suite's sources: the fuzz seeds (the examples, the sources of every
// test and case file, the conformance sample, lexer corners, slices of the
// benchmark shapes), the kept fuzz corpus, the macro set and the sources
// of these tests, and the benchmark generator's programs of every shape.
std::vector<Source> suite_sources(const TempDir& dir) {
    std::vector<Source> out;
    const fs::path root = QTAV_SOURCE_DIR;
    testing::ProgramResult seeds =
        testing::run_program({"/usr/bin/env", "python3", (root / "fuzz/seeds.py").string(), "--only", "source",
                              "--extra", (root / "../shared/conformance").string(), dir.file("seeds")});
    EXPECT_EQ(seeds.status, 0) << seeds.err;
    add_files(out, dir.file("seeds/source"));
    add_files(out, root / "fuzz/corpus/source");
    add_files(out, root / "tests/macro_set/source");
    add_files(out, root / "tests/qxdump", true);
    add_files(out, root / "examples");
    testing::ProgramResult bench =
        testing::run_program({"/usr/bin/env", "python3", (root / "bench/gen.py").string(), "--mb", "0.05",
                              "--budget", "40000", dir.file("bench")});
    EXPECT_EQ(bench.status, 0) << bench.err;
    for (const char* shape : {"module", "expressions", "dense", "skipped", "comments", "includes"}) {
        fs::path main = fs::path(dir.file("bench")) / shape / "main.q";
        EXPECT_TRUE(fs::exists(main)) << main;
        if (fs::exists(main)) out.push_back({main.string(), read_text(main), main.parent_path().string()});
    }
    return out;
}

// Compiles a source the way the fuzz target does: as in.q, its includes
// found through TAVPATH.
qxdump::CompiledSource compile(const Source& s, const std::vector<std::string>& options = {}) {
    return qxdump::compile_source_text(s.text, options, "in.q", s.dir);
}

// The line numbers of the source_line records of the file that has the
// most of them (the others are included files, whose lines one recovered
// file cannot hold), in code order.
std::vector<uint32_t> recorded_lines(const qxdump::Module& m) {
    std::map<uint32_t, std::vector<uint32_t>> per_file;
    for (const auto& [offset, body] : m.bodies)
        for (const DecodedInstruction& in : body.code)
            if (in.code == OP_SOURCE_LINE) per_file[in.operands[0].value].push_back(in.operands[1].value);
    std::vector<uint32_t> most;
    for (auto& [file, lines] : per_file)
        if (lines.size() > most.size()) most = lines;
    return most;
}

// How many of `want` appear in `got` in the same order.
long kept_in_order(const std::vector<uint32_t>& want, const std::vector<uint32_t>& got) {
    long kept = 0;
    size_t j = 0;
    for (uint32_t line : want) {
        size_t k = j;
        while (k < got.size() && got[k] != line) ++k;
        if (k < got.size()) {
            ++kept;
            j = k + 1;
        }
    }
    return kept;
}

struct RoundTrip : ::testing::Test {
    TempDir dir;
    std::vector<Source> sources;
    void SetUp() override { sources = suite_sources(dir); }
};

TEST_F(RoundTrip, EveryModuleOfTheSuiteComesBackByteIdentical) {
    int modules = 0, identical = 0, searched = 0;
    for (const Source& s : sources) {
        qxdump::CompiledSource first = compile(s);
        if (first.status != 0) continue;  // a source that does not compile is no test here
        ++modules;
        SCOPED_TRACE(s.name);
        try {
            qxdump::Module m = qxdump::read_module(first.module);
            qxdump::RecoveredSource recovered = qxdump::write_source(m, first.attributes);
            std::vector<std::string> differences =
                qxdump::compare_modules(m, first.attributes, qxdump::compile_source_text(recovered.text));
            if (recovered.compiles > 1) ++searched;
            if (differences.empty()) {
                ++identical;
            } else {
                ADD_FAILURE() << differences[0] << "\n--- recovered source ---\n" << recovered.text;
            }
        } catch (const qxdump::ReadError& e) {
            ADD_FAILURE() << e.message;
        }
    }
    std::cout << "round trip: " << identical << " of " << modules << " modules byte-identical ("
              << (modules ? 100.0 * identical / modules : 0.0) << " %); " << searched
              << " of them needed the search for their order\n";
    RecordProperty("modules", modules);
    RecordProperty("identical", identical);
    EXPECT_GT(modules, 300) << "the suite's sources were not all found";
    EXPECT_EQ(identical, modules);
}

TEST_F(RoundTrip, UnderLineRecordsTheStatementsStayOnTheirLines) {
    long records = 0, kept = 0;
    int modules = 0, same_lines = 0, traced_differ = 0;
    for (const Source& s : sources) {
        qxdump::CompiledSource first = compile(s, {"/T"});
        if (first.status != 0) continue;
        SCOPED_TRACE(s.name);
        qxdump::Module m = qxdump::read_module(first.module);
        std::vector<uint32_t> want = recorded_lines(m);
        if (want.empty()) continue;
        ++modules;
        qxdump::RecoveredSource recovered = qxdump::write_source(m, first.attributes);
        EXPECT_TRUE(recovered.line_records);
        // Compared but for the records: where the plain module came back
        // from the first source written, the traced one comes back as well
        // (where the order had to be searched for, the traced source,
        // which is not searched, may differ, and says so). The records in
        // what a keyset defined again left behind, which nothing refers
        // to, are not found, and such a module is not taken as exact.
        qxdump::CompiledSource plain = compile(s);
        if (plain.status == 0 && m.unreferenced.empty()) {
            qxdump::RecoveredSource p = qxdump::write_source(qxdump::read_module(plain.module), plain.attributes);
            if (p.compiles == 1 && p.differences.empty()) {
                EXPECT_EQ(recovered.differences, std::vector<std::string>{}) << recovered.text;
            }
        }
        traced_differ += !recovered.differences.empty();
        qxdump::CompiledSource again = qxdump::compile_source_text(recovered.text, {"/T"}, "in.q");
        ASSERT_EQ(again.status, 0) << recovered.text;
        std::vector<uint32_t> got = recorded_lines(qxdump::read_module(again.module));
        records += static_cast<long>(want.size());
        const long k = kept_in_order(want, got);
        kept += k;
        same_lines += k == static_cast<long>(want.size());
    }
    std::cout << "line records: " << kept << " of " << records << " on their lines ("
              << (records ? 100.0 * kept / records : 0.0) << " %); " << same_lines << " of " << modules
              << " modules with every record on its line; " << traced_differ
              << " not byte-exact but for their records\n";
    RecordProperty("records", static_cast<int>(records));
    RecordProperty("kept", static_cast<int>(kept));
    EXPECT_GT(modules, 200) << "the suite's sources were not all found";
    // A source that includes itself repeats its own lines, which one file
    // cannot; nearly every other module keeps all its records.
    EXPECT_GE(same_lines * 10, modules * 9);
}

// The end of the file records a line of its own when the last body runs
// up to it: two lines after the last line end, or one where the file ends
// without one or with a Ctrl-Z line. A body ended by something that
// compiles to nothing records no end. The recovered source must end the
// same way.
TEST(RoundTripLines, TheEndOfTheFileKeepsItsLine) {
    const struct {
        const char* what;
        const char* source;
    } cases[] = {
        {"a last line end", "defmain\n  sayerror 'x'\n"},
        {"no last line end", "defmain\n  sayerror 'x'"},
        {"a Ctrl-Z line", "defmain\r\n  sayerror 'x'\r\n\x1a rest is not read\r\n"},
        {"settings and a comment", "ea_comment 'made here'\nset insert_state = 0\n\ndefc a\n  sayerror 'x'\n"},
        {"settings and no last line end", "set eof = 1\ndefc a = sayerror 'x'"},
        {"settings after the last body", "defc a\n  sayerror 'x'\nset insert_state = 0\n"},
        {"a Ctrl-Z line right after the last body", "defc a\n  sayerror 'x'\n\x1a\n"},
        {"a keyset header last", "defc a\n  sayerror 'x'\ndefkeys k\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qxdump::CompiledSource first = qxdump::compile_source_text(c.source, {"/T"}, "in.q");
        ASSERT_EQ(first.status, 0);
        const qxdump::Module m = qxdump::read_module(first.module);
        qxdump::RecoveredSource recovered = qxdump::write_source(m, first.attributes);
        qxdump::CompiledSource again = qxdump::compile_source_text(recovered.text, {"/T"}, "in.q");
        ASSERT_EQ(again.status, 0) << recovered.text;
        EXPECT_EQ(recorded_lines(qxdump::read_module(again.module)), recorded_lines(m)) << recovered.text;
    }
}

}  // namespace
}  // namespace qtav
