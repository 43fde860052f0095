// The code of one body as it is recovered from its instructions: expression
// trees and structured statements, in the shapes the parser compiles them
// from. The source writer prints these records; nothing here knows bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qxdump {

// One operand of an expression, as the parser saw it.
struct Expr {
    enum class Kind : uint8_t {
        Const,     // a text known at compile time (printed as a literal)
        Var,       // a variable read by value
        Ref,       // a variable passed to a procedure by reference
        Omitted,   // an argument left out (push_omitted)
        Field,     // object.FIELD or .FIELD; `ref` is the object, 0 the current file
        Call,      // a procedure call; `ref` is the link index
        Function,  // a built-in function; `token` names it
        Setting,   // a setting read without an argument list; `token` names it
        Unary,     // `token` is TK_MINUS, TK_NOT or TK_BITCOMP
        Binary,    // `token` is the operator; args = {left, right} in source order
    };
    Kind kind = Kind::Const;
    std::string text;   // Const
    uint16_t ref = 0;   // Var, Ref, Field, Call
    uint8_t field = 0;  // Field
    int token = 0;      // Function, Setting, Unary, Binary
    std::vector<Expr> args;

    // Loaded already when its parent operator applies (a Const or a Var is
    // loaded only then, by the operator itself).
    bool computed() const { return kind != Kind::Const && kind != Kind::Var; }
};

// One argument of a built-in statement.
struct BuiltinArgument {
    bool by_value = true;
    bool omitted = false;
    Expr value;        // by value
    uint16_t ref = 0;  // by reference
};

// One item of a PARSE template.
struct ParseItem {
    enum class Kind : uint8_t { Target, Literal, PatternVar, Column, Relative };
    Kind kind = Kind::Target;
    uint16_t ref = 0;    // Target (2: the placeholder '.'), PatternVar
    std::string text;    // Literal
    int32_t number = 0;  // Column, Relative
};

struct Statement {
    enum class Kind : uint8_t {
        Expression,     // values[0], executed as a command
        Assign,         // ref = values[0]
        FieldAssign,    // ref.FIELD = values[0]
        SettingAssign,  // token = values[0]
        QuietShell,     // values[0]
        Builtin,        // token with arguments
        Parse,          // values[0] unless parse_arg; items
        Keys,           // ref: link index
        If,             // values: conditions; blocks: branches (an else branch last)
        While,          // values[0]; blocks[0]
        Loop,           // blocks[0]
        For,            // ref: control variable; values: start, limit, step; blocks[0]
        Leave,
        Iterate,
        Return,    // values: the value, if any; for_ends: counted loops left
        LineMark,  // a line record with no statement after it
    };
    Kind kind = Kind::Expression;
    uint16_t line = 0;       // the line record before the statement (/T), 0 none
    uint16_t line_file = 0;  // the pooled name of the file the record names
    uint16_t ref = 0;
    uint8_t field = 0;
    int token = 0;
    bool parse_arg = false;   // Parse: PARSE ARG
    bool has_else = false;    // If: the last block is an ELSE branch
    bool else_is_if = false;  // If: each ELSE branch that is one IF is written ELSEIF
    int for_ends = 0;         // Return
    std::vector<Expr> values;
    std::vector<BuiltinArgument> arguments;
    std::vector<ParseItem> items;
    std::vector<std::vector<Statement>> blocks;
};

}  // namespace qxdump
