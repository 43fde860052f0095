// textDocument/documentSymbol, textDocument/definition and
// textDocument/documentLink.
#pragma once
#include "lsp/workspace.h"

namespace qtav::lsp {

// The LSP SymbolKind of a definition.
int symbol_kind(DefinitionKind k);
json document_symbols(Workspace& ws, const json& params);
json find_definition(Workspace& ws, const json& params);
// The INCLUDE and TRYINCLUDE names, each to the file the include search finds.
json document_links(Workspace& ws, const json& params);

}  // namespace qtav::lsp
