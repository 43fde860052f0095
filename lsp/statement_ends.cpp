#include "lsp/statement_ends.h"

#include "translator/run/reserved_names.h"

namespace qtav::lsp {

namespace {

uint8_t kind_of(int code) { return code >= 0 && code < TOKEN_COUNT ? token_kind(code) : 0; }

}  // namespace

// expression := primary { binop {line end} primary | primary }
// A call's or a function's argument list is a parenthesised group, joined
// to its name or not: either way the expression goes on after its ')'.
bool ExpressionEnd::feed(int code) {
    if (code == TK_END_OF_FILE) return false;
    switch (phase_) {
        case Phase::Operand:
            switch (code) {
                case TK_END_OF_STATEMENT:  // an operator at a line end continues the expression
                case TK_PLUS:
                case TK_MINUS:
                case TK_NOT:
                case TK_BITCOMP: return true;
                case TK_LEFT_PAREN:
                    phase_ = Phase::Parens;
                    depth_ = 1;
                    line_may_end_ = false;
                    return true;
                case TK_DOT: phase_ = Phase::Field; return true;
                default: phase_ = Phase::After; return true;
            }
        case Phase::Field: phase_ = Phase::After; return true;
        case Phase::Parens: {
            // Inside, a line end goes on only after an operator or a ','
            // (a text that compiles has no other); a keyword that ends
            // statements cannot stand there either. Either ends the group,
            // so that the scan of a text with an error finds its way on.
            if (code == TK_END_OF_STATEMENT) return line_may_end_;
            if (kind_of(code) & ENDS_STATEMENTS) return false;
            line_may_end_ = (kind_of(code) & BINARY_OP) || code == TK_COMMA;
            if (code == TK_LEFT_PAREN) ++depth_;
            if (code == TK_RIGHT_PAREN && --depth_ == 0) phase_ = Phase::After;
            return true;
        }
        case Phase::After:
            if (kind_of(code) & BINARY_OP) {
                phase_ = Phase::Operand;
                return true;
            }
            if (code < 0 || code >= TOKEN_COUNT || !starts_joined_operand(code)) return false;
            phase_ = Phase::Operand;
            return feed(code);
    }
    return false;
}

bool StatementReader::feed(int code) {
    declared_ = false;
    if (code == TK_END_OF_FILE) return false;
    switch (step_) {
        // body := [UNIVERSAL lines] statement_list
        case Step::UniversalStart:
            if (code == TK_END_OF_STATEMENT) return true;
            if (code == TK_UNIVERSAL) {
                step_ = Step::UniversalNames;
                return true;
            }
            step_ = Step::Start;
            return start(code);
        case Step::UniversalNames:
            if (code == TK_END_OF_STATEMENT) return true;
            if (code == TK_STAR) {  // every name universal: the statements follow
                step_ = Step::Start;
                return true;
            }
            declared_ = code == TK_IDENTIFIER;
            step_ = Step::UniversalNext;
            return true;
        case Step::UniversalNext:
            if (code == TK_COMMA) {
                step_ = Step::UniversalNames;
                return true;
            }
            step_ = Step::UniversalStart;
            return feed(code);
        case Step::Start: return start(code);
        case Step::After: return after(code);
        case Step::Arguments:  // none when the line or the list ends at once
            if (code == TK_END_OF_STATEMENT || (kind_of(code) & ENDS_STATEMENTS)) return after(code);
            [[fallthrough]];
        case Step::ArgumentComma:
            if (code == TK_COMMA) {  // an argument left out
                step_ = Step::ArgumentComma;
                return true;
            }
            if (code == TK_END_OF_STATEMENT && step_ == Step::ArgumentComma) return true;
            begin_expression(Step::Argument);
            return feed(code);
        case Step::ReturnValue:
            if (code == TK_END_OF_STATEMENT) return after(code);
            begin_expression(Step::Expression);
            return feed(code);
        case Step::ConditionWord:  // THEN or DO, after line ends
            if (code != TK_END_OF_STATEMENT) step_ = Step::Start;
            return true;
        case Step::DoWord:
            if (code == TK_IDENTIFIER) {
                step_ = Step::LoopEqual;
            } else if (code == TK_WHILE) {
                begin_expression(Step::DoWhile);
            } else {
                step_ = Step::Start;  // FOREVER
            }
            return true;
        case Step::LoopVariable: step_ = Step::LoopEqual; return true;
        case Step::LoopEqual: begin_expression(Step::LoopBound); return true;
        case Step::KeysName: step_ = Step::After; return true;
        case Step::ParseSource:
            if (code == TK_VALUE)
                begin_expression(Step::ParseValue);
            else
                step_ = Step::ParseTemplate;  // ARG
            return true;
        case Step::ParseTemplate:
            if (code == TK_END_OF_STATEMENT) step_ = Step::Start;
            return true;
        case Step::Expression:
        case Step::Argument:
        case Step::Condition:
        case Step::WhileCondition:
        case Step::DoWhile:
        case Step::LoopBound:
        case Step::ParseValue:
            if (expression_.feed(code)) return true;
            return expression_ended(code);
    }
    return false;
}

// statement := one of the forms below; any other token cannot begin one,
// and the list ends at it.
bool StatementReader::start(int code) {
    if (code == TK_END_OF_STATEMENT) return true;
    const uint8_t kind = kind_of(code);
    if (kind & ENDS_STATEMENTS) return end_list(code);
    if (kind & PROCEDURE) {  // a built-in procedure; what follows one without arguments is left
        step_ = max_arguments(code) == 0 ? Step::After : Step::Arguments;
        return true;
    }
    if ((kind & FUNCTION) || code == TK_STRING || code == TK_NUMBER || code == TK_IDENTIFIER || code == TK_DOT) {
        // An assignment reads as an expression to its end: '=' is an operator.
        begin_expression(Step::Expression);
        return feed(code);
    }
    if (kind & KEY) return end_list(code);
    switch (code) {
        case TK_QUIET_SHELL:
        case TK_QUIETSHELL:
        case TK_INCLUDE:
        case TK_TRYINCLUDE: begin_expression(Step::Expression); return true;
        case TK_LEAVE:
        case TK_ITERATE: step_ = Step::After; return true;
        case TK_RETURN: step_ = returns_value_ ? Step::ReturnValue : Step::After; return true;
        case TK_KEYS: step_ = Step::KeysName; return true;
        case TK_PARSE: step_ = Step::ParseSource; return true;
        case TK_IF:
            blocks_.push_back({true});
            begin_expression(Step::Condition);
            return true;
        case TK_WHILE:
            blocks_.push_back({false});
            begin_expression(Step::WhileCondition);
            return true;
        case TK_LOOP:
            blocks_.push_back({false});
            step_ = Step::Start;
            return true;
        case TK_DO:
            blocks_.push_back({false});
            step_ = Step::DoWord;
            return true;
        case TK_FOR:
            blocks_.push_back({false});
            step_ = Step::LoopVariable;
            return true;
        default: return end_list(code);
    }
}

bool StatementReader::after(int code) {
    if (code != TK_END_OF_STATEMENT) return end_list(code);
    step_ = Step::Start;
    return true;
}

// The list ends at this token: an IF's ELSEIF or ELSE goes on with the
// IF; otherwise the innermost IF or loop reads the token past as its end,
// and with no block open the body ends before it.
bool StatementReader::end_list(int code) {
    if (blocks_.empty()) return false;
    Block& block = blocks_.back();
    if (block.is_if && !block.in_else && code == TK_ELSEIF) {
        begin_expression(Step::Condition);
        return true;
    }
    if (block.is_if && !block.in_else && code == TK_ELSE) {
        block.in_else = true;
        step_ = Step::Start;
        return true;
    }
    blocks_.pop_back();
    step_ = Step::After;
    return true;
}

// The expression being read ended before this token.
bool StatementReader::expression_ended(int code) {
    switch (step_) {
        case Step::Argument:
            if (code == TK_COMMA) {
                step_ = Step::ArgumentComma;
                return true;
            }
            return after(code);
        case Step::Condition:
        case Step::WhileCondition: step_ = Step::ConditionWord; return feed(code);
        case Step::DoWhile: step_ = Step::Start; return start(code);
        case Step::LoopBound:
            if (code == TK_TO || code == TK_BY) {
                begin_expression(Step::LoopBound);
                return true;
            }
            step_ = Step::Start;
            return start(code);
        case Step::ParseValue: step_ = Step::ParseTemplate; return true;  // WITH
        default: return after(code);
    }
}

}  // namespace qtav::lsp
