/*
 * Follows JSON one byte at a time, with all state in members, so a body can be fed in pieces cut
 * anywhere, even inside a string or after a backslash. Strings are tracked so that brackets in
 * them do not count as nesting. Bytes at depth 1 that can matter to the id go on to
 * top_level_byte.
 */
#include "lsp/json_scan.h"

namespace qtav::lsp {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// A byte at depth 1 outside nested values: keys, the ':' after them, and
// the value of "id" up to the ',' or '}' that ends it.
void JsonScan::top_level_byte(char c) {
    if (capturing_) {
        if (capture_.size() >= MAX_ID_TEXT || (!in_string_ && (c == '{' || c == '['))) {
            capturing_ = false;  // no id a request can have
        } else if (in_string_ || !(blank(c) || c == ',' || c == '}')) {
            capture_ += c;
        } else if (c == ',' || c == '}') {
            // A later "id" replaces an earlier one.
            id_ = capture_;
            capturing_ = false;
        }
        return;
    }
    if (c == ':') {
        capturing_ = key_is_id_;
        capture_.clear();
    }
    // A string value "id" also sets the flag; the ',' after it clears it here, so the next ':'
    // starts no capture.
    if (!blank(c)) key_is_id_ = false;
}

size_t JsonScan::feed(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (ended_) return i;
        char c = bytes[i];
        if (in_string_) {
            if (capturing_ && depth_ == 1) top_level_byte(c);
            if (escape_) {
                escape_ = false;
            } else if (c == '\\') {
                escape_ = true;
            } else if (c == '"') {
                in_string_ = false;
                if (depth_ == 1 && !capturing_) key_is_id_ = key_ == "id";
            } else if (depth_ == 1 && key_.size() < 3) {
                // Three bytes are enough to tell "id" from longer keys.
                key_ += c;
            }
            continue;
        }
        if (c == '"') {
            if (depth_ == 1) {
                if (capturing_) top_level_byte(c);
                key_.clear();
                key_is_id_ = false;
            }
            in_string_ = true;
        } else if (c == '{' || c == '[') {
            if (depth_ == 1) top_level_byte(c);
            if (++depth_ > max_depth_) max_depth_ = depth_;
        } else if (c == '}' || c == ']') {
            // Goes before the depth changes, since the '}' of {"id":7} is what completes the id.
            if (depth_ == 1) top_level_byte(c);
            if (depth_ > 0 && --depth_ == 0) ended_ = true;
        } else if (depth_ == 1) {
            top_level_byte(c);
        }
    }
    return bytes.size();
}

}  // namespace qtav::lsp
