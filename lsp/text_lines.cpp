/*
 * Finds the lines of a text once and answers line, offset and position queries from the sorted
 * list of their starts. LineStarts owns that list and patches it on an edit; TextLines pairs a
 * text with such a list, borrowed or its own. The list begins with 0, so even an empty text has
 * one line, and the searches depend on its ascending order.
 */
#include "lsp/text_lines.h"

#include <algorithm>
#include <cstring>

namespace qtav::lsp {

namespace {

// The offsets just past each LF of `text`, plus `base`.
void add_line_starts(std::string_view text, size_t base, std::vector<size_t>& out) {
    // memchr: a change to a large document finds its lines on each edit.
    const char* begin = text.data();
    const char* end = begin + text.size();
    for (const char* p = begin; p < end;) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!lf) break;
        out.push_back(base + static_cast<size_t>(lf - begin) + 1);
        p = lf + 1;
    }
}

}  // namespace

LineStarts::LineStarts(std::string_view text) : starts_{0}, size_(text.size()) {
    add_line_starts(text, 0, starts_);
}

void LineStarts::replace(size_t from, size_t to, std::string_view replacement) {
    // The lines that started inside the replaced bytes (after an LF among
    // them) go, those of the replacement come, and the later ones move.
    const auto first = std::upper_bound(starts_.begin(), starts_.end(), from);
    // A start s goes when from < s <= to. In "ab\ncd\nef" with starts 0, 3, 6, replacing [1, 4) by
    // "X" drops 3 and moves 6 to 6 - 3 + 1 = 4, leaving 0, 4.
    const auto last = std::upper_bound(first, starts_.end(), to);
    for (auto it = last; it != starts_.end(); ++it) *it = *it - (to - from) + replacement.size();
    std::vector<size_t> added;
    add_line_starts(replacement, from, added);
    const auto at = starts_.erase(first, last);
    starts_.insert(at, added.begin(), added.end());
    size_ = size_ - (to - from) + replacement.size();
}

TextLines::TextLines(std::string_view text) : text_(text), own_(text), starts_(&own_.offsets()) {}

TextLines::TextLines(std::string_view text, const LineStarts& kept) : text_(text), starts_(&kept.offsets()) {
    if (kept.text_size() != text.size()) {
        own_ = LineStarts(text);
        starts_ = &own_.offsets();
    }
}

std::string_view TextLines::line(size_t n) const {
    const std::vector<size_t>& starts = *starts_;
    if (n >= starts.size()) return {};
    size_t end = n + 1 < starts.size() ? starts[n + 1] - 1 : text_.size();
    std::string_view l = text_.substr(starts[n], end - starts[n]);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    return l;
}

size_t TextLines::offset(size_t line, size_t column) const {
    if (line >= starts_->size()) return text_.size();
    return std::min(text_.size(), (*starts_)[line] + column);
}

std::pair<size_t, size_t> TextLines::position(size_t offset) const {
    // The last start not above the offset is its line: with starts 0 and 3, offset 2 gives {0, 2}
    // and offset 3 gives {1, 0}. The start at 0 keeps the subtraction from going below zero.
    auto it = std::upper_bound(starts_->begin(), starts_->end(), offset);
    size_t line = static_cast<size_t>(it - starts_->begin()) - 1;
    return {line, offset - (*starts_)[line]};
}

bool is_name_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view name_at(std::string_view line, size_t column, size_t* start) {
    size_t b = std::min(column, line.size());
    // A column just past a name still finds it: column 3 of "foo(x" stands on '(' but follows 'o',
    // so the answer is foo with start 0. Without a name, *start stays as it was.
    if (b == line.size() || !is_name_byte(line[b])) {
        if (b == 0 || !is_name_byte(line[b - 1])) return {};
    }
    while (b > 0 && is_name_byte(line[b - 1])) --b;
    size_t e = b;
    while (e < line.size() && is_name_byte(line[e])) ++e;
    if (start) *start = b;
    return line.substr(b, e - b);
}

// Changes ASCII letters only; other bytes, such as those of UTF-8 sequences, pass through, so byte
// columns stay the same.
std::string upper_case(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return u;
}

std::string lower_case(std::string_view s) {
    std::string l(s);
    for (char& c : l)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return l;
}

}  // namespace qtav::lsp
