// Names and their two scope levels: module (0) and definition body (1).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "translator/run/reserved_names.h"
#include "translator/run/variable_numbers.h"

namespace qtav {

// Each of the 201 buckets is split into chains by the stored name's length
// (mod NAME_LENGTH_WAYS): names of a bucket differ mostly in length, and a
// look-up then walks only the names that could match.
constexpr int NAME_LENGTH_WAYS = 4;
constexpr int SYMBOL_CHAIN_COUNT = SYMBOL_BUCKET_COUNT * NAME_LENGTH_WAYS;
constexpr int symbol_chain(uint16_t bucket, size_t stored_length) {
    return bucket * NAME_LENGTH_WAYS + static_cast<int>(stored_length % NAME_LENGTH_WAYS);
}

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
    Symbol* chains[SYMBOL_CHAIN_COUNT] = {};  // by symbol_chain(bucket, name length)
    Symbol* scope_head[2] = {};
    int level = 0;
    uint16_t universal_count = 1;
    uint16_t last_local_ref = LAST_UNIVERSAL_REF;
    bool universal_by_default = false;
    bool must_exist = true;
    uint16_t rc_bucket = 0;
    Symbol* rc_symbol = nullptr;
    // Symbols of closed bodies, linked by scope_next, taken again before new
    // ones are allocated: a run creates and drops one for every local name.
    Symbol* free_symbols = nullptr;
    ~SymbolTable() {
        for (Symbol** list : {&scope_head[0], &scope_head[1], &free_symbols}) {
            Symbol*& head = *list;
            while (head) {
                Symbol* next = head->scope_next;
                delete head;
                head = next;
            }
        }
    }
};

}  // namespace qtav
