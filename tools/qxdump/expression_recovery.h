// Expression trees from stack code. The parser loads a constant or a
// variable only when an operator applies to it, so the order of the loads
// tells which operand stood on which side; a reversed operator code marks a
// left operand that was loaded after the computed right one.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/qxdump/recovered_code.h"
#include "translator/codegen/instructions.h"

namespace qxdump {

// The compile-time operand stack of one statement, rebuilt instruction by
// instruction.
class ExpressionStack {
public:
    explicit ExpressionStack(const std::map<uint16_t, std::string>& texts) : texts_(texts) {}

    // Takes `in` when it is an expression instruction; false (nothing taken)
    // for any other. Throws a ReadError for an expression instruction that
    // no source compiles to (a folded pair, an operand missing).
    bool take(const qtav::DecodedInstruction& in);

    size_t size() const { return stack_.size(); }
    // Removes and returns the bottom `n` entries, in push order.
    std::vector<Expr> take_all();

private:
    const std::map<uint16_t, std::string>& texts_;
    std::vector<Expr> stack_;

    std::vector<Expr> pop(size_t n, uint32_t at);
    void binary(int token, bool reversed, uint32_t at);
};

// The binary operator token of an operator instruction, and whether the
// code is the reversed form; false when `code` is no operator (TK_PLUS is 0).
bool operator_token(uint16_t code, int& token, bool& reversed);

// A setting's token (CENTER_SEARCH, JOIN_AFTER_WRAP, TWO_SPACES) from its
// read or assign instruction, 0 for another code.
int setting_token_for_read(uint16_t code);
int setting_token_for_assign(uint16_t code);

}  // namespace qxdump
