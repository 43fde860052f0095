// textDocument/foldingRange and textDocument/selectionRange: the blocks of
// a text (IF, WHILE, LOOP, DO, FOR, COMPILE IF), found line by line from
// their keywords, its comment runs, and the definitions of the index.
#pragma once
#include <string_view>
#include <vector>

#include "lsp/workspace.h"

namespace qtav::lsp {

struct Block {
    int first_line, last_line;  // of the opening and the closing keyword
    bool comment = false;       // a run of comment lines or a block comment
};

// The blocks and comment runs of a text, in the order they end.
std::vector<Block> blocks_of(std::string_view text);

json folding_ranges(Workspace& ws, const json& params);
json selection_ranges(Workspace& ws, const json& params);

}  // namespace qtav::lsp
