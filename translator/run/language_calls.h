// The two calls the language makes the lexer place against the direction of
// the translator's layers. The lexer sits below the parser and the symbol
// table, yet
//  - COMPILE IF and COMPILE ELSEIF are handled inside the lexer (the parser
//    only ever sees the tokens of compiled branches), and their condition
//    is a constant expression that only the expression compiler can read;
//  - '$' NAME substitutes the text of the constant NAME, which only the
//    symbol table knows.
// Each is one function pointer here; the driver connects them
// (connect_language_calls) before the first token is read.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qtav {

struct CompileRun;

struct LanguageCalls {
    // Reads the condition after IF or ELSEIF and folds it; true when it holds.
    bool (*condition_holds)(CompileRun& run) = nullptr;
    // The text of the constant with this (upper-case) name and bucket, or
    // nullptr when the name is no constant.
    const std::string* (*constant_text)(CompileRun& run, std::string_view name, uint16_t bucket) = nullptr;
};

}  // namespace qtav
