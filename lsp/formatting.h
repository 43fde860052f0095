// textDocument/formatting and textDocument/rangeFormatting: qtav-fmt's
// layout, with its proof: the edits are sent only when the edited text
// compiles to the module of the document as it is.
#pragma once
#include "lsp/workspace.h"

namespace qtav::lsp {

json format_document(Workspace& ws, const json& params);
// Only the changed runs of lines that touch the range (a run holds whole
// lines, so a statement that formatting changes is taken whole).
json format_range(Workspace& ws, const json& params);

}  // namespace qtav::lsp
