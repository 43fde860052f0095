// textDocument/hover, textDocument/completion and textDocument/signatureHelp,
// from the translator's reserved-name, field and setting tables and the
// definition index.
#pragma once
#include <string>
#include <vector>

#include "lsp/workspace.h"

namespace qtav::lsp {

json hover(Workspace& ws, const json& params);
json completion(Workspace& ws, const json& params);
json signature_help(Workspace& ws, const json& params);
// The names of the built-in procedures and functions, upper case.
std::vector<std::string> builtin_names();

}  // namespace qtav::lsp
