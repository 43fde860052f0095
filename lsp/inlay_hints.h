// Inlay hints: the parameter's name before each argument of a call of a
// user procedure, and the value of a short constant after its use, as the
// translator's run of the document resolves them.
#pragma once
#include "lsp/workspace.h"

namespace qtav::lsp {

struct InlayHintSettings {
    bool parameter_names = true;
    bool constant_values = true;
};

json inlay_hints(Workspace& ws, const json& params, const InlayHintSettings& settings);

}  // namespace qtav::lsp
