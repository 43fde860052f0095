// The compile-time operand stack: constants, variables not yet loaded and
// values already on the run-time stack; loads are emitted as late as possible.
#include "translator/codegen/code_buffer.h"
#include "translator/codegen/instructions.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/parser/expressions.h"
#include "translator/run/run_state.h"
#include "translator/symbols/string_pool.h"

namespace qtav {

namespace {}  // namespace

// Tracks at compile time what each operand of an expression is, so that code is emitted only when
// a value is needed. Constants and variables wait here as text or ref; emit_load turns them into
// push instructions, while a Computed entry stands for a value already on the run-time stack.
// operand_top is both count and index, so slot 0 stays unused. Slots are reused, hence the reset
// on each push.
Operand& push_operand(CompileRun& run) {
    ExprState& e = run.expr;
    if (e.operand_top >= MAX_OPERANDS) compile_error(run, Msg::ExpressionTooComplex);
    Operand& op = e.operands[++e.operand_top];
    op.kind = OperandKind::Computed;
    op.ref = 0;
    op.text.length = 0;
    return op;
}

Operand& top_operand(CompileRun& run) {
    if (run.expr.operand_top <= 0) compile_error(run, Msg::InternalErrorInPops);
    return run.expr.operands[run.expr.operand_top];
}

void drop_operand(CompileRun& run) {
    if (run.expr.operand_top <= 0) compile_error(run, Msg::InternalErrorInPops);
    --run.expr.operand_top;
}

void push_constant(CompileRun& run, std::string_view text) {
    if (text.size() > static_cast<size_t>(MAX_TEXT)) compile_error(run, Msg::ExpressionTooComplex);
    Operand& op = push_operand(run);
    op.kind = OperandKind::Const;
    op.text.assign(text);
}

// Emits nothing itself: the caller must emit the instruction that leaves the value.
void push_computed(CompileRun& run) { push_operand(run).kind = OperandKind::Computed; }

void emit_load(CompileRun& run, const Operand& op) {
    switch (op.kind) {
        case OperandKind::Const: emit_op_word(run, OP_PUSH_STRING, pool_string(run, op.text.view())); break;
        case OperandKind::Var: emit_op_word(run, OP_PUSH_VAR, op.ref); break;
        case OperandKind::Computed: break;
    }
}

void emit_operand(CompileRun& run) {
    // Load before dropping, or top_operand would give the operand below.
    emit_load(run, top_operand(run));
    drop_operand(run);
}

}  // namespace qtav
