// Names and their two scope levels.
#include "translator/symbols/symbol_table.h"

#include <cstring>
#include <new>

#include "translator/diagnostics/diagnostics.h"
#include "translator/run/reserved_names.h"
#include "translator/run/run_state.h"
#include "translator/symbols/link_table.h"
#include "translator/symbols/same_bytes.h"

namespace qtav {

namespace {

constexpr int MODULE_LEVEL = 0;
constexpr int BODY_LEVEL = 1;  // bodies never nest
constexpr std::string_view RC_NAME = "RC";

// Only the first MAX_NAME characters of a name are stored and compared.
std::string_view stored_part(std::string_view name) { return name.substr(0, MAX_NAME); }

Symbol*& chain_head(SymbolTable& table, const Symbol* symbol) {
    return table.chains[symbol_chain(symbol->bucket, symbol->name_length)];
}

// A cleared symbol, from the free list where it has one. Its name bytes
// past name_length mean nothing; a symbol taken again keeps the room of
// its value, and only a constant's value is copied (most symbols are
// locals, made and dropped in every body).
Symbol* new_symbol(CompileRun& run, std::string_view constant_value) {
    if (constant_value.size() > MAX_TEXT) compile_error(run, Msg::SymbolTableFull);  // no operand could hold it
    SymbolTable& table = run.symbols;
    Symbol* symbol = table.free_symbols;
    if (symbol) {
        table.free_symbols = symbol->scope_next;
        symbol->kind = SymbolKind::None;
        symbol->promote = symbol->level = 0;
        symbol->ref = 0;
        symbol->chain_next = symbol->scope_next = nullptr;
        symbol->bucket = symbol->name_length = 0;
        symbol->value.clear();
    } else {
        symbol = new (std::nothrow) Symbol{};
        if (!symbol) compile_error(run, Msg::SymbolTableFull);
    }
    if (constant_value.empty()) return symbol;
    try {
        symbol->value.assign(constant_value);
    } catch (const std::bad_alloc&) {
        delete symbol;
        compile_error(run, Msg::SymbolTableFull);
    }
    return symbol;
}

// Removes a symbol from its bucket's chain. The innermost level's symbols
// stand at the front of their chains, so this is normally the head.
void unchain(SymbolTable& table, Symbol* symbol) {
    Symbol** link = &chain_head(table, symbol);
    while (*link && *link != symbol) link = &(*link)->chain_next;
    if (*link) *link = symbol->chain_next;
}

void insert_symbol(SymbolTable& table, Symbol* symbol, int level) {
    symbol->level = static_cast<uint8_t>(level);
    Symbol*& head = chain_head(table, symbol);
    symbol->chain_next = head;
    head = symbol;
    symbol->scope_next = table.scope_head[level];
    table.scope_head[level] = symbol;
}

// The link entry a symbol of this kind gets when it is created, if any.
void make_link_entry(CompileRun& run, Symbol* symbol) {
    const std::string_view name = symbol->name_view();
    switch (symbol->kind) {
        case SymbolKind::ProcRef: symbol->ref = add_link_entry(run, LinkKind::ProcRef, name); break;
        case SymbolKind::ProcDef: symbol->ref = add_link_entry(run, LinkKind::Proc, name); break;
        case SymbolKind::KeysetDef: symbol->ref = add_link_entry(run, LinkKind::Keyset, name); break;
        case SymbolKind::KeysetRef: symbol->ref = add_link_entry(run, LinkKind::KeysetRef, name); break;
        case SymbolKind::Variable:
            // Other variables get no entry here; declare_universal and make_rc_alias set the ref
            // of their aliases after creation.
            if (symbol->promote) {
                ++run.symbols.universal_count;
                symbol->ref = add_link_entry(run, LinkKind::Universal, name);
            }
            break;
        case SymbolKind::Constant: symbol->ref = 1; break;
        default: break;
    }
}

}  // namespace

void open_scope(CompileRun& run) {
    SymbolTable& table = run.symbols;
    if (table.level >= BODY_LEVEL) return;  // bodies never nest
    ++table.level;
    table.scope_head[table.level] = nullptr;
}

void close_scope(CompileRun& run) {
    SymbolTable& table = run.symbols;
    if (table.level == MODULE_LEVEL) return;
    // Unchain the level's symbols, newest first; the promoted ones are kept
    // in a list that ends up oldest first.
    Symbol* kept = nullptr;
    Symbol* symbol = table.scope_head[table.level];
    while (symbol) {
        // Read first, because both branches below reuse scope_next for another list.
        Symbol* older = symbol->scope_next;
        unchain(table, symbol);
        if (symbol->promote && symbol->kind != SymbolKind::None) {
            // With A, B and C created in that order and all promoted, the loop meets C, B, A and
            // the kept list becomes A, B, C. Inserting from its front puts C first again, so newer
            // symbols still precede older ones at module level.
            symbol->scope_next = kept;
            kept = symbol;
        } else {
            symbol->scope_next = table.free_symbols;
            // The symbol can be handed out again by new_symbol, so pointers to a body's unpromoted
            // symbols must not be used after the scope closes.
            table.free_symbols = symbol;
        }
        symbol = older;
    }
    table.scope_head[table.level] = nullptr;
    // The level must drop before the loop below, which inserts at table.level.
    --table.level;
    while (kept) {
        Symbol* next = kept->scope_next;
        // The link entry made at creation stays with the symbol; insert_symbol adds no second one.
        kept->promote = 0;
        insert_symbol(table, kept, table.level);
        kept = next;
    }
}

Symbol* find_symbol(CompileRun& run, std::string_view name, uint16_t bucket) {
    name = stored_part(name);
    if (bucket >= SYMBOL_BUCKET_COUNT) return nullptr;
    for (Symbol* symbol = run.symbols.chains[symbol_chain(bucket, name.size())]; symbol;
         symbol = symbol->chain_next) {
        if (symbol->name_length == name.size() && same_bytes(symbol->name, name.data(), name.size())) return symbol;
    }
    return nullptr;
}

Symbol* create_symbol(CompileRun& run, SymbolKind kind, bool promote, std::string_view name, uint16_t bucket,
                      std::string_view constant_value) {
    name = stored_part(name);
    Symbol* symbol = new_symbol(run, kind == SymbolKind::Constant ? constant_value : std::string_view{});
    symbol->kind = kind;
    symbol->promote = promote ? 1 : 0;
    symbol->bucket = static_cast<uint16_t>(bucket % SYMBOL_BUCKET_COUNT);
    symbol->name_length = static_cast<uint16_t>(name.size());
    std::memcpy(symbol->name, name.data(), name.size());
    // There is no check for an existing name: a duplicate simply hides the older symbol.
    insert_symbol(run.symbols, symbol, run.symbols.level);
    make_link_entry(run, symbol);
    return symbol;
}

const std::string* constant_text(CompileRun& run, std::string_view name, uint16_t bucket) {
    const Symbol* symbol = find_symbol(run, name, bucket);
    // The innermost symbol decides: a body variable hides a module constant of the same name, and
    // the result is nullptr.
    if (!symbol || symbol->kind != SymbolKind::Constant) return nullptr;
    return &symbol->value;
}

void declare_universal(CompileRun& run, std::string_view name, uint16_t bucket) {
    SymbolTable& table = run.symbols;
    Symbol* found = find_symbol(run, name, bucket);
    if (!found) {
        // Promotion gives the variable a new link entry now and moves it to module level when the
        // body closes.
        create_symbol(run, SymbolKind::Variable, true, name, bucket);
        return;
    }
    if (found->kind != SymbolKind::Variable) compile_error(run, Msg::AlreadyDefined);
    if (found->level >= table.level) return;  // already a name of this body
    // The alias shares the module variable's entry. If that has ref 7, the alias gets ref 7 too,
    // and being unpromoted it adds no entry and vanishes with the body.
    const uint16_t ref = found->ref;
    create_symbol(run, SymbolKind::Variable, false, name, bucket)->ref = ref;
}

void make_rc_alias(CompileRun& run) {
    // Created with kind None so that make_link_entry adds nothing; the real kind and ref are
    // filled in afterwards.
    Symbol* alias = create_symbol(run, SymbolKind::None, false, RC_NAME, run.symbols.rc_bucket);
    const Symbol* rc = run.symbols.rc_symbol;
    alias->kind = rc ? rc->kind : SymbolKind::Variable;
    alias->ref = rc ? rc->ref : 1;
}

void seed_symbols(CompileRun& run) {
    SymbolTable& table = run.symbols;
    // RC must be the first entry added, because make_rc_alias falls back to ref 1. Being promoted
    // is what gets it an entry.
    table.rc_symbol = create_symbol(run, SymbolKind::Variable, true, RC_NAME, name_bucket(RC_NAME));
    // Keeps the bucket as create_symbol stored it, already reduced to the table's range.
    table.rc_bucket = table.rc_symbol->bucket;
    // This name gets a link entry only, with no symbol, so find_symbol does not see it through
    // this call.
    add_link_entry(run, LinkKind::Universal, ".");
}

}  // namespace qtav
