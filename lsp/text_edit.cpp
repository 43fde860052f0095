/*
 * Turns positions given as line and character into byte offsets and edits a document with them.
 * apply_change either takes a whole new text or has range_offsets resolve both ends of a range,
 * then hands the replacement to replace_text. The offsets are right only while the kept line
 * starts match the text, so these are rebuilt first when the sizes differ.
 */
#include "lsp/text_edit.h"

#include "lsp/position_encoding.h"
#include "lsp/text_lines.h"

namespace qtav::lsp {

namespace {

std::optional<size_t> offset_of(const TextLines& lines, size_t text_size, const json& position, bool utf16) {
    if (!position.is_object()) return std::nullopt;
    auto line = position.find("line"), character = position.find("character");
    if (line == position.end() || character == position.end() || !line->is_number_integer() ||
        !character->is_number_integer() || *line < 0 || *character < 0)
        return std::nullopt;
    size_t n = line->get<size_t>();
    if (n >= lines.count()) return text_size;
    std::string_view l = lines.line(n);
    size_t c = character->get<size_t>();
    if (utf16) c = byte_column(l, c);
    return lines.offset(n, std::min(c, l.size()));
}

}  // namespace

std::optional<std::pair<size_t, size_t>> range_offsets(const TextLines& lines, size_t text_size, const json& range,
                                                       bool utf16) {
    if (!range.is_object() || !range.contains("start") || !range.contains("end")) return std::nullopt;
    auto from = offset_of(lines, text_size, range["start"], utf16);
    auto to = offset_of(lines, text_size, range["end"], utf16);
    if (!from || !to || *to < *from) return std::nullopt;
    return std::make_pair(*from, *to);
}

bool apply_change(Document& doc, const json& change, bool utf16) {
    if (!change.is_object()) return false;
    auto new_text = change.find("text");
    if (new_text == change.end() || !new_text->is_string()) return false;
    const std::string& replacement = new_text->get_ref<const std::string&>();
    auto range = change.find("range");
    if (range == change.end()) {
        // The lines are found when a ranged change first needs them: a
        // client that sends whole texts never does.
        doc.text = replacement;
        doc.lines = LineStarts();
        return true;
    }
    // After a whole-text change the kept starts are those of an empty text, so differing sizes
    // mark them as stale; for an empty text they are right as they are.
    if (doc.lines.text_size() != doc.text.size()) doc.lines = LineStarts(doc.text);
    auto at = range_offsets(TextLines(doc.text, doc.lines), doc.text.size(), *range, utf16);
    if (!at) return false;
    replace_text(doc, at->first, at->second, replacement);
    return true;
}

}  // namespace qtav::lsp
