// Names and their two scope levels: module (0) and definition body (1).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "translator/source/lexer.h"

namespace qtav {

struct CompileRun;

constexpr int MAX_NAME = 28;  // characters of a name that are stored and compared
constexpr uint16_t FIRST_LOCAL_REF = 8201;
constexpr uint16_t LAST_LOCAL_REF = 9239;
constexpr uint16_t FIRST_PARAMETER_REF = 9240;
constexpr int MAX_PARAMETERS = 8;

enum class SymbolKind : uint8_t {
    None = 0,
    ProcRef = 2,
    Variable = 3,
    KeysetDef = 4,
    KeysetRef = 5,
    Command = 6,
    Constant = 7,
    ProcDef = 9,
};

struct Symbol {
    SymbolKind kind;
    uint8_t promote;
    uint8_t level;
    uint16_t ref;
    Symbol* chain_next;
    Symbol* scope_next;
    uint16_t bucket;
    uint16_t name_length;
    char name[MAX_NAME];
    std::string value;  // Constant only
    std::string_view name_view() const { return {name, name_length}; }
};

struct SymbolTable {
    Symbol* buckets[SYMBOL_BUCKET_COUNT] = {};
    Symbol* scope_head[2] = {};
    int level = 0;
    uint16_t universal_count = 1;
    uint16_t last_local_ref = 8200;
    bool universal_by_default = false;
    bool must_exist = true;
    uint16_t rc_bucket = 0;
    Symbol* rc_symbol = nullptr;
    // Symbols of closed bodies, linked by scope_next, taken again before new
    // ones are allocated: a run creates and drops one for every local name.
    Symbol* free_symbols = nullptr;
    ~SymbolTable();
};

void open_scope(CompileRun& run);
void close_scope(CompileRun& run);
Symbol* find_symbol(CompileRun& run);
// Creates a symbol for the current token's name; `constant_value` is the
// text of a Constant.
Symbol* create_symbol(CompileRun& run, SymbolKind kind, bool promote,
                      std::string_view constant_value = {});
// Pushes an operand for the current identifier onto the operand stack.
void resolve_variable(CompileRun& run, bool accept_constant);
void declare_universal(CompileRun& run);
void make_rc_alias(CompileRun& run);
// Body start: resets the per-body counters, skips statement ends, makes the
// RC alias and compiles the body's UNIVERSAL lines.
void begin_body(CompileRun& run);
// Seeding before the prelude: the universal RC (entry 1) and "." (entry 2).
// The current token is the prelude's first word, the identifier RC; the
// caller has read it and reads on afterwards.
void seed_symbols(CompileRun& run);

}  // namespace qtav
