#include "lsp/semantic_tokens.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "lsp/position_encoding.h"
#include "lsp/references.h"
#include "lsp/text_lines.h"
#include "translator/run/reserved_names.h"

namespace qtav::lsp {

namespace {

// The legend, in the order of the numbers sent.
enum TokenType {
    T_KEYWORD,
    T_FUNCTION,
    T_METHOD,
    T_NAMESPACE,
    T_VARIABLE,
    T_PARAMETER,
    T_PROPERTY,
    T_ENUM_MEMBER,
    T_STRING,
    T_NUMBER,
    T_COMMENT,
    T_MACRO,
    T_TYPE_COUNT
};
const char* const TYPE_NAMES[T_TYPE_COUNT] = {"keyword",  "function",  "method",   "namespace",
                                              "variable", "parameter", "property", "enumMember",
                                              "string",   "number",    "comment",  "macro"};
enum Modifier { DECLARATION = 1, READONLY = 2, STATIC = 4, DEFAULT_LIBRARY = 8, INACTIVE = 16 };
const char* const MODIFIER_NAMES[] = {"declaration", "readonly", "static", "defaultLibrary", "inactive"};

struct Piece {
    long long begin, end;
    int type, modifiers;
};

// A name of the document as the run resolved it: the kind letter of its
// key (see EventPlace) and whether it is declared there.
struct DocumentName {
    long long begin;
    char kind;
    bool declaration;
};

// What the run of the document says of its own bytes: its tokens and its
// names in byte order.
struct DocumentRun {
    bool compiled = false;
    std::vector<RunToken> tokens;
    std::vector<DocumentName> names;
};

DocumentRun document_run(const Document& doc, Workspace& ws) {
    const CompileResult result = compile_with_events(doc.path, ws.docs, ws.settings, nullptr, true);
    const std::vector<bool> is_main = main_files(result, doc.path);
    auto in_document = [&](int file) {
        return file >= 0 && static_cast<size_t>(file) < is_main.size() && is_main[static_cast<size_t>(file)];
    };
    DocumentRun run;
    run.compiled = result.status == 0;
    run.tokens.reserve(result.tokens.size());
    for (const TokenRecord& t : result.tokens)
        if (in_document(t.file)) run.tokens.push_back({t.begin, t.end(), t.code});
    for_each_place(result, [&](const EventPlace& p) {
        if (in_document(p.event.span.file)) run.names.push_back({p.event.span.begin, p.kind, p.declaration});
    });
    // Events come in the order the run reads them: within one file that
    // is byte order but where a name is noted after a later one.
    auto by_begin = [](const DocumentName& a, const DocumentName& b) { return a.begin < b.begin; };
    if (!std::is_sorted(run.names.begin(), run.names.end(), by_begin))
        std::stable_sort(run.names.begin(), run.names.end(), by_begin);
    return run;
}

bool is_setting(int code) {
    switch (code) {
#define SETTING(token, read, assign) case TK_##token:
#include "translator/parser/settings.def"
#undef SETTING
        return true;
        default: return false;
    }
}

// A token of the run by what it means; -1: none sent (operators).
Piece classify(const RunToken& t, const DocumentName* place, int previous_code) {
    Piece p{t.begin, t.end, -1, 0};
    if (t.code == TK_STRING)
        p.type = T_STRING;
    else if (t.code == TK_NUMBER)
        p.type = T_NUMBER;
    else if (t.code == TK_IDENTIFIER) {
        const char kind = place ? place->kind : previous_code == TK_DOT ? '.' : ' ';
        switch (kind) {
            case 'P': p.type = T_FUNCTION; break;
            case 'C': p.type = T_METHOD; break;
            case 'K': p.type = T_NAMESPACE; break;
            case 'N': p.type = T_VARIABLE, p.modifiers = READONLY; break;
            case 'U': p.type = T_VARIABLE, p.modifiers = STATIC; break;
            case 'A': p.type = T_PARAMETER; break;
            case '.': p.type = T_PROPERTY; break;
            default: p.type = T_VARIABLE;
        }
        if (place && place->declaration) p.modifiers |= DECLARATION;
    } else if (t.code >= 32 && t.code < TOKEN_COUNT) {
        const uint8_t kind = token_kind(t.code);
        if (kind & KEY)
            p.type = T_ENUM_MEMBER;
        else if (is_setting(t.code))
            p.type = T_PROPERTY;
        else if (kind & (FUNCTION | PROCEDURE))
            p.type = T_FUNCTION, p.modifiers = DEFAULT_LIBRARY;
        else
            p.type = T_KEYWORD;
    }
    return p;
}

// The pieces in byte order, as a stable sort would leave them: they come
// in runs (cut at `cuts`) that are each in order already but for rare
// cases, so each run is sorted if it needs it and the runs are merged.
void in_byte_order(std::vector<Piece>& pieces, std::vector<size_t> cuts) {
    auto by_begin = [](const Piece& a, const Piece& b) { return a.begin < b.begin; };
    const auto at = [&](size_t n) { return pieces.begin() + static_cast<long>(n); };
    cuts.push_back(pieces.size());
    size_t from = 0;
    for (size_t cut : cuts) {
        if (!std::is_sorted(at(from), at(cut), by_begin)) std::stable_sort(at(from), at(cut), by_begin);
        if (from > 0) std::inplace_merge(at(0), at(from), at(cut), by_begin);
        from = cut;
    }
}

// Comments and `$` substitutions, outside strings; `in_comment` marks
// every byte of a comment.
void scan_comments(const std::string& text, std::vector<Piece>& out, std::vector<char>& in_comment) {
    const size_t n = text.size();
    size_t i = 0;
    bool line_start = true;
    auto comment = [&](size_t from, size_t to) {
        out.push_back({static_cast<long long>(from), static_cast<long long>(to), T_COMMENT, 0});
        std::fill(in_comment.begin() + static_cast<long>(from), in_comment.begin() + static_cast<long>(to), 1);
    };
    while (i < n) {
        const char c = text[i];
        if (c == '\n') {
            line_start = true;
            ++i;
            continue;
        }
        const bool at_start = line_start;
        line_start = false;
        if ((c == ';' && at_start) || (c == '-' && i + 1 < n && text[i + 1] == '-')) {
            size_t end = text.find('\n', i);
            if (end == std::string::npos) end = n;
            if (end > i && text[end - 1] == '\r') --end;
            comment(i, end);
            i = end;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            // Block comments nest.
            size_t end = i + 2;
            for (int depth = 1; end < n && depth > 0;) {
                if (text[end] == '/' && end + 1 < n && text[end + 1] == '*') {
                    ++depth;
                    end += 2;
                } else if (text[end] == '*' && end + 1 < n && text[end + 1] == '/') {
                    --depth;
                    end += 2;
                } else {
                    ++end;
                }
            }
            comment(i, end);
            i = end;
        } else if (c == '\'' || c == '"') {
            size_t end = text.find_first_of(c == '\'' ? "'\n" : "\"\n", i + 1);
            i = end == std::string::npos || text[end] == '\n' ? (end == std::string::npos ? n : end) : end + 1;
        } else if (c == '$' && i + 1 < n && is_name_byte(text[i + 1])) {
            size_t end = i + 1;
            while (end < n && is_name_byte(text[end])) ++end;
            out.push_back({static_cast<long long>(i), static_cast<long long>(end), T_MACRO, 0});
            i = end;
        } else {
            ++i;
        }
    }
}

// The numbers of the reply as JSON text, with a hash of them.
class NumberList {
public:
    explicit NumberList(size_t expected) { text_.resize(expected * 4 + DIGITS); }
    void add(size_t n) {
        if (text_.size() - used_ < DIGITS) text_.resize(text_.size() * 2);
        char* at = text_.data() + used_;
        if (count_++ > 0) *at++ = ',';
        at = std::to_chars(at, text_.data() + text_.size(), n).ptr;
        used_ = static_cast<size_t>(at - text_.data());
        hash_ = hash_ * 1000003u ^ n;
    }
    std::string_view text() const { return {text_.data(), used_}; }
    size_t hash() const { return hash_ * 1000003u ^ count_; }

private:
    static constexpr size_t DIGITS = 24;  // a comma and the longest number, with room
    std::string text_;
    size_t used_ = 0, count_ = 0, hash_ = 0;
};

// The line of a byte offset, for offsets that come in order: the lines are
// walked forward (an offset before the line reached is searched for), and
// whether the line is all ASCII is known with it.
class LineCursor {
public:
    explicit LineCursor(const TextLines& lines) : lines_(lines) {}
    size_t line_of(size_t offset) {
        size_t line = line_;
        if (offset < lines_.offset(line, 0)) line = lines_.position(offset).first;
        while (line + 1 < lines_.count() && lines_.offset(line + 1, 0) <= offset) ++line;
        if (line != line_ || !known_) {
            line_ = line;
            known_ = true;
            start_ = lines_.offset(line, 0);
            text_ = lines_.line(line);
            ascii_ = std::all_of(text_.begin(), text_.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        }
        return line_;
    }
    // Of the line last found: its offset, its bytes, whether they are ASCII.
    size_t start() const { return start_; }
    std::string_view text() const { return text_; }
    bool ascii() const { return ascii_; }

private:
    const TextLines& lines_;
    size_t line_ = 0, start_ = 0;
    std::string_view text_;
    bool known_ = false, ascii_ = true;
};

// Lines with text but no token the run read, before the place its reading
// ended: a COMPILE IF branch passed over (the directive lines themselves
// excepted).
void inactive_lines(const TextLines& lines, const DocumentRun& run, const std::vector<char>& in_comment,
                    std::vector<Piece>& out) {
    std::vector<bool> has_token(lines.count(), false);
    LineCursor cursor(lines);
    for (const RunToken& t : run.tokens) has_token[cursor.line_of(static_cast<size_t>(t.begin))] = true;
    size_t last = lines.count();
    if (!run.compiled)
        last = run.tokens.empty() ? 0 : lines.position(static_cast<size_t>(run.tokens.back().begin)).first;
    for (size_t l = 0; l < last; ++l) {
        const size_t start = lines.offset(l, 0);
        std::string_view line = lines.line(l);
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        // A directive's own keyword is no token of the run where it opens a
        // branch: it is given here (the run's token wins where both are).
        if (upper_case(line.substr(first, 7)) == "COMPILE" &&
            (first + 7 == line.size() || !is_name_byte(line[first + 7]))) {
            out.push_back(
                {static_cast<long long>(start + first), static_cast<long long>(start + first + 7), T_KEYWORD, 0});
            continue;
        }
        if (has_token[l]) continue;
        // The runs of text outside comments, blanks trimmed.
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (in_comment[start + i] || line[i] == ' ' || line[i] == '\t')) ++i;
            size_t j = i;
            while (j < line.size() && !in_comment[start + j]) ++j;
            size_t end = j;
            while (end > i && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
            if (end > i)
                out.push_back(
                    {static_cast<long long>(start + i), static_cast<long long>(start + end), T_COMMENT, INACTIVE});
            i = j;
        }
    }
}

}  // namespace

json semantic_tokens_legend() {
    return {{"tokenTypes", std::vector<std::string>(TYPE_NAMES, TYPE_NAMES + T_TYPE_COUNT)},
            {"tokenModifiers", std::vector<std::string>(std::begin(MODIFIER_NAMES), std::end(MODIFIER_NAMES))}};
}

JsonText semantic_tokens(Workspace& ws, const json& params, bool utf16, const json* range) {
    Document& doc = ws.document(params);
    const std::string& text = doc.text;
    const DocumentRun run = document_run(doc, ws);
    TextLines lines(text, doc.lines);
    std::vector<Piece> pieces;
    std::vector<char> in_comment(text.size(), 0);  // a byte each: vector<bool> was slow to fill and read
    scan_comments(text, pieces, in_comment);
    const size_t comments_end = pieces.size();
    size_t next_place = 0;
    int previous = -1;
    for (const RunToken& t : run.tokens) {
        while (next_place < run.names.size() && run.names[next_place].begin < t.begin) ++next_place;
        const DocumentName* place = next_place < run.names.size() && run.names[next_place].begin == t.begin
                                        ? &run.names[next_place]
                                        : nullptr;
        Piece p = classify(t, place, previous);
        previous = t.code;
        if (p.type >= 0 && t.end > t.begin && static_cast<size_t>(t.end) <= text.size()) pieces.push_back(p);
    }
    const size_t tokens_end = pieces.size();
    inactive_lines(lines, run, in_comment, pieces);
    in_byte_order(pieces, {comments_end, tokens_end});
    long long from = 0, to = static_cast<long long>(text.size());
    if (range) {
        auto at = [&](const json& pos) {
            const int l = pos.at("line").get<int>(), c = pos.at("character").get<int>();
            if (l < 0 || c < 0) throw RpcError{error_code::INVALID_PARAMS, "a range with a negative position"};
            return static_cast<long long>(lines.offset(static_cast<size_t>(l), static_cast<size_t>(c)));
        };
        from = at(range->at("start"));
        to = at(range->at("end"));
    }
    // Relative positions, one piece a line; overlapping pieces (the name of
    // a `$` substitution) give way to the first. The pieces come in order,
    // so their lines are found walking forward.
    NumberList data(pieces.size() * 5);
    LineCursor cursor(lines);
    size_t last_line = 0, last_start = 0;
    long long covered = 0;
    for (const Piece& p : pieces) {
        if (p.begin < covered || p.end <= from || p.begin >= to) continue;
        covered = p.end;
        long long b = p.begin;
        while (b < p.end) {
            const size_t line = cursor.line_of(static_cast<size_t>(b));
            const size_t line_start = cursor.start();
            const std::string_view line_text = cursor.text();
            const size_t column = static_cast<size_t>(b) - line_start;
            const size_t e = std::min(static_cast<size_t>(p.end), line_start + line_text.size());
            size_t start = column, length = e > static_cast<size_t>(b) ? e - static_cast<size_t>(b) : 0;
            if (utf16 && !cursor.ascii()) {
                start = utf16_column(line_text, column);
                length = utf16_column(line_text, column + length) - start;
            }
            if (length > 0) {
                data.add(line - last_line);
                data.add(line == last_line ? start - last_start : start);
                data.add(length);
                data.add(static_cast<size_t>(p.type));
                data.add(static_cast<size_t>(p.modifiers));
                last_line = line;
                last_start = start;
            }
            if (line + 1 >= lines.count()) break;
            b = static_cast<long long>(lines.offset(line + 1, 0));
        }
    }
    // The result id names the list, so that a client asking for a delta
    // learns whether it changed.
    JsonText out;
    out.text.reserve(data.text().size() + 48);
    out.text += "{\"data\":[";
    out.text += data.text();
    out.text += "],\"resultId\":\"" + std::to_string(data.hash()) + "\"}";
    return out;
}

}  // namespace qtav::lsp
