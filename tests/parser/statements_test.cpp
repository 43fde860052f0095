// Statements and built-in statements, with bytes worked out by hand. Offsets
// in the comments count from the start of the body (its 4-byte header).
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/compile_fixture.h"

namespace qtav::testing {
namespace {

void expect_body(const std::string& source, const std::string& expected,
                 const std::vector<std::string>& args = {"a.q"}) {
    SCOPED_TRACE(source);
    const Compiled r = compile_source(source, args);
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.code_from(FIRST_BODY), bytes(expected));
}

// Each source is a DEFMAIN body line (or lines) that ends the run.
void expect_statement_errors(const std::vector<std::tuple<std::string, int, std::string>>& cases) {
    for (const auto& [statements, exit, message] : cases) {
        SCOPED_TRACE(statements);
        const Compiled r = compile_source("defmain\r\n" + statements + "\r\n");
        EXPECT_EQ(r.exit, exit);
        EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
        EXPECT_TRUE(r.module.empty());
    }
}

// Each jump_if_false reaches the next condition (8 -> 14, 18 -> 24); the two
// branch-end jumps (operands 12 and 22) form one chain that lands at 25.
TEST(Statements, IfElseifElse) {
    expect_body("defproc p(a)\r\n  if a then\r\n    stop\r\n  elseif a then\r\n    top\r\n"
                "  else\r\n    undo\r\n  endif\r\n",
                "0 1 w:1 | 106 w:9240 64 w:6 130 197 w:13 | 106 w:9240 64 w:6 245 197 w:3"
                " | 246 | 105 w:65491 113");
}

TEST(Statements, IfErrors) {
    expect_statement_errors({
        {"  if 1\r\n    top\r\n  endif", 85, "Expecting THEN"},
        {"  if 1 then\r\n    top", 88, "Expecting ENDIF to terminate IF statement"},
        // The ELSE branch that runs into the end of the input is no better.
        {"  if 1 then\r\n    top\r\n  else\r\n    stop", 88, "Expecting ENDIF to terminate IF statement"},
    });
}

// The exit test is the first member of the leave chain (8 -> 16); ITERATE
// jumps back to the condition at 4.
TEST(Statements, WhileWithDoOnNextLine) {
    expect_body("defproc p(a)\r\n  while a\r\n  do\r\n    iterate\r\n  endwhile\r\n",
                "0 1 w:1 | 106 w:9240 64 w:8 197 w:-7 197 w:-10 | 105 w:65491 113");
}

// The inner WHILE keeps its own leave chain (8 and 11 -> 16); after it the
// outer LOOP's LEAVE (17) reaches the LOOP's end at 22.
TEST(Statements, NestedLoopsKeepTheirOwnLeaveChains) {
    expect_body("defmain\r\n  loop\r\n    while 1 do\r\n      leave\r\n    endwhile\r\n"
                "    leave\r\n  endloop\r\n",
                "0 1 w:0 | 105 w:65488 64 w:8 197 w:5 197 w:-10 | 197 w:5 197 w:-16 | 36");
}

// for_init 8201, for_next at 20, exit operand 18 -> 27 (for_end); ITERATE
// reaches for_next. Pool: "3" 65474, "2" 65471.
TEST(Statements, ForWithStepAndIterate) {
    expect_body("defmain\r\n  for i = 1 to 3 by 2\r\n    iterate\r\n  endfor\r\n",
                "1 1 w:0 | 105 w:65488 105 w:65474 105 w:65471 55 w:8201 w:20 w:9"
                " | 44 197 w:-2 197 w:-5 35 | 36");
}

TEST(Statements, DoForms) {
    // A counted DO has FOR's layout; the missing step is the pooled "1".
    expect_body("defmain\r\n  do i = 1 to 2\r\n  end\r\n",
                "1 1 w:0 | 105 w:65488 105 w:65474 105 w:65488 55 w:8201 w:20 w:6 44 197 w:-2 35 | 36");
    expect_body("defmain\r\n  do forever\r\n    leave\r\n  enddo\r\n", "0 1 w:0 | 197 w:5 197 w:-4 | 36");
    // DO WHILE: the exit test (8) and the LEAVE (11) both reach 16.
    expect_body("defproc p(a)\r\n  do while a\r\n    leave\r\n  end\r\n",
                "0 1 w:1 | 106 w:9240 64 w:8 197 w:5 197 w:-10 | 105 w:65491 113");
}

TEST(Statements, LoopErrors) {
    expect_statement_errors({
        {"  while 1\r\n    top\r\n  endwhile", 64, "Expecting DO"},
        {"  while 1 do\r\n    top\r\n  endloop", 67, "Expecting ENDWHILE to terminate WHILE"},
        {"  loop\r\n    top\r\n  endwhile", 72, "Expecting ENDLOOP to terminate LOOP"},
        {"  do 'x'\r\n  end", 77, "Expecting DO WHILE or DO FOREVER"},
        {"  do forever\r\n    top\r\n  endwhile", 80, "Expecting END or ENDDO to terminate DO"},
        {"  do i = 1 to 2\r\n  endfor", 80, "Expecting END or ENDDO to terminate DO"},
        {"  for 'i' = 1 to 2\r\n  endfor", 111, "Expecting variable name"},
        {"  for i 1 to 2\r\n  endfor", 130, "Expecting '='"},
        {"  for i = 1 by 2\r\n  endfor", 142, "Expecting TO"},
        {"  for i = 1 to 2\r\n  end", 139, "Expecting ENDFOR"},
        {"  if 1 then\r\n    leave\r\n  endif", 135, "LEAVE may only be executed inside a loop"},
        {"  iterate", 114, "ITERATE may only be executed inside a loop"},
    });
}

TEST(Statements, ReturnForms) {
    // In a command: one for_end per counted loop, then the value ('' when
    // RETURN stands alone) and return_value_command; body at 390.
    expect_body("defc c\r\n  for i = 1 to 2\r\n    return\r\n  endfor\r\n",
                "d:0 w:65474 w:2 | 1 1 w:0 105 w:65488 105 w:65471 105 w:65488 55 w:8201 w:28 w:11"
                " | 44 35 105 w:65491 109 197 w:-7 35 | 36");
    // In a key definition RETURN is the bare return.
    expect_body("def f2 = return\r\n", "w:0x0221 d:-1 0 0 w:0 36 36");
    // DEFLOAD returns a value like a procedure. Pool: LOAD 65471, v 65468.
    expect_body("defload\r\n  return 'v'\r\n",
                "0 1 w:1 22 1 w:4 36 d:0 | 0 0 w:0 105 w:65468 113 105 w:65491 113");
    // Nothing after RETURN belongs to it where no value is returned.
    expect_statement_errors({{"  return 5", 58, "Expecting DEFinition primitive"}});
}

// x.COL = 5 assigns field 1 of x; with a blank before the dot the line is
// an expression (x, ' ', .COL concatenated) executed as a command; .COL
// alone reads field 1 of the current file. Pool: a 65474, 5 65471, ' ' 65468.
TEST(Statements, FieldAssignments) {
    expect_body("defmain\r\n  x = 'a'\r\n  x.col = 5\r\n  x .col\r\n  .col\r\n  .Last = 1\r\n",
                "1 1 w:0 | 105 w:65474 16 w:8201 | 105 w:65471 126 w:8201 1"
                " | 106 w:8201 105 w:65468 26 45 w:0 1 26 128 | 45 w:0 1 128 | 105 w:65488 126 w:0 5 | 36");
    expect_statement_errors({
        {"  .foo = 1", 163, "Invalid field name"},
        {"  x = 1\r\n  x.foo", 163, "Invalid field name"},
        {"  y.col = 1", 257, "Variable not initialized"},
    });
}

// Settings assign with their own codes; QUIET_SHELL runs its value.
// Pool: 0 65474, dir 65469.
TEST(Statements, SettingsAndShell) {
    expect_body("defmain\r\n  center_search = 1\r\n  twospaces = 0\r\n  join_after_wrap = 1\r\n"
                "  quiet_shell 'dir'\r\n",
                "0 1 w:0 | 105 w:65488 23 | 105 w:65474 144 | 105 w:65488 62 | 105 w:65469 108 | 36");
    expect_statement_errors({
        {"  center_search 1", 130, "Expecting '='"},
        {"  quiet_shell f1", 55, "Invalid expression"},
    });
}

TEST(Statements, Keys) {
    expect_body("defkeys k\r\ndefmain\r\n  keys k\r\n", "w:1 d:-1 | 0 1 w:0 67 w:4 36");
    expect_statement_errors({
        {"  keys 'k'", 160, "Expecting an identifier"},
        {"  x = 1\r\n  keys x", 151, "Identifier already defined"},
    });
}

// A string or number alone is executed as a command; an assignment target
// may not be a constant.
TEST(Statements, ExpressionStatements) {
    expect_body("defmain\r\n  'abc'\r\n  7\r\n", "0 1 w:0 105 w:65472 128 105 w:65469 128 36");
    const Compiled r = compile_source("const k = 1\r\ndefmain\r\n  k = 2\r\n");
    EXPECT_EQ(r.exit, 151);
}

// The look-ahead restores the line start with the cursor: 257 points at x.
TEST(Statements, LookAheadRestoresLineStart) {
    const Compiled r = compile_source("defmain\r\n  x\r\n");
    EXPECT_EQ(r.exit, 257);
    EXPECT_NE(r.output.find("Variable not initialized\r\n  x\r\n  ^\r\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("line= 2 \r\ncol= 3\r\n"), std::string::npos) << r.output;
}

// The line feed after a statement is the last one of the first window: the
// look-ahead after the name or field name makes the lexer refill the window.
// Reading must resume at the window's start, not at the old cursor; a field
// name read before the refill is gone from the window, so the field read is
// the whole statement.
TEST(Statements, LookAheadAcrossWindowRefill) {
    const struct {
        const char* statement;
        const char* code;
    } rows[] = {{"  x\n", "106 w:8201 128"}, {"  x.col\n", "45 w:8201 1 128"}, {"  .col\n", "45 w:0 1 128"}};
    for (const auto& row : rows) {
        std::string source = "defmain\n  x = 1\n";
        const size_t statement_start = 10239 - std::strlen(row.statement);  // its line feed: file byte 10238
        while (source.size() < statement_start) {
            const size_t room = statement_start - source.size();
            const size_t line = room > 256 ? 256 : room;
            source += "--" + std::string(line - 3, 'c') + "\n";
        }
        ASSERT_EQ(source.size(), statement_start);
        source += std::string(row.statement) + "  top\n";
        expect_body(source, std::string("1 1 w:0 105 w:65488 16 w:8201 ") + row.code + " 245 36");
    }
}

// A name that comes from a '$' substitution: the look-ahead ends the
// substitution, and the restore must resume inside it.
TEST(Statements, LookAheadInsideSubstitution) {
    expect_body("const c = 'y'\r\ndefmain\r\n  y = 1\r\n  $c\r\n  top\r\n",
                "1 1 w:0 105 w:65488 16 w:8201 106 w:8201 128 245 36");
}

// A Ctrl-Z at the start of a line ends an included file there, so the
// look-ahead after a lone name or field read closes the file: the statement
// is compiled from what was read and the including file goes on.
TEST(Statements, LookAheadAtCtrlZEndOfIncludedFile) {
    const struct {
        const char* included;
        const char* statement;
    } rows[] = {{"  x\r\n\x1a" "rest\r\n", "106 w:8201 128"},
                {"  x.col\r\n\x1a" "rest\r\n", "45 w:8201 1 128"},
                {"  .col\r\n\x1a" "rest\r\n", "45 w:0 1 128"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.included);
        const Compiled r = compile_files(
            {{"a.q", "defmain\r\n  x = 1\r\n  include 'c.q'\r\n  y = 2\r\n"}, {"c.q", row.included}});
        ASSERT_EQ(r.exit, 0) << r.output;
        EXPECT_EQ(r.code_from(FIRST_BODY), bytes(std::string("2 1 w:0 105 w:65488 16 w:8201 ") + row.statement +
                                                 " 105 w:65474 16 w:8202 36"));
    }
}

// Under /T a statement line gets one source_line (256) with the pooled file
// name (a.q, 65472); the END_OF_FILE that ends the list is recorded too,
// with the line the lexer reached (2 lines + the added newline: 4).
TEST(Statements, LineRecords) {
    expect_body("defmain\r\n  top; top\r\n", "0 1 w:0 | 1 0 w:65472 w:2 245 245 | 1 0 w:65472 w:4 | 36",
                {"/T", "a.q"});
}

// GETLINE (47, 1-3, mode 50: reference, value, reference); DELETELINE (27,
// 0-2) alone; INSERT_ATTRIBUTE (58, 3-7) with a gap; DOWN (219, mode D8:
// value, value, reference, value); POKE32 (258, 3-3: no count byte).
// Pool: 5 65474, 3 65471, 2 65468, 4 65465.
TEST(BuiltinStatements, ArgumentForms) {
    expect_body("defmain\r\n  getline v, 5, w\r\n  getline v\r\n  deleteline\r\n"
                "  insert_attribute 1,,3\r\n  down 1, 2, v, 4\r\n  poke32 1, 2, 3\r\n  top\r\n"
                "  getline v,\r\n    5\r\n  sayerror 'Hi'\r\n",
                "2 1 w:0 | 105 w:65474 47 3 w:8201 w:8202 | 47 1 w:8201 | 27 0"
                " | 105 w:65488 104 105 w:65471 58 3 | 105 w:65488 105 w:65468 105 w:65465 219 4 w:8201"
                " | 105 w:65488 105 w:65468 105 w:65471 1 2 | 245 | 105 w:65474 47 2 w:8201"
                " | 105 w:65461 121 | 36");
}

// Names without arguments emit their code alone; a range with different
// bounds adds the count byte even for no arguments.
TEST(BuiltinStatements, WithoutArguments) {
    const struct {
        const char* name;
        const char* code;
    } rows[] = {{"top", "245"}, {"stop", "130"}, {"bot", "214"}, {"deleteline", "27 0"},
                {"exit", "40 0"}, {"down", "219 0"}, {"backward", "234 0"}, {"page_up", "234 0"}};
    for (const auto& row : rows)
        expect_body(std::string("defmain\r\n  ") + row.name + "\r\n", std::string("0 1 w:0 ") + row.code + " 36");
}

TEST(BuiltinStatements, Errors) {
    expect_statement_errors({
        {"  getline v, 5, w, z", 49, "Invalid number of parameters"},
        {"  down 1, 2, v, 4, 5", 49, "Invalid number of parameters"},
        {"  sayerror 'a', 'b'", 49, "Invalid number of parameters"},
        {"  getline 'x'", 166, "Expression not assignment compatible"},
        {"  sayat 1, 2, 3", 189, "Expecting ','"},
        {"  poke32", 189, "Expecting ','"},
        {"  sayerror nope", 257, "Variable not initialized"},
    });
}

}  // namespace
}  // namespace qtav::testing
