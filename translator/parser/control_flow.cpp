// IF, the loops, ITERATE and LEAVE. Forward jumps are emitted with a chain
// link in their displacement and patched when the target is reached; loop
// back edges know their target.
#include "translator/parser/control_flow.h"

#include "translator/codegen/code_buffer.h"
#include "translator/codegen/instructions.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/parser/expect.h"
#include "translator/parser/expressions.h"
#include "translator/parser/names.h"
#include "translator/parser/statements.h"
#include "translator/run/run_state.h"
#include "translator/source/lexer.h"

namespace qtav {

namespace {

constexpr int FOR_INIT_SIZE = 7;  // bytes of a for_init instruction

// Emits a forward jump whose operand links to `chain`; returns the new
// chain head (the offset of that operand).
uint16_t emit_forward_jump(CompileRun& run, int opcode, uint16_t chain) {
    emit_op_word(run, opcode, chain);
    return static_cast<uint16_t>(run.code.code_length - 2);
}

void compile_condition(CompileRun& run) {
    parse_expression(run);
    emit_operand(run);
}

// The loop state of the enclosing loop, kept while an inner loop is compiled.
struct SavedLoop {
    uint16_t loop_start;
    uint16_t leave_chain;
};

SavedLoop enter_loop(CompileRun& run) {
    SavedLoop saved{run.parser.loop_start, run.parser.leave_chain};
    run.parser.leave_chain = 0;
    return saved;
}

void leave_loop(CompileRun& run, const SavedLoop& saved) {
    run.parser.loop_start = saved.loop_start;
    run.parser.leave_chain = saved.leave_chain;
}

// The back edge and the exit of a loop: jump to the top, then every member
// of the leave chain lands here.
void close_loop_body(CompileRun& run) {
    emit_jump_back(run, run.parser.loop_start);
    apply_patch(run, run.parser.leave_chain);
}

// The exit test of WHILE and DO WHILE: the first member of the leave chain.
void emit_exit_test(CompileRun& run) {
    compile_condition(run);
    run.parser.leave_chain = emit_forward_jump(run, OP_JUMP_IF_FALSE, run.parser.leave_chain);
}

bool is_end_of_do(const CompileRun& run) { return token_code(run) == TK_END || token_code(run) == TK_ENDDO; }

// counted_loop := IDENTIFIER '=' expression TO expression [BY expression] statement_list
// Layout: start, limit, step; for_init var, (offset of for_next), (exit
// displacement); for_next; body; jump to for_next; for_end.
void compile_counted_loop(CompileRun& run) {
    const SavedLoop saved = enter_loop(run);
    ++run.parser.counted_loop_depth;
    run.symbols.must_exist = false;
    resolve_variable(run, false);  // the control variable waits on the operand stack
    expect_next(run, TK_EQUAL, Msg::ExpectingEqual);
    next_token(run);
    compile_condition(run);  // start value
    expect(run, TK_TO, Msg::ExpectingTo);
    next_token(run);
    compile_condition(run);  // limit
    if (token_code(run) == TK_BY) {
        next_token(run);
        compile_condition(run);  // step
    } else {
        emit_op_word(run, OP_PUSH_STRING, run.parser.one_text_offset);
    }
    const uint16_t variable = top_operand(run).ref;
    drop_operand(run);
    // for_next follows the whole for_init: opcode, variable, this offset and
    // the exit displacement.
    const uint16_t for_next_offset = static_cast<uint16_t>(run.code.code_length + FOR_INIT_SIZE);
    emit_op_word_word(run, OP_FOR_INIT, variable, for_next_offset);
    run.parser.leave_chain = static_cast<uint16_t>(run.code.code_length);
    emit_word(run, 0);  // exit displacement, first link of the leave chain
    run.parser.loop_start = run.code.code_length;
    emit_opcode(run, OP_FOR_NEXT);
    compile_statement_list(run);
    close_loop_body(run);
    emit_opcode(run, OP_FOR_END);
    leave_loop(run, saved);
    --run.parser.counted_loop_depth;
}

}  // namespace

// if := IF expr THEN statement_list { ELSEIF expr THEN statement_list }
//       [ELSE statement_list] ENDIF
// The branch-end jumps form one chain that reaches the end; the word that
// ends the last branch is read past without being compared with ENDIF.
void compile_if(CompileRun& run) {
    uint16_t end_chain = 0;
    do {
        next_token(run);
        compile_condition(run);
        const uint16_t false_jump = emit_forward_jump(run, OP_JUMP_IF_FALSE, 0);
        skip_statement_ends(run);
        expect(run, TK_THEN, Msg::ExpectingThen);
        next_token(run);
        compile_statement_list(run);
        if (token_code(run) == TK_ELSE || token_code(run) == TK_ELSEIF)
            end_chain = emit_forward_jump(run, OP_JUMP, end_chain);
        patch_word(run, false_jump, static_cast<uint16_t>(run.code.code_length - false_jump));
    } while (token_code(run) == TK_ELSEIF);
    if (token_code(run) == TK_END_OF_FILE) compile_error(run, Msg::ExpectingEndif);
    if (token_code(run) == TK_ELSE) {
        next_token(run);
        compile_statement_list(run);
        // An ELSE branch that runs into the end of the input lacks its ENDIF
        // just as much; reading past the end is not an option.
        if (token_code(run) == TK_END_OF_FILE) compile_error(run, Msg::ExpectingEndif);
    }
    apply_patch(run, end_chain);
    next_token(run);
}

// while := WHILE expr DO statement_list ENDWHILE
void compile_while(CompileRun& run) {
    const SavedLoop saved = enter_loop(run);
    run.parser.loop_start = run.code.code_length;
    next_token(run);
    emit_exit_test(run);
    skip_statement_ends(run);
    expect(run, TK_DO, Msg::ExpectingDo);
    next_token(run);
    compile_statement_list(run);
    close_loop_body(run);
    expect(run, TK_ENDWHILE, Msg::ExpectingEndwhile);
    leave_loop(run, saved);
    next_token(run);
}

// loop := LOOP statement_list ENDLOOP
void compile_loop(CompileRun& run) {
    const SavedLoop saved = enter_loop(run);
    run.parser.loop_start = run.code.code_length;
    next_token(run);
    compile_statement_list(run);
    close_loop_body(run);
    expect(run, TK_ENDLOOP, Msg::ExpectingEndloop);
    leave_loop(run, saved);
    next_token(run);
}

// do := DO counted_loop (END | ENDDO)
//     | DO (WHILE expr | FOREVER) statement_list (END | ENDDO)
void compile_do(CompileRun& run) {
    if (next_token(run) == TK_IDENTIFIER) {
        compile_counted_loop(run);
        if (!is_end_of_do(run)) compile_error(run, Msg::ExpectingEnddo);
        next_token(run);
        return;
    }
    const SavedLoop saved = enter_loop(run);
    run.parser.loop_start = run.code.code_length;
    if (token_code(run) == TK_WHILE) {
        next_token(run);
        emit_exit_test(run);
    } else if (token_code(run) == TK_FOREVER) {
        next_token(run);
    } else {
        compile_error(run, Msg::ExpectingDoWhileOrForever);
    }
    compile_statement_list(run);
    close_loop_body(run);
    if (!is_end_of_do(run)) compile_error(run, Msg::ExpectingEnddo);
    leave_loop(run, saved);
    next_token(run);
}

// for := FOR counted_loop ENDFOR
void compile_for(CompileRun& run) {
    expect_next(run, TK_IDENTIFIER, Msg::ExpectingVariableName);
    compile_counted_loop(run);
    expect(run, TK_ENDFOR, Msg::ExpectingEndfor);
    next_token(run);
}

// iterate := ITERATE      (to the innermost loop's condition or for_next)
void compile_iterate(CompileRun& run) {
    if (run.parser.loop_start == 0) compile_error(run, Msg::IterateOutsideLoop);
    emit_jump_back(run, run.parser.loop_start);
    next_token(run);
}

// leave := LEAVE          (to the innermost loop's exit)
void compile_leave(CompileRun& run) {
    if (run.parser.loop_start == 0) compile_error(run, Msg::LeaveOutsideLoop);
    run.parser.leave_chain = emit_forward_jump(run, OP_JUMP, run.parser.leave_chain);
    next_token(run);
}

}  // namespace qtav
