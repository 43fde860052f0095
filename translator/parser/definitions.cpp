// The definition loop, bodies, DEFMAIN, DEFPROC, SET and EA_COMMENT.
#include <string>

#include "translator/parser/definitions.h"
#include "translator/source/run_events.h"

#include "translator/codegen/code_buffer.h"
#include "translator/codegen/instructions.h"
#include "translator/codegen/module_image.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/diagnostics/number_text.h"
#include "translator/parser/expect.h"
#include "translator/parser/expressions.h"
#include "translator/parser/names.h"
#include "translator/parser/source_directives.h"
#include "translator/parser/statements.h"
#include "translator/run/module_records.h"
#include "translator/run/run_state.h"
#include "translator/source/lexer.h"
#include "translator/symbols/link_table.h"
#include "translator/symbols/symbol_table.h"

namespace qtav {

// definitions := { definition } END_OF_FILE
void compile_definitions(CompileRun& run) {
    for (;;) {
        skip_statement_ends(run);
        if (recording(run)) begin_definition_events(run);
        switch (token_code(run)) {
            case TK_END_OF_FILE: set_image_word(run, HDR_UNIVERSAL_COUNT, run.symbols.universal_count); return;
            case TK_CDEFINE: compile_constant_definition(run, ConstantForm::Cdefine); break;
            case TK_CONST: compile_constant_definition(run, ConstantForm::Const); break;
            case TK_DEFINE: compile_constant_definition(run, ConstantForm::Define); break;
            case TK_DEF: compile_key_definition(run); break;
            case TK_DEFC: compile_command(run); break;
            case TK_DEFEXIT:
            case TK_DEFINIT:
            case TK_DEFLOAD:
            case TK_DEFMODIFY:
            case TK_DEFSELECT: compile_event_entry(run); break;
            case TK_DEFKEYS: compile_keyset(run); break;
            case TK_DEFMAIN: compile_main_entry(run); break;
            case TK_DEFPROC: compile_procedure(run); break;
            case TK_EA_COMMENT: compile_comment_attribute(run); break;
            case TK_INCLUDE: include_directive(run, true); break;
            case TK_TRYINCLUDE: include_directive(run, false); break;
            case TK_ITERATE: compile_error(run, Msg::IterateOutsideLoop);
            case TK_LEAVE: compile_error(run, Msg::LeaveOutsideLoop);
            case TK_SET:
                next_token(run);
                compile_setting(run);
                break;
            default: compile_error(run, Msg::ExpectingDefinition);
        }
        if (recording(run)) end_definition_events(run);
    }
}

namespace {

// Stores the body's local count (only its low 8 bits fit the BodyHeader).
void store_local_count(CompileRun& run) {
    // The place is an offset into the CodeBuffer, so this has to run before flush_definition. If
    // last_local_ref is 3 above LAST_UNIVERSAL_REF, the byte becomes 3; with no locals the two are
    // equal and it stays 0.
    run.code.bytes[run.parser.local_count_place + BodyHeader::LOCALS] =
        static_cast<uint8_t>(run.symbols.last_local_ref - LAST_UNIVERSAL_REF);
}

// The first half of a BodyHeader: local count (patched later) and argument
// count; the mask follows once the body's start is read.
void begin_body_header(CompileRun& run, uint8_t argument_count) {
    // The offset is kept in a single parser field, so only one body can be open at a time.
    run.parser.local_count_place = run.code.code_length;
    emit_byte(run, 0);
    emit_byte(run, argument_count);
}

}  // namespace

// body := BodyHeader [UNIVERSAL lines] statement_list
void compile_body(CompileRun& run, uint8_t argument_count) {
    open_scope(run);
    begin_body_header(run, argument_count);
    begin_body(run);
    // Mask 0 marks no parameter as passed by value. The word completes the BodyHeader, so nothing
    // may be emitted between the argument count and this point.
    emit_word(run, 0);  // value-parameter mask
    compile_statement_list(run);
    store_local_count(run);
    close_scope(run);
}

void emit_body_end(CompileRun& run) {
    // A procedure that runs off its end still owes its caller a value, so a text is pushed before
    // the return. DEFLOAD bodies use the same return_opcode and take this path too; commands,
    // although their return_opcode is a value return, close with the plain OP_RETURN.
    if (run.parser.return_opcode == OP_RETURN_VALUE_PROC) {
        emit_op_word(run, OP_PUSH_STRING, run.parser.empty_text_offset);
        emit_opcode(run, OP_RETURN_VALUE_PROC);
    } else {
        emit_opcode(run, OP_RETURN);
    }
}

// main_entry := DEFMAIN body
void compile_main_entry(CompileRun& run) {
    if (run.parser.main_defined) compile_error(run, Msg::MainAlreadyDefined);
    if (recording(run)) name_definition(run, "DEFMAIN");
    run.parser.main_defined = true;
    run.parser.return_opcode = OP_RETURN;
    next_token(run);
    compile_body(run, 1);
    emit_body_end(run);
    set_image_dword(run, HDR_MAIN_ENTRY, run.image.module_offset);
    flush_definition(run);
}

namespace {

// The procedure's name: completes a forward ProcRef or makes a new ProcDef.
void register_procedure(CompileRun& run) {
    if (recording(run)) name_definition(run, "DEFPROC");
    if (Symbol* found = find_token_symbol(run); found && found->level == 0) {
        if (found->kind != SymbolKind::ProcRef) compile_error(run, Msg::AlreadyDefined);
        found->kind = SymbolKind::ProcDef;
        set_link_kind(run, found->ref, LinkKind::Proc);
        set_link_value(run, found->ref, run.image.module_offset);
        return;
    }
    const Symbol* procedure = create_token_symbol(run, SymbolKind::ProcDef, false);
    set_link_value(run, procedure->ref, code_position(run));
}

// parameters := '(' { [VAR] IDENTIFIER [','] } ')'
// Parameter n is variable parameter_ref(n, by_reference); the mask has one
// bit per parameter, the first the highest, set for those passed by value.
void read_parameters(CompileRun& run, uint8_t& count, uint16_t& mask) {
    if (recording(run)) note_parameter(run, {});
    next_token(run);
    skip_statement_ends(run);
    while (token_code(run) == TK_VAR || token_code(run) == TK_IDENTIFIER) {
        mask = static_cast<uint16_t>(mask * 2);
        if (++count > MAX_PARAMETERS) compile_error(run, Msg::TooManyArguments);
        uint16_t number;
        std::string written = recording(run) ? token_as_written(run) : std::string();
        if (token_code(run) == TK_VAR) {
            expect_next(run, TK_IDENTIFIER, Msg::ExpectingIdentifier);
            if (recording(run)) written += " " + token_as_written(run);
            number = parameter_ref(count, true);
        } else {
            mask = static_cast<uint16_t>(mask + 1);
            number = parameter_ref(count, false);
        }
        if (Symbol* found = find_token_symbol(run); found && found->level == run.symbols.level)
            compile_error(run, Msg::AlreadyDefined);
        create_token_symbol(run, SymbolKind::Variable, false)->ref = number;
        if (recording(run)) {
            note_parameter(run, written);
            record_event(run, EventType::NameUsed, USED_PARAMETER, run.lex.token.view(), {}, number);
        }
        next_token(run);
        skip_statement_ends(run);
        if (token_code(run) == TK_COMMA) {
            next_token(run);
            skip_statement_ends(run);
        }
    }
    expect(run, TK_RIGHT_PAREN, Msg::ExpectingRightParen);
    if (recording(run)) note_parameter(run, {});
    next_token(run);
}

}  // namespace

// procedure := DEFPROC IDENTIFIER [parameters] ['='] body
void compile_procedure(CompileRun& run) {
    run.parser.return_opcode = OP_RETURN_VALUE_PROC;
    uint16_t mask = 0;
    uint8_t count = 0;
    expect_next(run, TK_IDENTIFIER, Msg::ExpectingProcedureName);
    // The name is registered before open_scope so that it belongs to the global level, and before
    // the body so that the body can already find it.
    register_procedure(run);
    open_scope(run);
    if (next_token(run) == TK_LEFT_PAREN) read_parameters(run, count, mask);
    if (token_code(run) == TK_EQUAL) next_token(run);
    // The steps of compile_body are repeated here because the parameters must be declared inside
    // the scope, yet before the header that holds their count.
    begin_body_header(run, count);
    begin_body(run);
    emit_word(run, mask);
    compile_statement_list(run);
    store_local_count(run);
    close_scope(run);
    emit_body_end(run);
    flush_definition(run);
}

namespace {

// The NUMBER of a SET line as an unsigned integer (102 when it is none).
uint16_t setting_value(CompileRun& run) {
    next_token(run);
    if (token_code(run) == TK_EQUAL) next_token(run);
    expect(run, TK_NUMBER, Msg::InvalidSetName);
    return text_to_uint16(run, run.lex.token.view());
}

void store_set_option(CompileRun& run, bool high_byte, uint16_t value) {
    // Each option replaces only its own byte: from 0, INSERT_STATE 1 gives 0x0100 and a following
    // EOF 6 gives 0x0106. The value is not masked, so callers must check its range first.
    uint16_t options = image_word(run, HDR_SET_OPTIONS);
    if (high_byte)
        options = static_cast<uint16_t>((options & 0x00FF) | (value << 8));
    else
        options = static_cast<uint16_t>((options & 0xFF00) | value);
    set_image_word(run, HDR_SET_OPTIONS, options);
}

}  // namespace

// setting := SET (INSERT_STATE | EOF) ['='] NUMBER
// INSERT_STATE takes 0 or 1 (high byte of set_options); EOF takes 0, 1, 2,
// 4, 5 or 6 (low byte).
void compile_setting(CompileRun& run) {
    const int code = token_code(run);
    if (code == TK_INSERT_STATE || code == TK_INSERTSTATE) {
        uint16_t value = setting_value(run);
        if (value > 1) compile_error(run, Msg::InvalidSetName);
        store_set_option(run, true, value);
    } else if (code == TK_IDENTIFIER && run.lex.token.view() == "EOF") {
        uint16_t value = setting_value(run);
        // Having both low bits set is refused, which rules out 3 and 7 below the limit of 8.
        if (value >= 8 || (value & 3) == 3) compile_error(run, Msg::InvalidSetName);
        store_set_option(run, false, value);
    } else {
        compile_error(run, Msg::InvalidSetName);
    }
    next_token(run);
}

// comment_attribute := EA_COMMENT constant_expression
void compile_comment_attribute(CompileRun& run) {
    next_token(run);
    parse_expression(run);
    Operand& value = top_operand(run);
    if (value.kind != OperandKind::Const) compile_error(run, Msg::ExpectingConstant);
    // The text is handed over before drop_operand because the view refers to the operand's own
    // text.
    run.image.comment.emplace(value.text.view());
    drop_operand(run);
}

}  // namespace qtav
