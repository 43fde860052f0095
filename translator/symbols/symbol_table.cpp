// Names and their two scope levels. Every lookup and creation works on the
// lexer's current token: its upper-cased text and its bucket.
#include "translator/symbols/symbol_table.h"

#include <cstring>
#include <new>

#include "translator/codegen/code_buffer.h"
#include "translator/driver/compile_run.h"
#include "translator/driver/diagnostics.h"
#include "translator/parser/expressions.h"
#include "translator/symbols/same_bytes.h"

namespace qtav {

namespace {

constexpr int MODULE_LEVEL = 0;
constexpr int BODY_LEVEL = 1;  // bodies never nest
constexpr std::string_view RC_NAME = "RC";

// Only the first MAX_NAME characters of a name are stored and compared; the
// token keeps the cut text (its bucket still covers the whole name).
void cut_token_name(CompileRun& run) {
    Token& token = run.lex.token;
    if (token.length > MAX_NAME) token.length = MAX_NAME;
}

// A cleared symbol, from the free list where it has one.
Symbol* new_symbol(CompileRun& run, std::string_view constant_value) {
    if (constant_value.size() > MAX_TEXT) compile_error(run, 149);  // no operand could hold it
    SymbolTable& table = run.symbols;
    Symbol* symbol = table.free_symbols;
    if (symbol) {
        table.free_symbols = symbol->scope_next;
        *symbol = Symbol{};
    } else {
        symbol = new (std::nothrow) Symbol{};
        if (!symbol) compile_error(run, 149);
    }
    try {
        symbol->value.assign(constant_value);
    } catch (const std::bad_alloc&) {
        delete symbol;
        compile_error(run, 149);
    }
    return symbol;
}

// Removes a symbol from its bucket's chain. The innermost level's symbols
// stand at the front of their chains, so this is normally the head.
void unchain(SymbolTable& table, Symbol* symbol) {
    Symbol** link = &table.buckets[symbol->bucket];
    while (*link && *link != symbol) link = &(*link)->chain_next;
    if (*link) *link = symbol->chain_next;
}

void insert_symbol(SymbolTable& table, Symbol* symbol, int level) {
    symbol->level = static_cast<uint8_t>(level);
    symbol->chain_next = table.buckets[symbol->bucket];
    table.buckets[symbol->bucket] = symbol;
    symbol->scope_next = table.scope_head[level];
    table.scope_head[level] = symbol;
}

// The link entry a symbol of this kind gets when it is created, if any.
void make_link_entry(CompileRun& run, Symbol* symbol) {
    const std::string_view name = symbol->name_view();
    switch (symbol->kind) {
        case SymbolKind::ProcRef:
            symbol->ref = add_link_entry(run, LinkKind::ProcRef, name);
            break;
        case SymbolKind::ProcDef:
            symbol->ref = add_link_entry(run, LinkKind::Proc, name);
            set_link_value(run, symbol->ref, code_position(run));
            break;
        case SymbolKind::KeysetDef:
            symbol->ref = add_link_entry(run, LinkKind::Keyset, name);
            set_link_value(run, symbol->ref, code_position(run));
            break;
        case SymbolKind::KeysetRef:
            symbol->ref = add_link_entry(run, LinkKind::KeysetRef, name);
            break;
        case SymbolKind::Variable:
            if (symbol->promote) {
                ++run.symbols.universal_count;
                symbol->ref = add_link_entry(run, LinkKind::Universal, name);
            }
            break;
        case SymbolKind::Constant:
            symbol->ref = 1;
            break;
        default:
            break;
    }
}

bool is_ignored_setting(int code) {
    return code == TK_CENTER_SEARCH || code == TK_CENTERSEARCH || code == TK_JOIN_AFTER_WRAP ||
           code == TK_JOINAFTERWRAP || code == TK_TWO_SPACES || code == TK_TWOSPACES;
}

// universal_line := UNIVERSAL item { ',' {EOS} item }
// item := IDENTIFIER | '*' | one of the ignored setting names
// Returns false when a '*' ended the declarations.
bool compile_universal_line(CompileRun& run) {
    next_token(run);
    for (;;) {
        const int code = run.lex.token.code;
        if (code == TK_STAR) {
            run.symbols.universal_by_default = true;
            next_token(run);
            return false;
        }
        if (code == TK_IDENTIFIER) {
            declare_universal(run);
        } else if (!is_ignored_setting(code)) {
            compile_error(run, 160);
        }
        if (next_token(run) != TK_COMMA) return true;
        next_token(run);
        skip_statement_ends(run);
    }
}

}  // namespace

SymbolTable::~SymbolTable() {
    for (Symbol** list : {&scope_head[0], &scope_head[1], &free_symbols}) {
        Symbol*& head = *list;
        while (head) {
            Symbol* next = head->scope_next;
            delete head;
            head = next;
        }
    }
}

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
        Symbol* older = symbol->scope_next;
        unchain(table, symbol);
        if (symbol->promote && symbol->kind != SymbolKind::None) {
            symbol->scope_next = kept;
            kept = symbol;
        } else {
            symbol->scope_next = table.free_symbols;
            table.free_symbols = symbol;
        }
        symbol = older;
    }
    table.scope_head[table.level] = nullptr;
    --table.level;
    while (kept) {
        Symbol* next = kept->scope_next;
        kept->promote = 0;
        insert_symbol(table, kept, table.level);
        kept = next;
    }
}

