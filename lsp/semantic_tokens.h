// Semantic tokens: the document's tokens as the translator reads them, each
// by what it means (a built-in, a key, a procedure, a local, ...), its
// comments and `$` substitutions, and the text it does not compile (false
// COMPILE IF branches) as comments with the modifier "inactive".
#pragma once
#include "lsp/workspace.h"

namespace qtav::lsp {

// The legend announced in initialize.
json semantic_tokens_legend();
// The tokens of the document, in the client's columns (`utf16`); with
// `range` ({"start", "end"} in byte columns), those inside it only; with
// a result id that names the list. The result comes as JSON text.
JsonText semantic_tokens(Workspace& ws, const json& params, bool utf16, const json* range = nullptr);

}  // namespace qtav::lsp
