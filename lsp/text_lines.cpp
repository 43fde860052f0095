#include "lsp/text_lines.h"

#include <algorithm>

namespace qtav::lsp {

TextLines::TextLines(std::string_view text) : text_(text) {
    starts_.push_back(0);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') starts_.push_back(i + 1);
}

std::string_view TextLines::line(size_t n) const {
    if (n >= starts_.size()) return {};
    size_t end = n + 1 < starts_.size() ? starts_[n + 1] - 1 : text_.size();
    std::string_view l = text_.substr(starts_[n], end - starts_[n]);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    return l;
}

size_t TextLines::offset(size_t line, size_t column) const {
    if (line >= starts_.size()) return text_.size();
    return std::min(text_.size(), starts_[line] + column);
}

std::pair<size_t, size_t> TextLines::position(size_t offset) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
    size_t line = static_cast<size_t>(it - starts_.begin()) - 1;
    return {line, offset - starts_[line]};
}

bool is_name_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view name_at(std::string_view line, size_t column, size_t* start) {
    size_t b = std::min(column, line.size());
    if (b == line.size() || !is_name_byte(line[b])) {
        if (b == 0 || !is_name_byte(line[b - 1])) return {};
    }
    while (b > 0 && is_name_byte(line[b - 1])) --b;
    size_t e = b;
    while (e < line.size() && is_name_byte(line[e])) ++e;
    if (start) *start = b;
    return line.substr(b, e - b);
}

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
