// textDocument/documentSymbol and textDocument/definition.
#pragma once
#include "lsp/workspace.h"

namespace qtav::lsp {

json document_symbols(Workspace& ws, const json& params);
json find_definition(Workspace& ws, const json& params);

}  // namespace qtav::lsp
