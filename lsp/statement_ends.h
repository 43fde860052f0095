// Where the translator's statement lists end, told from the token codes of
// a body alone. A list ends at the first token after a statement that is no
// line end; an IF reads the token that ends its last branch past whatever
// it is (a definition keyword there begins nothing), a loop its end word.
// The light scan needs this to know which definition keyword begins a
// definition and which one an open IF swallows.
#pragma once
#include <vector>

namespace qtav::lsp {

// Where an expression ends: the tokens of one are fed until it does.
class ExpressionEnd {
public:
    // True when the token belongs to the expression; false when the
    // expression ended before it.
    bool feed(int code);

private:
    enum class Phase { Operand, After, Parens, Field };
    Phase phase_ = Phase::Operand;
    int depth_ = 0;
    bool line_may_end_ = false;  // in parentheses: after an operator or a ','
};

class StatementReader {
public:
    // A body of DEFPROC, DEFC or DEFLOAD, whose RETURN takes a value.
    explicit StatementReader(bool returns_value) : returns_value_(returns_value) {}
    // False when the body ended before this token (the definitions' loop
    // reads it next); true when the body took it.
    bool feed(int code);
    // The token just fed is a name a UNIVERSAL line declares.
    bool declared_universal() const { return declared_; }

private:
    enum class Step {
        UniversalStart,  // at the body's start: UNIVERSAL lines may come
        UniversalNames,  // a name (or an ignored setting, or '*') of a UNIVERSAL line
        UniversalNext,   // after one: ',' goes on
        Start,           // a statement begins
        After,           // a statement is complete: a line end goes on, all else ends the list
        Expression,      // the expression of an expression statement, INCLUDE, QUIET_SHELL
        ReturnValue,     // after RETURN in a body that returns a value
        Arguments,       // after a built-in procedure's name
        Argument,        // one of its arguments
        ArgumentComma,   // after a ',' between them
        Condition,       // IF's or ELSEIF's condition, up to THEN
        ConditionWord,   // line ends up to THEN (or WHILE's DO)
        WhileCondition,  // WHILE's condition, up to DO
        DoWord,          // after DO: a counted loop, WHILE or FOREVER
        DoWhile,         // DO WHILE's condition: the list follows it directly
        LoopVariable,    // a counted loop's variable, then '='
        LoopEqual,
        LoopBound,      // its start, limit or step
        KeysName,       // the keyset after KEYS
        ParseSource,    // ARG or VALUE after PARSE
        ParseValue,     // PARSE VALUE's expression, up to WITH
        ParseTemplate,  // up to the line end
    };
    struct Block {
        bool is_if;
        bool in_else = false;
    };
    bool start(int code);
    bool end_list(int code);
    bool after(int code);
    bool expression_ended(int code);
    void begin_expression(Step step) {
        step_ = step;
        expression_ = ExpressionEnd();
    }

    bool returns_value_;
    bool declared_ = false;
    Step step_ = Step::UniversalStart;
    ExpressionEnd expression_;
    std::vector<Block> blocks_;
};

}  // namespace qtav::lsp
