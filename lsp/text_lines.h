// Line and column arithmetic on a document's bytes. Lines end at LF, as the
// translator counts them; columns are byte offsets within the line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qtav::lsp {

class TextLines {
public:
    explicit TextLines(std::string_view text);
    size_t count() const { return starts_.size(); }
    // The line's bytes without its CR LF or LF.
    std::string_view line(size_t n) const;
    size_t offset(size_t line, size_t column) const;
    // Line and column (0-based) of a byte offset.
    std::pair<size_t, size_t> position(size_t offset) const;

private:
    std::string_view text_;
    std::vector<size_t> starts_;
};

bool is_name_byte(char c);
// The name (letters, digits, '_') around a column of a line, and where it starts.
std::string_view name_at(std::string_view line, size_t column, size_t* start = nullptr);
std::string upper_case(std::string_view s);
std::string lower_case(std::string_view s);

}  // namespace qtav::lsp
