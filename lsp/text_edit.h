// Incremental document changes: a range of the text, in the client's
// column encoding, replaced by new text.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "lsp/document_store.h"
#include "lsp/json_rpc.h"
#include "lsp/text_lines.h"

namespace qtav::lsp {

// The byte offsets of a range's start and end in a text. A line past the
// last is the end of the text, a column past the end of its line the end
// of the line; nothing for a range that is malformed or ends before it
// starts.
std::optional<std::pair<size_t, size_t>> range_offsets(const TextLines& lines, size_t text_size, const json& range,
                                                       bool utf16);

// Applies one contentChanges entry (a whole text, or a range and its new
// text) to the document's text; false, with the text as it was, when the
// entry is malformed.
bool apply_change(Document& doc, const json& change, bool utf16);

}  // namespace qtav::lsp
