// What the parser compiles for the source input: INCLUDE lines, the
// conditions of COMPILE IF, and the line records of /T.
#include "translator/parser/source_directives.h"

#include <cstring>
#include <string>

#include "translator/codegen/code_buffer.h"
#include "translator/codegen/instructions.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/parser/expressions.h"
#include "translator/run/run_state.h"
#include "translator/source/lexer.h"
#include "translator/source/source_input.h"
#include "translator/symbols/string_pool.h"

namespace qtav {

// include_directive:  (INCLUDE | TRYINCLUDE) constant_expression (';' | line end)
void include_directive(CompileRun& run, bool required) {
    SourceInput& in = run.source;
    SourceState& s = in.current;
    s.include_line = s.line;
    const char* keyword = run.lex.token_start;
    s.include_column = keyword && s.line_start && keyword >= s.line_start ? keyword - s.line_start + 1 : 0;
    run.events.include_keyword = run.events.token;
    next_token(run);
    const SourceSpan name_start = run.events.token;
    run.symbols.must_exist = true;
    parse_expression(run);
    Operand& name_operand = top_operand(run);
    if (name_operand.kind != OperandKind::Const) compile_error(run, Msg::ExpectingConstant);
    int code = run.lex.token.code;
    if (code != TK_END_OF_STATEMENT && code != TK_END_OF_FILE) compile_error(run, Msg::ExpectingSemicolon);
    if (in.include_depth == MAX_INCLUDE_DEPTH) compile_error(run, Msg::IncludesTooDeep);
    in.include_stack[in.include_depth++] = in.current;
    std::string name(name_operand.text.view());
    drop_operand(run);
    run.events.include_name = name;
    run.events.include_name_span = {run.events.include_keyword.file, name_start.begin,
                                    run.events.previous_token.end};
    bool fits = fits_file_name(name);
    if (fits) set_file_name(in.current.file_name, name);
    if (!fits || !open_source(run)) {
        if (required) {
            // A name that cannot be held is reported as given.
            if (!fits) run.driver.unopenable_name = name;
            compile_error(run, Msg::InputNotOpened);
        }
        in.current = in.include_stack[--in.include_depth];
        return;
    }
    in.include_cif_levels.push_back(run.cif.cif_level);
    if (code == TK_END_OF_FILE) {
        run.lex.after_end_of_file = false;
        next_token(run);
    }
}

void emit_line_record(CompileRun& run) {
    SourceState& s = run.source.current;
    if (s.last_line_recorded == 0)
        s.file_name_offset = pool_string(run, std::string_view(s.file_name, strnlen(s.file_name, FILE_NAME_SIZE)));
    emit_op_word_word(run, OP_SOURCE_LINE, s.file_name_offset, s.line);
}

// compile_condition := expression     (constant; comparisons ignore case)
bool compile_condition_holds(CompileRun& run) {
    next_token(run);
    run.symbols.must_exist = true;
    // Kept rather than cleared: a directive can be met inside another
    // condition that continues on the next line.
    bool saved_mode = run.expr.condition_mode;
    run.expr.condition_mode = true;
    parse_expression(run);
    run.expr.condition_mode = saved_mode;
    const Operand& value = top_operand(run);
    if (value.kind != OperandKind::Const) compile_error(run, Msg::ConditionNotConstant);
    const bool holds = is_true(value.text.view());
    drop_operand(run);
    return holds;
}

}  // namespace qtav
