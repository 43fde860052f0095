// Names and their two scope levels: module (0) and definition body (1).
// Every look-up and creation takes the name (upper case) and its bucket;
// only the first MAX_NAME characters are stored and compared, the bucket
// covers the whole name.
#pragma once
#include <string>
#include <string_view>

#include "translator/run/symbol_state.h"

namespace qtav {

struct CompileRun;

void open_scope(CompileRun& run);
void close_scope(CompileRun& run);
Symbol* find_symbol(CompileRun& run, std::string_view name, uint16_t bucket);
// Creates a symbol; `constant_value` is the text of a Constant. A symbol
// of a kind that owns a link entry gets it here (its value is the caller's).
Symbol* create_symbol(CompileRun& run, SymbolKind kind, bool promote, std::string_view name, uint16_t bucket,
                      std::string_view constant_value = {});
// The value of the constant `name`, or nullptr when the name is no constant
// (the lexer's '$' substitution reaches it through run.calls).
const std::string* constant_text(CompileRun& run, std::string_view name, uint16_t bucket);
// UNIVERSAL name: a new universal variable, or this body's alias of one.
void declare_universal(CompileRun& run, std::string_view name, uint16_t bucket);
// The body's own RC, an alias of the universal RC.
void make_rc_alias(CompileRun& run);
// Seeding before the prelude: the universal RC (entry 1) and "." (entry 2).
void seed_symbols(CompileRun& run);

}  // namespace qtav
