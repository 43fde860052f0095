// The source qxdump --source writes for the recoveries that are easiest to
// get wrong, worked out by hand from the parser's rules: the module keeps
// no names of locals (l1, l2 ... in the order the statements create them,
// p1 ... for parameters), no parentheses, no loop keywords and no folded
// operands; each case also compiles back to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/programs.h"
#include "tests/support/temp_files.h"
#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/round_trip.h"
#include "tools/qxdump/source_writer.h"

namespace qtav {
namespace {

// The source recovered from the module `source` compiles to; the round
// trip is checked on the way.
std::string recovered(const std::string& source) {
    qxdump::CompiledSource first = qxdump::compile_source_text(source);
    EXPECT_EQ(first.status, 0) << source;
    if (first.status != 0) return "";
    qxdump::Module m = qxdump::read_module(first.module);
    qxdump::RecoveredSource s = qxdump::write_source(m, first.attributes);
    std::vector<std::string> differences = qxdump::compare_modules(m, first.attributes,
                                                                   qxdump::compile_source_text(s.text));
    EXPECT_TRUE(differences.empty()) << differences[0] << "\n" << s.text;
    return s.text;
}

TEST(SourceWriter, IfElseifElseAndAnIfInsideABranch) {
    EXPECT_EQ(recovered("defmain\n"
                        "  a = 1\n"
                        "  if a = 1 then\n"
                        "    b = 2\n"
                        "  elseif a = 2 then\n"
                        "    if b then\n"
                        "      b = 3\n"
                        "    endif\n"
                        "  else\n"
                        "    if b then b = 4 else b = 5 endif\n"
                        "    b = 6\n"
                        "  endif\n"),
              "defmain\n"
              "  l1 = 1\n"
              "  if l1 = 1 then\n"
              "    l2 = 2\n"
              "  elseif l1 = 2 then\n"
              "    if l2 then\n"
              "      l2 = 3\n"
              "    endif\n"
              "  else\n"
              "    if l2 then\n"
              "      l2 = 4\n"
              "    else\n"
              "      l2 = 5\n"
              "    endif\n"
              "    l2 = 6\n"
              "  endif\n"
              "\n");
    // An ELSE holding one IF alone compiles as an ELSEIF does; an empty
    // ELSE still ends its THEN branch with a jump.
    EXPECT_EQ(recovered("defmain\n  a = 1\n  if a then\n    a = 2\n  else\n    if a = 2 then\n      a = 3\n"
                        "    endif\n  endif\n  if a then a = 4 else endif\n"),
              "defmain\n  l1 = 1\n  if l1 then\n    l1 = 2\n  elseif l1 = 2 then\n    l1 = 3\n  endif\n"
              "  if l1 then\n    l1 = 4\n  else\n  endif\n\n");
}

TEST(SourceWriter, LoopsWithLeaveIterateAndReturnFromCountedLoops) {
    // DO WHILE compiles as WHILE, DO FOREVER as LOOP, DO i = as FOR.
    EXPECT_EQ(recovered("defmain\n"
                        "  i = 0\n"
                        "  do while i < 10\n"
                        "    i = i + 1\n"
                        "    if i = 5 then\n"
                        "      iterate\n"
                        "    endif\n"
                        "    loop\n"
                        "      leave\n"
                        "    endloop\n"
                        "  end\n"
                        "  do forever\n"
                        "    leave\n"
                        "  enddo\n"),
              "defmain\n"
              "  l1 = 0\n"
              "  while l1 < 10 do\n"
              "    l1 = l1 + 1\n"
              "    if l1 = 5 then\n"
              "      iterate\n"
              "    endif\n"
              "    loop\n"
              "      leave\n"
              "    endloop\n"
              "  endwhile\n"
              "  loop\n"
              "    leave\n"
              "  endloop\n"
              "\n");
    EXPECT_EQ(recovered("defproc f(n, var r)\n"
                        "  for i = 1 to n by 2\n"
                        "    do j = i to n\n"
                        "      if j = 3 then\n"
                        "        return j\n"
                        "      endif\n"
                        "      iterate\n"
                        "    end\n"
                        "  endfor\n"
                        "  return\n"),
              "defproc f(p1, var p2)\n"
              "  for l1 = 1 to p1 by 2\n"
              "    for l2 = l1 to p1\n"
              "      if l2 = 3 then\n"
              "        return l2\n"
              "      endif\n"
              "      iterate\n"
              "    endfor\n"
              "  endfor\n"
              "  return\n"
              "\n");
}

// An operator with no reversed code loads a simple left operand after a
// computed right one and reads the same either way round: a * (b + c) and
// (b + c) * a are one code, written in the order of the stack.
TEST(SourceWriter, ExpressionsWithTheFewestParentheses) {
    EXPECT_EQ(recovered("defmain\n"
                        "  a = 1; b = 2; c = 3\n"
                        "  x = a - (b - c)\n"
                        "  x = (a - b) - c\n"
                        "  x = a * (b + c)\n"
                        "  x = (a + b) * c\n"
                        "  x = a || (b || c)\n"
                        "  x = a b'c'\n"
                        "  x = -(a + b) * c\n"
                        "  x = not (a = b) and c\n"
                        "  x = 1 - a * 2\n"
                        "  x = 2 + 3 * 4 + a\n"
                        "  x = 2 ** 3 ** 2\n"),
              "defmain\n"
              "  l1 = 1\n"
              "  l2 = 2\n"
              "  l3 = 3\n"
              "  l4 = l1 - (l2 - l3)\n"
              "  l4 = l1 - l2 - l3\n"
              "  l4 = (l2 + l3) * l1\n"
              "  l4 = (l1 + l2) * l3\n"
              "  l4 = l1 || (l2 || l3)\n"
              "  l4 = l1 || ' ' || l2 || 'c'\n"
              "  l4 = -(l1 + l2) * l3\n"
              "  l4 = not (l1 = l2) and l3\n"
              "  l4 = 1 - l1 * 2\n"
              "  l4 = 14 + l1\n"
              "  l4 = 64\n"
              "\n");
}

TEST(SourceWriter, TextsQuotedSoThatTheyReadBackToTheSameBytes) {
    EXPECT_EQ(recovered("defmain\n"
                        "  a = 'it''s'\n"
                        "  b = 'line'\\13\\10\n"
                        "  c = \\7\n"
                        "  d = ''\n"
                        "  e = \"'q\"\n"
                        "  f = 'a'\\13'b'\n"
                        "  g = '007'\n"
                        "  h = 'tab\there'\n"),
              "defmain\n"
              "  l1 = 'it''s'\n"
              "  l2 = 'line'\\13\\10\n"
              "  l3 = \\7\n"
              "  l4 = ''\n"
              "  l5 = '''q'\n"
              "  l6 = 'a'\\13'b'\n"
              "  l7 = 007\n"
              "  l8 = 'tab\there'\n"
              "\n");
}

TEST(SourceWriter, ParseTemplatesAndBuiltInsByName) {
    EXPECT_EQ(recovered("defc go\n"
                        "  parse arg a b\n"
                        "  parse value a with 1 x +3 y (b) . z ',' w 10\n"
                        "  getline line, 5\n"
                        "  insert_attribute 1,,3\n"
                        "  x = substr(a, 2) || center_search\n"
                        "  two_spaces = 1\n"),
              "defc go\n"
              "  parse arg l1 l2\n"
              "  parse value l1 with 1 l3 +3 l4 (l2) . l5 ',' l6 10\n"
              "  getline l7, 5\n"
              "  insert_attribute 1, , 3\n"
              "  l3 = substr(l1, 2) || center_search\n"
              "  two_spaces = 1\n"
              "\n");
}

TEST(SourceWriter, UniversalsDeclaredWhereThePoolMadeThem) {
    // LATER is declared, unused, by the first body: its name is pooled
    // before 'one', and the second body only uses it.
    EXPECT_EQ(recovered("defproc first\n"
                        "  universal later\n"
                        "  x = 'one'\n"
                        "defproc second\n"
                        "  universal later\n"
                        "  later = 'two'\n"),
              "defproc first\n"
              "  universal later\n"
              "  l1 = 'one'\n"
              "\n"
              "defproc second\n"
              "  universal later\n"
              "  later = 'two'\n"
              "\n");
}

// Nesting as deep as a body allows, and jumps longer than 32,767 bytes,
// whose 16-bit displacements read as negative ones.
TEST(SourceWriter, DeepNestingAndLongJumps) {
    std::string source = "defmain\n  a = 1\n";
    for (int i = 0; i < 3000; ++i) source += "if a then\n";
    for (int i = 0; i < 3000; ++i) source += "a = 2\n";
    for (int i = 0; i < 3000; ++i) source += "endif\n";
    const std::string text = recovered(source);
    EXPECT_NE(text.find("\n                                if l1 then\n"), std::string::npos)
        << "indentation stops growing at some depth";
}

TEST(SourceWriter, DamagedOrForeignModulesGetOneLineAndExitStatus1) {
    testing::TempDir dir;
    qxdump::CompiledSource c = qxdump::compile_source_text("defmain\n  x = 1\n");
    ASSERT_EQ(c.status, 0);
    // Cut short, and with the body's push_string turned into a jump that
    // lands in the middle of an instruction.
    std::vector<uint8_t> cut(c.module.begin(), c.module.begin() + 300);
    std::vector<uint8_t> foreign = c.module;
    const uint32_t body = qxdump::read_module(c.module).main_entry;
    ASSERT_EQ(foreign[body + 4], 105);
    foreign[body + 4] = 197;
    for (const auto& [name, bytes] : {std::pair{"cut.qx", cut}, std::pair{"foreign.qx", foreign}}) {
        const std::string path = dir.file(name);
        testing::write_file(path, std::string(bytes.begin(), bytes.end()));
        testing::ProgramResult r = testing::run_program({QXDUMP_BINARY, "--source", path});
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_EQ(r.out, "") << name;
        EXPECT_EQ(r.err.rfind("qxdump: " + path + ": ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// Modules fuzzing damaged: each gives a source and exit status 0, or its
// one line and 1; none crashes or trips the sanitizers.
TEST(SourceWriter, ModulesFuzzingDamagedGiveASourceOrOneLine) {
    const std::filesystem::path dir = std::filesystem::path(QTAV_SOURCE_DIR) / "tests/qxdump/damaged_modules";
    int modules = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string path = e.path().string();
        SCOPED_TRACE(path);
        ++modules;
        testing::ProgramResult r = testing::run_program({QXDUMP_BINARY, "--source", path});
        if (r.status == 0) {
            EXPECT_NE(r.out, "");
            continue;
        }
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("qxdump: " + path + ": ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_GT(modules, 0);
}

}  // namespace
}  // namespace qtav
