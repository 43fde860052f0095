// Statements: the dispatch on a statement's first token, assignments,
// expression statements, settings, QUIET_SHELL, RETURN and KEYS. The control
// structures are in control_flow.cpp, the built-in procedures in
// builtin_statements.cpp.
#include "translator/parser/statements.h"

#include "translator/codegen/code_buffer.h"
#include "translator/codegen/instructions.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/parser/control_flow.h"
#include "translator/parser/expect.h"
#include "translator/parser/expressions.h"
#include "translator/parser/names.h"
#include "translator/parser/source_directives.h"
#include "translator/run/reserved_names.h"
#include "translator/run/run_state.h"
#include "translator/source/lexer.h"
#include "translator/source/lookahead.h"
#include "translator/source/run_events.h"

namespace qtav {

namespace {

// After a field read that is no assignment: can the look-ahead be undone?
// Not when it closed the file, nor when the field name was the last token
// before a refill (it would be lost with the old window). The statement is
// then the field read alone, ended by the line end now current.
bool field_read_is_whole_statement(const CompileRun& run, const LexerMark& mark) {
    return look_ahead_left_file(run, mark) ||
           (window_refilled(run, mark) && run.lex.token.code == TK_END_OF_STATEMENT);
}

// expression_statement := expression      (the editor runs the value as a command)
void compile_expression_statement(CompileRun& run) {
    parse_expression(run);
    emit_operand(run);
    emit_opcode(run, OP_EXECUTE);
}

// Compiles the expression after the current token and loads its value.
void compile_value(CompileRun& run) {
    parse_expression(run);
    emit_operand(run);
}

// setting_assignment := SETTING '=' expression
void compile_setting_assignment(CompileRun& run, const Setting& setting) {
    expect_next(run, TK_EQUAL, Msg::ExpectingEqual);
    next_token(run);
    compile_value(run);
    emit_opcode(run, setting.assign_code);
}

// shell_statement := (QUIET_SHELL | QUIETSHELL) expression
void compile_shell_statement(CompileRun& run) {
    next_token(run);
    if (token_kind(token_code(run)) & KEY) compile_error(run, Msg::InvalidExpression);
    compile_value(run);
    emit_opcode(run, OP_QUIET_SHELL);
}

// field_assignment := FIELD_NAME '=' expression   (the field name current)
// Returns false, having read one token, when no '=' follows the field name;
// `field` is then the field's number.
bool try_field_assignment(CompileRun& run, uint16_t object, int& field) {
    field = token_code(run) == TK_IDENTIFIER ? field_number(run.lex.token.view()) : -1;
    if (field < 0) compile_error(run, Msg::InvalidFieldName);
    if (next_token(run) != TK_EQUAL) return false;
    next_token(run);
    compile_value(run);
    emit_op_word_byte(run, OP_ASSIGN_FIELD, object, static_cast<uint8_t>(field));
    return true;
}

// The expression statement `object.FIELD` (or `.FIELD`), already read.
void execute_field_value(CompileRun& run, uint16_t object, int field) {
    emit_op_word_byte(run, OP_PUSH_FIELD, object, static_cast<uint8_t>(field));
    emit_opcode(run, OP_EXECUTE);
}

// The expression statement that is the name alone, marked at `name` and
// already read; the look-ahead left the file, so the name is resolved as
// the current token where reading stopped.
void execute_lone_name(CompileRun& run, const LexerMark& name) {
    const LexerMark after = mark_lexer(run);
    restore_token(run, name);
    resolve_variable(run, true);
    restore_token(run, after);
    emit_operand(run);
    emit_opcode(run, OP_EXECUTE);
}

// Pops the Var operand on top and returns its variable number.
uint16_t pop_variable(CompileRun& run) {
    const uint16_t ref = top_operand(run).ref;
    drop_operand(run);
    return ref;
}

// identifier_statement := IDENTIFIER '=' expression
//                       | IDENTIFIER '.' field_assignment     (no blank before the dot)
//                       | expression_statement
void compile_identifier_statement(CompileRun& run) {
    const LexerMark mark = mark_lexer(run);
    const Token& name = mark.token;
    const bool dot_follows = *run.source.current.cursor == '.';
    next_token(run);
    if (token_code(run) == TK_EQUAL) {
        run.symbols.must_exist = false;
        resolve_name(run, name.view(), name.bucket, false, run.events.previous_token);
        next_token(run);
        compile_value(run);
        emit_op_word(run, OP_ASSIGN, pop_variable(run));
        return;
    }
    if (token_code(run) == TK_DOT && dot_follows) {
        run.symbols.must_exist = true;
        resolve_name(run, name.view(), name.bucket, false, run.events.previous_token);
        next_token(run);
        const uint16_t object = pop_variable(run);
        int field;
        if (try_field_assignment(run, object, field)) return;
        if (field_read_is_whole_statement(run, mark)) return execute_field_value(run, object, field);
    } else if (look_ahead_left_file(run, mark)) {
        return execute_lone_name(run, mark);
    }
    restore_lexer(run, mark);
    compile_expression_statement(run);
}

// field_statement := '.' field_assignment | expression_statement
void compile_field_statement(CompileRun& run) {
    const LexerMark mark = mark_lexer(run);
    next_token(run);
    int field;
    if (try_field_assignment(run, 0, field)) return;
    if (field_read_is_whole_statement(run, mark)) return execute_field_value(run, 0, field);
    restore_lexer(run, mark);
    compile_expression_statement(run);
}

// return_statement := RETURN [expression]
// Leaves every enclosing counted loop first; only command, procedure and
// DEFLOAD bodies return a value.
void compile_return(CompileRun& run) {
    for (int i = 0; i < run.parser.counted_loop_depth; ++i) emit_opcode(run, OP_FOR_END);
    next_token(run);
    const uint16_t opcode = run.parser.return_opcode;
    if (opcode == OP_RETURN_VALUE_PROC || opcode == OP_RETURN_VALUE_COMMAND) {
        if (token_code(run) == TK_END_OF_STATEMENT)
            emit_op_word(run, OP_PUSH_STRING, run.parser.empty_text_offset);
        else
            compile_value(run);
        emit_opcode(run, opcode);
    } else {
        emit_opcode(run, OP_RETURN);
    }
}

// keys_statement := KEYS IDENTIFIER
// A keyset not yet defined becomes a forward reference at module level.
void compile_keys(CompileRun& run) {
    expect_next(run, TK_IDENTIFIER, Msg::ExpectingIdentifier);
    uint16_t index;
    if (Symbol* found = find_token_symbol(run)) {
        if (found->kind != SymbolKind::KeysetDef && found->kind != SymbolKind::KeysetRef)
            compile_error(run, Msg::AlreadyDefined);
        index = found->ref;
    } else {
        index = create_token_symbol(run, SymbolKind::KeysetRef, true)->ref;
    }
    if (recording(run)) record_event(run, EventType::NameUsed, USED_KEYSET, run.lex.token.view());
    emit_op_word(run, OP_ACTIVATE_KEYSET, index);
    next_token(run);
}

void record_line(CompileRun& run) {
    SourceState& source = run.source.current;
    if (!run.driver.line_records || source.line == source.last_line_recorded) return;
    emit_line_record(run);
    source.last_line_recorded = source.line;
}

}  // namespace

// statement_list := statement { END_OF_STATEMENT statement }
void compile_statement_list(CompileRun& run) {
    do {
        compile_statement(run);
    } while (token_code(run) == TK_END_OF_STATEMENT);
}

void compile_statement(CompileRun& run) {
    skip_statement_ends(run);
    const int code = token_code(run);
    const uint8_t kind = token_kind(code);
    if (kind & ENDS_STATEMENTS) return;
    record_line(run);
    if (kind & PROCEDURE) {
        compile_builtin_statement(run);
        return;
    }
    if ((kind & FUNCTION) || code == TK_STRING || code == TK_NUMBER) {
        if (const Setting* setting = find_setting(code))
            compile_setting_assignment(run, *setting);
        else
            compile_expression_statement(run);
        return;
    }
    if (kind & KEY) return;
    switch (code) {
        case TK_QUIET_SHELL:
        case TK_QUIETSHELL: compile_shell_statement(run); break;
        case TK_LEAVE: compile_leave(run); break;
        case TK_ITERATE: compile_iterate(run); break;
        case TK_IF: compile_if(run); break;
        case TK_WHILE: compile_while(run); break;
        case TK_LOOP: compile_loop(run); break;
        case TK_DO: compile_do(run); break;
        case TK_FOR: compile_for(run); break;
        case TK_RETURN: compile_return(run); break;
        case TK_IDENTIFIER: compile_identifier_statement(run); break;
        case TK_DOT: compile_field_statement(run); break;
        case TK_PARSE: compile_parse_statement(run); break;
        case TK_KEYS: compile_keys(run); break;
        case TK_INCLUDE: include_directive(run, true); break;
        case TK_TRYINCLUDE: include_directive(run, false); break;
        default: break;  // cannot begin a statement: the list ends here
    }
}

}  // namespace qtav
