/*
 * Converts columns between bytes and UTF-16 units, for one line or for the positions throughout a
 * JSON message. character_at measures one character, the two column functions add those measures
 * up along a line, and PositionMap::walk applies one of them to each position it meets. Line
 * tables are built once per URI and not refreshed, so a PositionMap fits only while the texts stay
 * unchanged.
 */
#include "lsp/position_encoding.h"

namespace qtav::lsp {

namespace {

// The bytes and UTF-16 units of the character that starts at `at`.
std::pair<size_t, size_t> character_at(std::string_view s, size_t at) {
    unsigned char c = static_cast<unsigned char>(s[at]);
    size_t n = c < 0x80                 ? 1
               : c >= 0xC2 && c <= 0xDF ? 2
               : c >= 0xE0 && c <= 0xEF ? 3
               : c >= 0xF0 && c <= 0xF4 ? 4
                                        : 0;
    // A byte that cannot start a character, or a sequence cut off by the end of the line, counts
    // as one byte and one unit.
    if (n <= 1 || at + n > s.size()) return {1, 1};
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return {1, 1};
    // Four-byte characters lie above U+FFFF and take a surrogate pair in UTF-16.
    return {n, n == 4 ? 2 : 1};
}

}  // namespace

// A column inside a character counts the units before it; past the end of
// the line, each byte is a unit, so that the two conversions undo each other.
size_t utf16_column(std::string_view line, size_t byte_column) {
    size_t at = 0, units = 0;
    while (at < line.size()) {
        auto [bytes, width] = character_at(line, at);
        // With a one-byte character followed by a four-byte one, byte column 5 gives 3 units,
        // while column 3 falls inside the second character and gives 1.
        if (at + bytes > byte_column) break;
        at += bytes;
        units += width;
    }
    return byte_column > line.size() ? units + (byte_column - line.size()) : units;
}

// A column inside a surrogate pair is the start of its character.
size_t byte_column(std::string_view line, size_t utf16_column) {
    size_t at = 0, units = 0;
    while (at < line.size()) {
        auto [bytes, width] = character_at(line, at);
        if (units + width > utf16_column) return at;
        at += bytes;
        units += width;
    }
    // The loop went on only while units stayed within utf16_column, so this subtraction cannot
    // wrap.
    return at + (utf16_column - units);
}

const TextLines* PositionMap::lines_of(const std::string& uri) {
    auto& slot = sources_[uri];
    if (!slot) {
        slot = std::make_unique<Source>();
        const Document* doc = docs_.find(uri);
        auto path = uri_to_path(uri);
        // The file may be open under another spelling of its URI, so the path is tried too.
        if (!doc && path) doc = docs_.find_path(*path);
        if (doc) {
            slot->lines.emplace(doc->text, doc->lines);
        } else {
            if (path)
                if (auto text = text_of(*path, docs_)) slot->own = std::move(*text);
            // Built after own is filled, because the table is made from that text; if nothing
            // could be read, it stays empty.
            slot->lines.emplace(slot->own);
        }
    }
    return &*slot->lines;
}

void PositionMap::walk(json& value, const std::string& uri, bool to_client) {
    if (value.is_array()) {
        for (json& e : value) walk(e, uri, to_client);
        return;
    }
    if (!value.is_object()) return;
    std::string here = uri;
    // The object's own URI is settled before its positions and children, which are measured on
    // that file.
    if (auto it = value.find("uri"); it != value.end() && it->is_string()) {
        if (to_client)
            if (auto path = uri_to_path(*it))
                if (const Document* doc = docs_.find_path(*path)) *it = doc->uri;
        here = it->get<std::string>();
    }
    auto line = value.find("line"), character = value.find("character");
    // Without utf16_ the walk still respells URIs but leaves columns alone, as it does negative or
    // non-integer positions.
    if (utf16_ && line != value.end() && character != value.end() && line->is_number_integer() &&
        character->is_number_integer() && *line >= 0 && *character >= 0) {
        std::string_view text = lines_of(here)->line(line->get<size_t>());
        size_t c = character->get<size_t>();
        *character = to_client ? utf16_column(text, c) : byte_column(text, c);
        return;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        // A WorkspaceEdit's "changes" are keyed by URI.
        bool keyed = it.key().compare(0, 7, "file://") == 0;
        walk(it.value(), keyed ? it.key() : here, to_client);
    }
}

void PositionMap::to_client(json& value, const std::string& uri) { walk(value, uri, true); }
void PositionMap::from_client(json& value, const std::string& uri) { walk(value, uri, false); }

}  // namespace qtav::lsp
