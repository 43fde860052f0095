// Incremental document changes: a range of the text, in the client's
// column encoding, replaced by new text.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "lsp/json_rpc.h"

namespace qtav::lsp {

// The byte offsets of a range's start and end in `text`. A line past the
// last is the end of the text, a column past the end of its line the end
// of the line; nothing for a range that is malformed or ends before it
// starts.
std::optional<std::pair<size_t, size_t>> range_offsets(std::string_view text, const json& range, bool utf16);

// Applies one contentChanges entry (a whole text, or a range and its new
// text); false, with the text as it was, when the entry is malformed.
bool apply_change(std::string& text, const json& change, bool utf16);

}  // namespace qtav::lsp
