#include "tools/qtav_fmt/layout_scanner.h"

#include <algorithm>
#include <string>
#include <cstdint>
#include <iterator>

#include "translator/run/reserved_names.h"

namespace qtav::fmt {

namespace {

constexpr char CTRL_Z = 26;

// Byte classes, one table look-up each.
enum ByteClass : uint8_t { LETTER = 1, DIGIT = 2, NAME = 4, BLANK = 8, HEX = 16 };

struct ByteClasses {
    uint8_t of[256] = {};
    uint8_t upper[256] = {};  // the byte in upper case
    constexpr ByteClasses() {
        for (int c = 0; c < 256; ++c) {
            upper[c] = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            bool digit = c >= '0' && c <= '9';
            of[c] = static_cast<uint8_t>((letter ? LETTER : 0) | (digit ? DIGIT : 0) |
                                         (letter || digit || c == '_' ? NAME : 0) |
                                         // The bytes the translator passes over between tokens
                                         // (CR and Ctrl-Z among them, as its blank handler takes them).
                                         (c == ' ' || c == '\t' || c == '\r' || c == CTRL_Z ? BLANK : 0) |
                                         (digit || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') ? HEX : 0));
        }
    }
};
constexpr ByteClasses BYTE_CLASSES;

bool has(char c, ByteClass k) { return (BYTE_CLASSES.of[static_cast<uint8_t>(c)] & k) != 0; }
bool is_letter(char c) { return has(c, LETTER); }
bool is_digit(char c) { return has(c, DIGIT); }
bool is_hex_digit(char c) { return has(c, HEX); }
bool is_name_byte(char c) { return has(c, NAME); }
bool is_blank(char c) { return has(c, BLANK); }
uint8_t upper_of(char c) { return BYTE_CLASSES.upper[static_cast<uint8_t>(c)]; }

// The hash of reserved names, over their upper-case bytes, one at a time.
constexpr uint32_t NAME_HASH_START = 2166136261u;
uint32_t name_hash_step(uint32_t h, char upper) { return (h ^ static_cast<uint8_t>(upper)) * 16777619u; }

// The token code of a reserved word (any case) whose upper-case hash is `h`.
int reserved_code_hashed(std::string_view word, uint32_t h);

class LineScanner {
public:
    LineScanner(Line& line, ScanState& state) : line_(line), s_(line.text), state_(state) {}

    void scan() {
        if (state_.comment_depth > 0) {
            line_.verbatim = true;
            pos_ = block_comment_end(0);
            if (state_.comment_depth > 0) {
                line_.opens_comment = true;
                return;
            }
        }
        while (skip_blanks()) {
            size_t start = pos_;
            std::string_view gap = s_.substr(gap_start_, start - gap_start_);
            PieceKind kind = read_piece();
            if (kind == PieceKind::Comment && state_.comment_depth > 0) line_.opens_comment = true;
            add(kind, start, gap);
            if (line_.opens_comment) break;
            if (line_.pieces.back().reserved == TK_COMPILER_MSG) {
                // The rest of the line is the message, kept as written.
                if (skip_blanks()) {
                    start = pos_;
                    pos_ = s_.size();
                    add(PieceKind::Message, start, s_.substr(gap_start_, start - gap_start_));
                }
                break;
            }
        }
    }

private:
    bool skip_blanks() {
        gap_start_ = pos_;
        while (pos_ < s_.size() && is_blank(s_[pos_])) ++pos_;
        return pos_ < s_.size();
    }

    char at(size_t i) const { return i < s_.size() ? s_[i] : '\n'; }

    void add(PieceKind kind, size_t start, std::string_view gap) {
        const size_t length = pos_ - start;
        line_.pieces.push_back({kind, std::string_view(s_.data() + start, length), gap,
                                kind == PieceKind::Word ? word_code_ : -1,
                                kind == PieceKind::Operator && length == 1 ? s_[start] : '\0'});
    }

    PieceKind read_piece() {
        const char c = s_[pos_];
        if (is_letter(c) || (c == '?' && defc_names_)) return word();
        if (is_digit(c)) return number();
        if (c == '.' && is_digit(at(pos_ + 1)) && !(pos_ > 0 && is_letter(s_[pos_ - 1]))) return number();
        if (c == '\'' || c == '"') return quoted(c);
        if (c == '\\') return escaped();
        if (c == '$') return dollar();
        ++pos_;
        defc_names_ = defc_names_ && c == ',';
        switch (c) {
            case '-':
                if (at(pos_) == '-') {
                    pos_ = s_.size();
                    return PieceKind::Comment;
                }
                return PieceKind::Operator;
            case '/':
                if (at(pos_) == '*') {
                    state_.comment_depth = 1;
                    pos_ = block_comment_end(pos_ + 1);
                    return PieceKind::Comment;
                }
                if (at(pos_) == '=') {
                    // "/=" takes the byte after it whatever it is ("/==").
                    const size_t slash = pos_ - 1;
                    pos_ = std::min(pos_ + 2, s_.size());
                    if (s_.substr(slash, pos_ - slash) != "/==") line_.verbatim = true;
                } else if (at(pos_) == '/') {
                    ++pos_;
                }
                return PieceKind::Operator;
            case '*': take('*'); return PieceKind::Operator;
            case '=': take('='); return PieceKind::Operator;
            case '|': take('|'); return PieceKind::Operator;
            case '>':
                if (!take('=') && take('>')) take('=');
                return PieceKind::Operator;
            case '<':
                if (!take('=') && !take('>') && take('<')) take('=');
                return PieceKind::Operator;
            case '+': case '&': case '%': case '(': case ')': case ',': case ';': case '.': case '#':
                return PieceKind::Operator;
            default: return PieceKind::Other;
        }
    }

    bool take(char c) {
        if (at(pos_) != c) return false;
        ++pos_;
        return true;
    }

    PieceKind word() {
        size_t start = pos_;
        const size_t n = s_.size();
        if (defc_names_) {
            while (pos_ < n && (is_name_byte(s_[pos_]) || s_[pos_] == '?' || s_[pos_] == '*')) ++pos_;
            word_code_ = reserved_code(std::string_view(s_.data() + start, pos_ - start));
        } else {
            // The name is hashed as it is read, for the reserved names.
            uint32_t h = NAME_HASH_START;
            for (; pos_ < n && is_name_byte(s_[pos_]); ++pos_) h = name_hash_step(h, static_cast<char>(upper_of(s_[pos_])));
            word_code_ = reserved_code_hashed(std::string_view(s_.data() + start, pos_ - start), h);
        }
        // In a DEFC name list '?' and '*' belong to names; the list goes on
        // over commas. Reading too much as one name only leaves it as written.
        if (word_code_ == TK_DEFC) defc_names_ = true;
        return PieceKind::Word;
    }

    PieceKind number() {
        defc_names_ = false;
        if (s_[pos_] == '0' && (at(pos_ + 1) == 'x' || at(pos_ + 1) == 'X')) {
            pos_ += 2;
            // Blanks, even line ends, may stand between "0x" and its digits.
            if (pos_ >= s_.size() || is_blank(s_[pos_])) {
                line_.verbatim = true;
                while (pos_ < s_.size() && is_blank(s_[pos_])) ++pos_;
                if (pos_ >= s_.size()) state_.hex_continues = true;
            }
            if (at(pos_) == '-' || at(pos_) == '+') ++pos_;
            while (pos_ < s_.size() && (is_name_byte(s_[pos_]) || s_[pos_] == '.')) ++pos_;
            return PieceKind::Number;
        }
        // As the translator reads one: digits, a fraction, and an exponent
        // letter with its sign and one byte whatever it is, then digits.
        // What follows (a letter, say) is a piece of its own, and no rule
        // puts a blank between a number and a name.
        auto digits = [&] {
            while (pos_ < s_.size() && is_digit(s_[pos_])) ++pos_;
        };
        ++pos_;
        digits();
        if (at(pos_) == '.') {
            ++pos_;
            digits();
        }
        if (at(pos_) == 'e' || at(pos_) == 'E') {
            ++pos_;
            if (at(pos_) == '-' || at(pos_) == '+') ++pos_;
            if (pos_ < s_.size()) ++pos_;
            digits();
        }
        return PieceKind::Number;
    }

    // A quoted part: doubled quotes stand for one; escapes directly after
    // the closing quote continue the text, and a quote after them opens a
    // further part.
    PieceKind quoted(char quote) {
        defc_names_ = false;
        ++pos_;
        for (;;) {
            if (pos_ >= s_.size()) {
                line_.verbatim = true;  // not terminated
                return PieceKind::String;
            }
            char c = s_[pos_++];
            if (c != quote) continue;
            if (at(pos_) == '\\') {
                escapes();
                if (at(pos_) == '\'' || at(pos_) == '"') {
                    quote = s_[pos_++];
                    continue;
                }
                return PieceKind::String;
            }
            if (at(pos_) != quote) return PieceKind::String;
            ++pos_;
        }
    }

    PieceKind escaped() {
        defc_names_ = false;
        escapes();
        if (at(pos_) == '\'' || at(pos_) == '"') return quoted(s_[pos_]);
        return PieceKind::String;
    }

    void escapes() {
        while (at(pos_) == '\\') {
            ++pos_;
            if (pos_ >= s_.size()) {
                line_.verbatim = true;
                return;
            }
            char c = s_[pos_++];
            if (is_digit(c)) {
                while (is_digit(at(pos_))) ++pos_;
            } else if (c == 'x' || c == 'X') {
                for (int i = 0; i < 2 && is_hex_digit(at(pos_)); ++i) ++pos_;
            }
        }
    }

    // '$', the blanks after it and the name it substitutes: one piece.
    PieceKind dollar() {
        defc_names_ = false;
        ++pos_;
        while (pos_ < s_.size() && is_blank(s_[pos_])) ++pos_;
        while (pos_ < s_.size() && is_name_byte(s_[pos_])) ++pos_;
        return PieceKind::Dollar;
    }

    // From `from`, inside a block comment of depth state_.comment_depth:
    // the place after the pair that closes it, or the line end.
    size_t block_comment_end(size_t from) {
        size_t p = from;
        while (p < s_.size()) {
            if (s_[p] == '*') {
                if (at(p + 1) == '/') {
                    p += 2;
                    if (--state_.comment_depth == 0) return p;
                    continue;
                }
                if (p > 0 && s_[p - 1] == '/') ++state_.comment_depth;
            }
            ++p;
        }
        return s_.size();
    }

    Line& line_;
    std::string_view s_;
    ScanState& state_;
    size_t pos_ = 0;
    size_t gap_start_ = 0;
    bool defc_names_ = false;
    int word_code_ = -1;  // the reserved code of the word just read
};

}  // namespace

namespace {

// The reserved names by the hash of their upper-case text, open addressing.
constexpr size_t NAME_SLOTS = 2048;

uint32_t name_hash(const char* upper, size_t n) {
    uint32_t h = NAME_HASH_START;
    for (size_t i = 0; i < n; ++i) h = name_hash_step(h, upper[i]);
    return h;
}

struct NameTable {
    int16_t code[NAME_SLOTS];
    size_t longest = 0;
    NameTable() {
        std::fill(std::begin(code), std::end(code), int16_t{-1});
        for (int c = 32; c < TOKEN_COUNT; ++c) {
            std::string_view name = reserved_names[c].name();
            longest = std::max(longest, name.size());
            size_t slot = name_hash(name.data(), name.size()) % NAME_SLOTS;
            while (code[slot] >= 0 && reserved_names[code[slot]].name() != name) slot = (slot + 1) % NAME_SLOTS;
            code[slot] = static_cast<int16_t>(c);  // a name listed twice keeps its higher code
        }
    }
};

const NameTable& name_table() {
    static const NameTable table;
    return table;
}

int reserved_code_hashed(std::string_view word, uint32_t h) {
    const NameTable& table = name_table();
    if (word.empty() || word.size() > table.longest) return -1;
    for (size_t slot = h % NAME_SLOTS; table.code[slot] >= 0; slot = (slot + 1) % NAME_SLOTS) {
        const std::string_view name = reserved_names[table.code[slot]].name();
        if (name.size() != word.size()) continue;
        size_t i = 0;
        while (i < word.size() && upper_of(word[i]) == static_cast<uint8_t>(name[i])) ++i;
        if (i == word.size()) return table.code[slot];
    }
    return -1;
}

}  // namespace

int reserved_code(std::string_view word) {
    uint32_t h = NAME_HASH_START;
    for (char c : word) h = name_hash_step(h, static_cast<char>(upper_of(c)));
    return reserved_code_hashed(word, h);
}

bool LayoutScanner::occurs_in(char c, size_t& next_at, size_t from, size_t end) const {
    if (next_at != std::string_view::npos && next_at < from) next_at = text_.find(c, from);
    return next_at < end;
}

bool LayoutScanner::next(Line& line) {
    if (at_ >= text_.size()) return false;
    const std::string_view text = text_;
    line.pieces.clear();
    line.verbatim = line.semicolon_comment = line.opens_comment = false;
    line.ending = {};
    size_t lf = text.find('\n', at_);
    if (lf == std::string_view::npos) {
        line.text = text.substr(at_);
        at_ = text.size();
    } else {
        size_t end = lf;
        if (end > at_ && text[end - 1] == '\r') --end;
        line.text = text.substr(at_, end - at_);
        line.ending = text.substr(end, lf + 1 - end);
        at_ = lf + 1;
    }
    ScanState& state = state_;
    const std::string_view t = line.text;
    if (!searched_) {
        next_cr_ = text.find('\r');
        next_nul_ = text.find('\0');
        next_ctrl_z_ = text.find(CTRL_Z);
        searched_ = true;
    }
    // After a Ctrl-Z at a line start nothing is read. A NUL ends a line for
    // the translator's line-bound readers (a "--" comment among them), and
    // a CR inside a line ends a ';' comment line or a string: from the first
    // of them on the text is left as it is, as the translator might read it
    // otherwise than the scanner.
    const size_t line_start = static_cast<size_t>(t.data() - text.data());
    const size_t line_end = line_start + t.size();
    const bool has_cr = occurs_in('\r', next_cr_, line_start, line_end);
    const bool has_nul = occurs_in('\0', next_nul_, line_start, line_end);
    const bool has_ctrl_z = occurs_in(CTRL_Z, next_ctrl_z_, line_start, line_end);
    if ((!t.empty() && t[0] == CTRL_Z) || has_nul || has_cr) state.file_ended = true;
    if (state.file_ended || state.hex_continues || has_ctrl_z) line.verbatim = true;
    state.hex_continues = false;
    if (state.file_ended) return true;
    if (state.comment_depth == 0 && !t.empty() && t[0] == ';') {
        line.semicolon_comment = true;
        line.verbatim = true;
        return true;
    }
    LineScanner(line, state).scan();
    return true;
}

}  // namespace qtav::fmt