Symbol* find_symbol(CompileRun& run) {
    cut_token_name(run);
    const Token& token = run.lex.token;
    if (token.bucket >= SYMBOL_BUCKET_COUNT) return nullptr;
    for (Symbol* symbol = run.symbols.buckets[token.bucket]; symbol; symbol = symbol->chain_next) {
        if (symbol->name_length == token.length && same_bytes(symbol->name, token.text, token.length))
            return symbol;
    }
    return nullptr;
}

Symbol* create_symbol(CompileRun& run, SymbolKind kind, bool promote, std::string_view constant_value) {
    cut_token_name(run);
    const Token& token = run.lex.token;
    Symbol* symbol = new_symbol(run, kind == SymbolKind::Constant ? constant_value : std::string_view{});
    symbol->kind = kind;
    symbol->promote = promote ? 1 : 0;
    symbol->bucket = static_cast<uint16_t>(token.bucket % SYMBOL_BUCKET_COUNT);
    symbol->name_length = token.length;
    std::memcpy(symbol->name, token.text, token.length);
    insert_symbol(run.symbols, symbol, run.symbols.level);
    make_link_entry(run, symbol);
    return symbol;
}

void resolve_variable(CompileRun& run, bool accept_constant) {
    Operand& operand = push_operand(run);
    SymbolTable& table = run.symbols;
    Symbol* symbol = find_symbol(run);
    const bool visible = symbol && (symbol->level >= table.level - (table.universal_by_default ? 1 : 0) ||
                                    symbol->kind == SymbolKind::Constant);
    if (visible) {
        if (symbol->kind == SymbolKind::Constant) {
            if (!accept_constant) compile_error(run, 151);
            operand.kind = OperandKind::Const;
            operand.text.assign(symbol->value);
        } else if (symbol->kind == SymbolKind::Variable) {
            operand.kind = OperandKind::Var;
            operand.ref = symbol->ref;
        } else {
            compile_error(run, 151);
        }
    } else if (table.universal_by_default) {
        operand.kind = OperandKind::Var;
        operand.ref = create_symbol(run, SymbolKind::Variable, true)->ref;
    } else {
        Symbol* local = create_symbol(run, SymbolKind::Variable, false);
        if (table.last_local_ref >= LAST_LOCAL_REF) compile_error(run, 244);
        local->ref = ++table.last_local_ref;
        if (table.must_exist) compile_error(run, 257);
        operand.kind = OperandKind::Var;
        operand.ref = local->ref;
    }
    table.must_exist = true;
}

void declare_universal(CompileRun& run) {
    SymbolTable& table = run.symbols;
    Symbol* found = find_symbol(run);
    if (!found) {
        create_symbol(run, SymbolKind::Variable, true);
        return;
    }
    if (found->kind != SymbolKind::Variable) compile_error(run, 151);
    if (found->level >= table.level) return;  // already a name of this body
    const uint16_t ref = found->ref;
    create_symbol(run, SymbolKind::Variable, false)->ref = ref;
}

void make_rc_alias(CompileRun& run) {
    Token& token = run.lex.token;
    const Token saved = token;
    token.code = TK_IDENTIFIER;
    token.bucket = run.symbols.rc_bucket;
    token.hash = static_cast<uint16_t>('R' + 'C');
    token.length = static_cast<uint16_t>(RC_NAME.size());
    std::memcpy(token.text, RC_NAME.data(), RC_NAME.size());
    Symbol* alias = create_symbol(run, SymbolKind::None, false);
    token = saved;
    const Symbol* rc = run.symbols.rc_symbol;
    alias->kind = rc ? rc->kind : SymbolKind::Variable;
    alias->ref = rc ? rc->ref : 1;
}

void begin_body(CompileRun& run) {
    SymbolTable& table = run.symbols;
    table.universal_by_default = false;
    table.last_local_ref = FIRST_LOCAL_REF - 1;
    skip_statement_ends(run);
    make_rc_alias(run);
    while (run.lex.token.code == TK_UNIVERSAL) {
        if (!compile_universal_line(run)) return;
        skip_statement_ends(run);
    }
}

void seed_symbols(CompileRun& run) {
    SymbolTable& table = run.symbols;
    table.rc_symbol = create_symbol(run, SymbolKind::Variable, true);
    table.rc_bucket = table.rc_symbol->bucket;
    add_link_entry(run, LinkKind::Universal, ".");
}

}  // namespace qtav
