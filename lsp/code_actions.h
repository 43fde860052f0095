// textDocument/codeAction: quick fixes for the messages met most (a block
// left without its end, a misspelt built-in), offered only where the fix is
// certain: the edited text is compiled in memory and the message must be
// gone. (An INCLUDE name in another letter case needs none: the include
// search ignores case.)
#pragma once
#include <string_view>

#include "lsp/workspace.h"

namespace qtav::lsp {

// Whether two names are one edit apart (a letter changed, added, dropped,
// or two neighbours swapped), blind to case.
bool one_edit_apart(std::string_view a, std::string_view b);

json code_actions(Workspace& ws, const json& params);

}  // namespace qtav::lsp
