// Names as the parser meets them: the current token's name in the symbol
// table, variables as operands, and the names a body starts with.
#pragma once
#include <string_view>

#include "translator/run/event_records.h"
#include "translator/run/symbol_state.h"

namespace qtav {

struct CompileRun;

// The symbol of the current token's name, or nullptr.
Symbol* find_token_symbol(CompileRun& run);
// A new symbol for the current token's name.
Symbol* create_token_symbol(CompileRun& run, SymbolKind kind, bool promote, std::string_view constant_value = {});
// Pushes an operand for the name onto the operand stack; `where` is the
// name's place, for the run's events.
void resolve_name(CompileRun& run, std::string_view name, uint16_t bucket, bool accept_constant,
                  const SourceSpan& where);
// The same for the current identifier.
void resolve_variable(CompileRun& run, bool accept_constant);
// Body start: resets the per-body counters, skips statement ends, makes the
// RC alias and compiles the body's UNIVERSAL lines.
void begin_body(CompileRun& run);

}  // namespace qtav
