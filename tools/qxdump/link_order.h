// The order in which the compile made the link entries and pooled the
// texts, read back from the module: where each universal variable was
// declared, and which keyset an abandoned keyset header belonged to.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/qxdump/module_definitions.h"
#include "tools/qxdump/module_reader.h"

namespace qxdump {

// Swaps the operands of an operator that reads the same either way round,
// and writes it as the operator that does so; others stay as they are.
void turn_operands(Expr& e);

// The operator that reads the same as `token` with its operands swapped;
// none for one whose code would change (not 0: TK_PLUS is 0).
std::optional<int> swapped_operator(int token);

// Swaps the operands of an operator that reads the same either way round
// where a new local stands right: a new name must be read first. An
// expression statement is also swapped so that it begins as one.
void order_new_names_first(const Module& m, std::vector<Definition>& defs);

// Fills each body's `universals` and names the keysets defined again;
// what cannot be placed in order is said in `notes`.
void place_universals(const Module& m, std::vector<Definition>& defs, std::vector<std::string>& notes);

}  // namespace qxdump
