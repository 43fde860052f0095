// A compile run for driving the symbol table, the link table and the string
// pool directly: the current token is set by hand, messages go to a
// scratch file, and a failing operation is caught as its CompileError.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "tests/support/identifier_token.h"
#include "translator/driver/compile_run.h"
#include "translator/parser/names.h"
#include "translator/symbols/symbol_table.h"

namespace qtav::testing {

class SymbolsTest : public ::testing::Test {
protected:
    SymbolsTest() : run_ptr(std::make_unique<CompileRun>()), run(*run_ptr) {
        messages = std::tmpfile();
        run.driver.message_handle = fileno(messages);
        run.driver.first_write = false;
        // A source line for the excerpt of an error message.
        run.source.current.line_start = line;
        run.source.current.cursor = line + 2;
        run.source.current.line = 1;
        code_block.reset(new uint8_t[CODE_BUFFER_SIZE]);
        run.code.bytes = code_block.get();
    }
    ~SymbolsTest() override { std::fclose(messages); }

    // Makes `name` (upper case) the current identifier token.
    void set_name(std::string_view name) { set_identifier(run, name); }

    Symbol* find(std::string_view name) { return find_symbol(run, name, name_bucket(name)); }
    Symbol* create(std::string_view name, SymbolKind kind, bool promote, std::string_view value = {}) {
        return create_symbol(run, kind, promote, name, name_bucket(name), value);
    }
    void declare(std::string_view name) { declare_universal(run, name, name_bucket(name)); }
    // The symbol table as the driver leaves it before the prelude.
    void seed() { seed_symbols(run); }
    // A body as the definition parser opens it, without UNIVERSAL lines.
    void open_body() {
        open_scope(run);
        run.symbols.universal_by_default = false;
        run.symbols.last_local_ref = FIRST_LOCAL_REF - 1;
        make_rc_alias(run);
    }
    // Resolves `name`, returns the operand it pushed and pops it.
    Operand resolve(std::string_view name, bool accept_constant = true) {
        set_name(name);
        resolve_variable(run, accept_constant);
        Operand op = run.expr.operands[run.expr.operand_top];
        --run.expr.operand_top;
        return op;
    }

    std::string messages_text() {
        std::fflush(messages);
        std::rewind(messages);
        std::string text;
        for (int c; (c = std::fgetc(messages)) != EOF;) text += static_cast<char>(c);
        return text;
    }

    std::unique_ptr<CompileRun> run_ptr;
    CompileRun& run;
    std::FILE* messages;
    std::unique_ptr<uint8_t[]> code_block;
    char line[16] = "  x = 1\r\n";
};

}  // namespace qtav::testing
