// A scan of JSON text that builds no values: where the first value ends,
// how deep it nests, and the text of its top-level "id" member. It reads
// bodies that are not kept whole (too large) or not framed right (cut, or
// running into the next message).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace qtav::lsp {

constexpr size_t MAX_ID_TEXT = 256;  // a longer id is not taken

class JsonScan {
public:
    // Reads the next bytes; returns how many it took: all of them, or up to
    // and including the byte that closes the first value.
    size_t feed(std::string_view bytes);
    bool ended() const { return ended_; }
    int max_depth() const { return max_depth_; }
    // The JSON text of the last top-level "id" member's number or string
    // value seen; empty when there was none.
    const std::string& id() const { return id_; }

private:
    void top_level_byte(char c);
    int depth_ = 0, max_depth_ = 0;
    bool in_string_ = false, escape_ = false, ended_ = false;
    std::string key_;         // the string being read at the top level
    bool key_is_id_ = false;  // the last top-level string read was "id"
    bool capturing_ = false;  // reading the value of "id"
    std::string capture_, id_;
};

}  // namespace qtav::lsp
