#include "tools/qtav_fmt/layout_rules.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "tools/qtav_fmt/layout_scanner.h"
#include "translator/api.h"
#include "translator/run/reserved_names.h"
#include "translator/run/source_window.h"

namespace qtav::fmt {

namespace {

// A longer line lying across the translator's read window is an error, so
// no rule makes a line longer than this unless it already was.
constexpr size_t LONGEST_SAFE_LINE = MAX_LINE;
// A short piece is copied as a block of this many bytes.
constexpr size_t PIECE_COPY = 16;
// Continuation lines stand this many levels right of their statement.
constexpr int CONTINUATION_LEVELS = 2;

// An operator piece of exactly this text (the length is known here, so
// most pieces are told apart without reading their bytes).
template <size_t N>
bool is(const Piece& p, const char (&text)[N]) {
    if constexpr (N == 2) return p.op == text[0];
    return p.text.size() == N - 1 && p.kind == PieceKind::Operator && std::memcmp(p.text.data(), text, N - 1) == 0;
}

constexpr bool is_binary_operator_text(std::string_view t) {
    switch (t.size()) {
        case 1: {
            const char c = t[0];
            return c == '=' || c == '<' || c == '>' || c == '&' || c == '|' || c == '%' || c == '/' || c == '*' ||
                   c == '+' || c == '-';
        }
        case 2: {
            const char a = t[0], b = t[1];
            switch (a) {
                case '=': return b == '=';
                case '<': return b == '>' || b == '=' || b == '<';
                case '>': return b == '=' || b == '>';
                case '|': case '*': case '/': return b == a;
                default: return false;
            }
        }
        case 3: return t[2] == '=' && ((t[0] == '/' && t[1] == '=') || (t[0] == '<' && t[1] == '<') ||
                                       (t[0] == '>' && t[1] == '>'));
        default: return false;
    }
}

// The one-byte operators that are binary, from the rule above.
struct BinaryBytes {
    bool of[256] = {};
    constexpr BinaryBytes() {
        for (int c = 1; c < 256; ++c) {
            const char byte = static_cast<char>(c);
            of[c] = is_binary_operator_text(std::string_view(&byte, 1));
        }
    }
};
constexpr BinaryBytes BINARY_BYTES;

// Whether an Operator piece is a binary operator: most are one byte, told
// by a look-up.
bool is_binary_operator(const Piece& p) {
    return p.op != 0 ? BINARY_BYTES.of[static_cast<uint8_t>(p.op)] : is_binary_operator_text(p.text);
}

bool is_definition_keyword(int code) {
    switch (code) {
        case TK_DEFMAIN: case TK_DEFINIT: case TK_DEFEXIT: case TK_DEFLOAD: case TK_DEFSELECT: case TK_DEFMODIFY:
        case TK_DEFPROC: case TK_DEFC: case TK_DEF: case TK_DEFKEYS: case TK_CONST: case TK_DEFINE: case TK_SET:
        case TK_EA_COMMENT:
            return true;
        default: return false;
    }
}

// Definitions whose following lines are their body.
bool has_body(int code) {
    return is_definition_keyword(code) && code != TK_DEFKEYS && code != TK_SET && code != TK_EA_COMMENT &&
           code != TK_CONST && code != TK_DEFINE;
}

bool is_closer(int code) {
    return code == TK_ENDIF || code == TK_ENDWHILE || code == TK_ENDLOOP || code == TK_END || code == TK_ENDDO ||
           code == TK_ENDFOR;
}

// What a statement is, for the rules that differ inside it.
enum class StatementKind { Plain, Parse, KeyDefinition, Directive, Universal, Header };

StatementKind kind_of(const Piece& first) {
    if (is(first, "#")) return StatementKind::Header;
    if (first.kind != PieceKind::Word) return StatementKind::Plain;
    switch (first.reserved) {
        case TK_PARSE: return StatementKind::Parse;
        case TK_DEF: return StatementKind::KeyDefinition;
        case TK_COMPILE: return StatementKind::Directive;
        case TK_UNIVERSAL: return StatementKind::Universal;
        default: return is_definition_keyword(first.reserved) ? StatementKind::Header : StatementKind::Plain;
    }
}

// A piece after which a '+' or '-' is a binary operator: something that ends
// an operand. Used for style only, except where `for_wrapping` asks for the
// sure cases: there the line end added after the operator must continue
// the expression.
bool ends_operand(const Piece& p, bool for_wrapping) {
    switch (p.kind) {
        case PieceKind::Number: case PieceKind::String: return true;
        case PieceKind::Operator: return is(p, ")");
        case PieceKind::Word:
            if (p.reserved < 0) return true;
            if (for_wrapping) return false;
            return (token_kind(p.reserved) & (FUNCTION | KEY)) != 0 && (token_kind(p.reserved) & PROCEDURE) == 0;
        default: return false;
    }
}

struct CifGroup {
    int depth;
    bool in_body;
    bool branch_ended = false;
    int end_depth = 0;
    bool end_in_body = false;
};

class Formatter {
public:
    Formatter(std::string_view text, const LayoutSettings& settings)
        : scanner_(text), settings_(settings), text_end_(text.data() + text.size()) {
        size_t lf = text.find('\n');
        if (lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r') new_line_ = "\r\n";
        out_.resize(text.size() + text.size() / 8 + PIECE_COPY);
    }

    std::string run() {
        Line line;
        while (scanner_.next(line)) format_line(line);
        if (any_written_ && last_ending_empty_ && !last_keep_end_) append(new_line_);
        out_.resize(used_);
        return std::move(out_);
    }

    // Whether some line written, with its line end, is longer than the
    // longest line the translator reads across a window end.
    bool has_long_lines() const { return longest_line_ > static_cast<size_t>(MAX_LINE); }

private:
    // Whether the next line that holds code starts a definition (a comment
    // line before it goes to the margin). Read ahead once for a run of
    // comment lines.
    bool definition_follows() {
        if (!lookahead_known_) {
            LayoutScanner ahead = scanner_;
            Line l;
            lookahead_ = true;
            while (ahead.next(l)) {
                if (!is_code(l)) continue;
                lookahead_ = is_definition_keyword(l.pieces[0].reserved) || is(l.pieces[0], "#");
                break;
            }
            lookahead_known_ = true;
        }
        return lookahead_;
    }

    static bool is_code(const Line& l) {
        return !l.verbatim && !l.pieces.empty() && l.pieces[0].kind != PieceKind::Comment;
    }

    std::string indent(int levels) const {
        std::string out(indent_width(levels), '\0');
        append_indent(levels, out.data());
        return out;
    }

    size_t indent_width(int levels) const {
        if (levels <= 0) return 0;
        return static_cast<size_t>(levels) * (settings_.indent_with_tabs ? 1 : settings_.indent_size);
    }

    char* append_indent(int levels, char* p) const {
        const size_t n = indent_width(levels);
        std::memset(p, settings_.indent_with_tabs ? '\t' : ' ', n);
        return p + n;
    }

    // Appends one line. A blank line waits for the next line that is not
    // blank: runs of them become one, and none stands at either end.
    void emit(std::string_view text, std::string_view ending, bool blank = false, bool keep_end = false) {
        if (blank) {
            if (any_written_ && !pending_blank_) {
                pending_blank_ = true;
                blank_ending_ = ending;
            }
            return;
        }
        begin_line();
        append(text);
        end_line(ending, keep_end);
    }

    // A line that is not blank starts: the blank line waiting before it is
    // written first.
    void begin_line() {
        if (pending_blank_) append(blank_ending_);
        pending_blank_ = false;
        line_begin_ = used_;
    }

    // (A wrapped line is measured whole, which only overstates it.)
    void end_line(std::string_view ending, bool keep_end) {
        longest_line_ = std::max(longest_line_, used_ - line_begin_ + ending.size());
        append(ending);
        any_written_ = true;
        last_ending_empty_ = ending.empty();
        last_keep_end_ = keep_end;
    }

    // The output is written through a pointer into a buffer grown ahead
    // of need: `room` makes `n` bytes (and the slack of a piece copy) free
    // after the `used_` bytes written so far.
    char* room(size_t n) {
        if (out_.size() - used_ < n + PIECE_COPY) out_.resize(std::max(out_.size() * 2, used_ + n + PIECE_COPY));
        return out_.data() + used_;
    }

    void append(std::string_view bytes) {
        char* p = room(bytes.size());
        if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
        used_ += bytes.size();
    }

    // Copies a piece of the source to `p`: a short one as one block of
    // PIECE_COPY bytes where the source has them (the bytes past its end
    // are written over next), which spares a call per piece.
    char* copy_piece(char* p, std::string_view piece) const {
        if (piece.size() <= PIECE_COPY && piece.data() + PIECE_COPY <= text_end_)
            std::memcpy(p, piece.data(), PIECE_COPY);
        else
            std::memcpy(p, piece.data(), piece.size());
        return p + piece.size();
    }

    void format_line(const Line& line) {
        if (is_code(line)) lookahead_known_ = false;
        if (line.verbatim) {
            emit(line.text, line.ending, false, true);
            if (!line.semicolon_comment) continuation_ = false;
            return;
        }
        if (line.pieces.empty()) {
            emit({}, line.ending, true);
            return;
        }
        const bool comment_only = line.pieces[0].kind == PieceKind::Comment;
        // A definition or a directive always starts afresh.
        const int first = line.pieces[0].kind == PieceKind::Word ? line.pieces[0].reserved : -1;
        if (is_definition_keyword(first) || first == TK_COMPILE || is(line.pieces[0], "#")) continuation_ = false;
        const bool continued = continuation_;
        int levels;
        if (comment_only) {
            levels = continuation_ ? statement_levels_ + CONTINUATION_LEVELS
                     : definition_follows() ? 0
                                                  : base_levels();
        } else if (continuation_) {
            levels = statement_levels_ + CONTINUATION_LEVELS;
        } else {
            levels = line_levels(line);
            statement_levels_ = levels;
        }
        // The kind of the statement the line starts with (a continued one
        // is the kind of the statement it continues).
        const StatementKind kind = comment_only || continued ? statement_kind_ : kind_of(line.pieces[0]);
        if (!comment_only) update_structure(line, continued);
        // The line is joined straight into the output. Its length is at
        // most the indent, the line's own bytes, a blank before each piece
        // and the one before a leading ';'.
        begin_line();
        const size_t line_start = used_;
        char* const start = room(indent_width(levels) + line.text.size() + line.pieces.size() + 1);
        char* p = append_indent(levels, start);
        if (p == start && is(line.pieces[0], ";")) *p++ = settings_.indent_with_tabs ? '\t' : ' ';
        p = join_pieces(line, kind, p);
        const size_t length = static_cast<size_t>(p - start);
        used_ += length;
        if (length > LONGEST_SAFE_LINE) {
            // Compared and kept without its trailing blanks, which the last
            // step may have added: formatting the output again keeps it. A
            // blank a number took after its exponent letter is the number's.
            size_t kept_length = line.text.find_last_not_of(" \t") + 1;
            const Piece& last = line.pieces.back();
            if (last.kind == PieceKind::Number)
                kept_length = std::max(kept_length, static_cast<size_t>(last.text.data() + last.text.size() -
                                                                        line.text.data()));
            const std::string_view kept = line.text.substr(0, kept_length);
            if (length > kept.size()) {
                used_ = line_start;
                append(kept);
                end_line(line.ending, false);
                return;
            }
        }
        if (settings_.max_line_length > 0 && length > static_cast<size_t>(settings_.max_line_length) &&
            cif_.empty() && !comment_only && !continued && wrappable(kind)) {
            std::string text(start, length);
            wrap(line, kind, levels, text);
            used_ = line_start;
            append(text);
        }
        end_line(line.ending, false);
    }

    int base_levels() const { return (in_body_ ? 1 : 0) + depth_; }

    // The levels of a line that starts a statement, from its first piece.
    int line_levels(const Line& line) const {
        const Piece& p = line.pieces[0];
        if (p.kind != PieceKind::Word) return base_levels();
        const int code = p.reserved;
        if (code < 0 && in_constants_) return base_levels() + 1;
        if (is_definition_keyword(code) || code == TK_COMPILE) return 0;
        if ((code == TK_INCLUDE || code == TK_TRYINCLUDE) && depth_ == 0 && p.gap.empty()) return 0;
        if (is_closer(code) || code == TK_ELSE || code == TK_ELSEIF) return base_levels() - 1;
        if ((code == TK_THEN && pending_then_) || (code == TK_DO && pending_do_)) return base_levels() - 1;
        return base_levels();
    }

    // Follows the blocks the line opens and closes.
    void update_structure(const Line& line, bool continuation) {
        bool at_start = !continuation;
        const std::vector<Piece>& ps = line.pieces;
        for (size_t i = 0; i < ps.size(); ++i) {
            const Piece& p = ps[i];
            if (p.kind == PieceKind::Comment) continue;
            if (is(p, ";")) {
                at_start = true;
                continue;
            }
            const int code = p.kind == PieceKind::Word ? p.reserved : -1;
            if (!at_start) {
                if (code == TK_THEN && pending_then_) {
                    pending_then_ = false;
                    at_start = true;
                } else if (code == TK_DO && pending_do_) {
                    pending_do_ = false;
                    at_start = true;
                }
                continue;
            }
            at_start = false;
            statement_kind_ = kind_of(p);
            // A CONST or DEFINE block goes on over lines that start with a name.
            in_constants_ = (code == TK_CONST || code == TK_DEFINE) || (in_constants_ && code < 0 && i == 0);
            if (is_definition_keyword(code)) {
                depth_ = 0;
                in_body_ = has_body(code);
                pending_then_ = pending_do_ = false;
            } else if (is(p, "#")) {
                depth_ = 0;
                in_body_ = false;
            } else if (code == TK_COMPILE) {
                if (i + 1 < ps.size()) directive(ps[i + 1].reserved);
            } else if (code == TK_IF) {
                ++depth_;
                pending_then_ = true;
            } else if (code == TK_ELSEIF) {
                pending_then_ = true;
            } else if (code == TK_THEN && pending_then_) {
                pending_then_ = false;
                at_start = true;
            } else if (code == TK_ELSE) {
                at_start = true;
            } else if (code == TK_WHILE) {
                ++depth_;
                pending_do_ = true;
            } else if (code == TK_DO) {
                if (pending_do_) {
                    pending_do_ = false;
                    at_start = true;
                } else {
                    ++depth_;
                }
            } else if (code == TK_LOOP) {
                ++depth_;
                at_start = true;
            } else if (code == TK_FOR) {
                ++depth_;
            } else if (is_closer(code)) {
                depth_ = std::max(0, depth_ - 1);
                pending_then_ = pending_do_ = false;
            }
        }
        // A line that ends after a comma or after a binary operator goes on
        // in the next one (only there does the translator read on).
        const Piece* last = nullptr;
        const Piece* before = nullptr;
        for (size_t i = ps.size(); i-- > 0 && !before;) {
            if (ps[i].kind == PieceKind::Comment) continue;
            (last ? before : last) = &ps[i];
        }
        continuation_ = last && (is(*last, ",") || (last->kind == PieceKind::Operator && !is(*last, "=") &&
                                                    is_binary_operator(*last) && before &&
                                                    ends_operand(*before, false)));
    }

    // COMPILE IF groups: each branch starts from the blocks open at the IF;
    // after the group the blocks are as the first branch left them.
    void directive(int word) {
        if (word == TK_IF) {
            cif_.push_back({depth_, in_body_});
        } else if ((word == TK_ELSE || word == TK_ELSEIF) && !cif_.empty()) {
            CifGroup& g = cif_.back();
            if (!g.branch_ended) {
                g.branch_ended = true;
                g.end_depth = depth_;
                g.end_in_body = in_body_;
            }
            depth_ = g.depth;
            in_body_ = g.in_body;
        } else if (word == TK_ENDIF && !cif_.empty()) {
            const CifGroup& g = cif_.back();
            if (g.branch_ended) {
                depth_ = g.end_depth;
                in_body_ = g.end_in_body;
            }
            cif_.pop_back();
        }
    }

    bool binary_here(const std::vector<Piece>& ps, size_t i, StatementKind kind) const {
        const Piece& p = ps[i];
        if (p.kind != PieceKind::Operator || i == 0 || !is_binary_operator(p)) return false;
        if ((is(p, "+") || is(p, "-")) && (kind == StatementKind::Parse || kind == StatementKind::KeyDefinition))
            return false;
        return ends_operand(ps[i - 1], false);
    }

    // A reserved name in the case of the settings, other pieces as they
    // are. The case is flipped by a mask (nothing for other pieces), on a
    // short piece a whole block at a time: no branch on the kind of piece
    // or on its bytes.
    char* append_word(const Piece& piece, char* p) const {
        const bool fold = piece.reserved >= 32 && settings_.keyword_case != KeywordCase::Keep;
        const uint8_t from = settings_.keyword_case == KeywordCase::Lower ? 'A' : 'a';
        const uint8_t flip = fold ? 32 : 0;
        const std::string_view t = piece.text;
        if (t.size() <= PIECE_COPY && t.data() + PIECE_COPY <= text_end_) {
            using Block = uint8_t __attribute__((vector_size(PIECE_COPY)));
            Block b;
            std::memcpy(&b, t.data(), PIECE_COPY);
            const Block letter = static_cast<Block>(static_cast<Block>(b - from) < 26);  // all ones where a letter to flip
            b ^= letter & flip;
            std::memcpy(p, &b, PIECE_COPY);
            return p + t.size();
        }
        for (char c : t) {
            const auto b = static_cast<uint8_t>(c);
            *p++ = static_cast<char>(static_cast<uint8_t>(b - from) < 26 ? b ^ flip : b);
        }
        return p;
    }

    // "0x" without digits: blanks after it may take the translator's hex
    // reader into the next bytes, so none is added or removed.
    static bool bare_hex_prefix(const Piece& p) {
        return p.kind == PieceKind::Number && (p.text.back() == 'x' || p.text.back() == 'X');
    }

    // A '*' and a '/' side by side read as a comment's end (or start) where
    // the text around is a comment after all: a substitution's text may
    // open one that the scanner cannot see. No blank goes between them.
    static bool comment_mark_between(const Piece& prev, const Piece& cur) {
        if (prev.kind != PieceKind::Operator || cur.kind != PieceKind::Operator) return false;
        const char a = prev.text.back(), b = cur.text.front();
        return (a == '*' && b == '/') || (a == '/' && b == '*');
    }

    // The blanks between piece i - 1 and piece i. Only blanks the translator
    // gives no meaning to are added or removed: none around '$' substitutions
    // and comments, none before '(' or '.' except after an operator or comma,
    // and between two operands only a run is made one blank.
    std::string_view gap_before(const std::vector<Piece>& ps, size_t i, StatementKind kind) const {
        return gap_before(ps, i, i >= 2 && binary_here(ps, i - 1, kind), binary_here(ps, i, kind));
    }

    // The same, told whether pieces i - 1 and i are binary operators.
    std::string_view gap_before(const std::vector<Piece>& ps, size_t i, bool prev_binary, bool binary) const {
        const Piece& prev = ps[i - 1];
        const Piece& cur = ps[i];
        const std::string_view gap = cur.gap;
        if (prev.kind == PieceKind::Dollar || cur.kind == PieceKind::Dollar || prev.kind == PieceKind::Comment ||
            cur.kind == PieceKind::Comment || bare_hex_prefix(prev) || comment_mark_between(prev, cur))
            return gap;
        if (cur.kind == PieceKind::Message) return " ";
        if (is(cur, ",") || is(cur, ")") || is(cur, ";") || is(prev, "(")) return {};
        if (is(prev, ",")) return is(cur, ",") ? "" : " ";
        if (is(prev, ";")) return " ";
        if (binary || prev_binary) return " ";
        return gap.empty() ? "" : " ";
    }

    char* join_pieces(const Line& line, StatementKind first_kind, char* out) const {
        StatementKind kind = first_kind;
        const std::vector<Piece>& ps = line.pieces;
        // Whether the piece before is a binary operator (a ';' between, which
        // changes the kind, is none), so each piece is judged once.
        bool prev_binary = false;
        for (size_t i = 0; i < ps.size(); ++i) {
            if (i > 0) {
                if (is(ps[i - 1], ";")) kind = kind_of(ps[i]);
                const bool binary = binary_here(ps, i, kind);
                // A gap of more than one byte is the source's own.
                const std::string_view gap = gap_before(ps, i, prev_binary, binary);
                if (gap.size() == 1) *out++ = gap[0];
                else if (!gap.empty()) out = copy_piece(out, gap);
                prev_binary = binary;
            }
            out = append_word(ps[i], out);
        }
        return out;
    }

    static bool wrappable(StatementKind kind) { return kind == StatementKind::Plain; }

    // A piece that may stand first on a continued line: not a comment, a
    // substitution, or a word that starts a definition, a directive or a
    // statement of its own there.
    static bool may_begin_continuation(const Piece& p) {
        if (p.kind == PieceKind::Comment || p.kind == PieceKind::Dollar || p.kind == PieceKind::Message) return false;
        if (is(p, ")") || is(p, ",") || is(p, ";") || is(p, "#")) return false;
        if (p.kind != PieceKind::Word || p.reserved < 0) return true;
        const int code = p.reserved;
        return !is_definition_keyword(code) && code != TK_COMPILE && code != TK_COMPILER_MSG &&
               (token_kind(code) & ENDS_STATEMENTS) == 0;
    }

    // Breaks `text` after a comma inside parentheses or after a binary
    // operator between two operands: there the translator reads on over a
    // line end. Each piece's place in `text` is found again by walking the
    // joined form.
    void wrap(const Line& line, StatementKind kind, int levels, std::string& text) {
        const std::vector<Piece>& ps = line.pieces;
        std::vector<size_t> ends(ps.size());  // where piece i ends in text
        std::vector<bool> can_break(ps.size(), false);
        size_t at = indent(levels).size();
        int parens = 0;
        // In a DEFC name list, which goes on over commas, a line end would
        // end the list: the names after it would be read otherwise.
        bool defc_names = false;
        for (size_t i = 0; i < ps.size(); ++i) {
            if (i > 0) at += gap_before(ps, i, kind).size();
            at += ps[i].text.size();
            ends[i] = at;
            if (ps[i].reserved == TK_DEFC) defc_names = true;
            else if (ps[i].kind != PieceKind::Word && !is(ps[i], ",")) defc_names = false;
            if (is(ps[i], ";")) return;  // one statement per wrapped line
            if (is(ps[i], "(")) ++parens;
            if (is(ps[i], ")")) --parens;
            if (i + 1 >= ps.size() || !may_begin_continuation(ps[i + 1])) continue;
            if (is(ps[i], ",") && parens > 0 && !is(ps[i + 1], ",") && !defc_names) can_break[i] = true;
            if (i > 0 && ps[i].kind == PieceKind::Operator && !is(ps[i], "=") && is_binary_operator(ps[i]) &&
                ends_operand(ps[i - 1], true) && binary_here(ps, i, kind))
                can_break[i] = true;
        }
        const std::string continuation = indent(levels + CONTINUATION_LEVELS);
        const size_t limit = static_cast<size_t>(settings_.max_line_length);
        std::string out;
        size_t line_start = 0;  // in text
        size_t last_break = 0;
        for (;;) {
            size_t best = ps.size();
            for (size_t i = 0; i < ps.size(); ++i) {
                if (!can_break[i] || ends[i] <= last_break) continue;
                size_t column = ends[i] - line_start + (line_start ? continuation.size() : 0);
                if (column <= limit || best == ps.size()) best = i;
                if (column > limit) break;
            }
            size_t rest = text.size() - line_start + (line_start ? continuation.size() : 0);
            if (best == ps.size() || rest <= limit) break;
            out += text.substr(line_start, ends[best] - line_start);
            out += new_line_;
            out += continuation;
            line_start = ends[best] + gap_before(ps, best + 1, kind).size();  // past the blank after the break
            last_break = ends[best];
        }
        if (line_start == 0) return;
        out += text.substr(line_start);
        text = out;
    }

    LayoutScanner scanner_;
    LayoutSettings settings_;
    std::string new_line_ = "\n";
    const char* text_end_;
    std::string out_;
    size_t used_ = 0;  // the bytes of out_ written
    size_t line_begin_ = 0;   // where the line being written starts in out_
    size_t longest_line_ = 0;
    bool any_written_ = false;
    bool pending_blank_ = false;
    std::string_view blank_ending_;
    bool last_ending_empty_ = false;
    bool last_keep_end_ = false;
    bool lookahead_known_ = false;
    bool lookahead_ = true;
    int depth_ = 0;
    bool in_body_ = false;
    bool pending_then_ = false;
    bool pending_do_ = false;
    bool continuation_ = false;
    bool in_constants_ = false;
    int statement_levels_ = 0;
    StatementKind statement_kind_ = StatementKind::Plain;
    std::vector<CifGroup> cif_;
};

}  // namespace

// The rules move lines to other byte places, so a long line can come to
// lie across the end of the translator's source window; the last step
// brings such lines on with blanks at the ends of the lines before them
// (which the rules take off again, so formatting stays stable).
std::string format_layout(std::string_view text, const LayoutSettings& settings) {
    Formatter formatter(text, settings);
    std::string out = formatter.run();
    // Lines no longer than that read wherever they fall.
    if (!formatter.has_long_lines()) return out;
    return fit_owned_lines_to_windows(std::move(out)).text;
}

}  // namespace qtav::fmt
