// Line and column arithmetic on a document's bytes. Lines end at LF, as the
// translator counts them; columns are byte offsets within the line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qtav::lsp {

// Where the lines of a text start, kept through edits of the text, so
// that a large document's lines are not looked for again at each change.
class LineStarts {
public:
    LineStarts() : LineStarts(std::string_view()) {}
    explicit LineStarts(std::string_view text);
    // The text's bytes [from, to) were replaced by `replacement`.
    void replace(size_t from, size_t to, std::string_view replacement);
    const std::vector<size_t>& offsets() const { return starts_; }
    // The size of the text the offsets are of.
    size_t text_size() const { return size_; }

private:
    std::vector<size_t> starts_;
    size_t size_ = 0;
};

class TextLines {
public:
    explicit TextLines(std::string_view text);
    // Over the starts kept with the text, when they are of a text of its
    // size (they are not copied, and must outlive this); else its own.
    TextLines(std::string_view text, const LineStarts& kept);
    TextLines(const TextLines&) = delete;
    TextLines& operator=(const TextLines&) = delete;
    size_t count() const { return starts_->size(); }
    // The line's bytes without its CR LF or LF.
    std::string_view line(size_t n) const;
    size_t offset(size_t line, size_t column) const;
    // Line and column (0-based) of a byte offset.
    std::pair<size_t, size_t> position(size_t offset) const;

private:
    std::string_view text_;
    LineStarts own_;
    const std::vector<size_t>* starts_;
};

bool is_name_byte(char c);
// The name (letters, digits, '_') around a column of a line, and where it starts.
std::string_view name_at(std::string_view line, size_t column, size_t* start = nullptr);
std::string upper_case(std::string_view s);
std::string lower_case(std::string_view s);

}  // namespace qtav::lsp
