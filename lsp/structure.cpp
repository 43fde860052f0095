/*
 * Answers two structure requests on a document: the ranges it can fold, and for each given
 * position the chain of ever larger ranges around it. Both rest on one line-by-line scan that
 * pairs opening and closing keywords and collects comments; it works on the text alone, so it
 * still gives blocks when the workspace returns no index for the file. Definitions come from that
 * index and are added to what the scan found. Lines count from 0, and a block's last line belongs
 * to it, while the byte extents used for selections end just past their last byte.
 */
#include "lsp/structure.h"

#include <algorithm>
#include <string>

#include "lsp/text_lines.h"

namespace qtav::lsp {

namespace {

// COMPILE IF has a kind of its own, so that a plain ENDIF cannot close it, nor COMPILE ENDIF a
// plain IF.
enum class Opener { If, While, Loop, Do, For, CompileIf };

struct OpenBlock {
    Opener kind;
    int line;
};

// The upper-cased words of a line outside strings and comments; a block
// comment may run on from the line before (`in_comment`).
std::vector<std::string> words_of(std::string_view line, bool& in_comment) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (in_comment) {
            if (c == '*' && i + 1 < line.size() && line[i + 1] == '/') {
                in_comment = false;
                ++i;
            }
            ++i;
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
            in_comment = true;
            i += 2;
        } else if (c == '-' && i + 1 < line.size() && line[i + 1] == '-') {
            break;
        } else if (c == '\'' || c == '"') {
            size_t end = line.find(c, i + 1);
            // A string ends on its own line at the latest: without a closing quote the rest of the
            // line is skipped. A doubled quote needs no special case, since 'it''s' reads as two
            // strings side by side and yields no word either way.
            i = end == std::string_view::npos ? line.size() : end + 1;
        } else if (is_name_byte(c)) {
            size_t start = i;
            while (i < line.size() && is_name_byte(line[i])) ++i;
            // Upper case here lets the keyword comparisons in blocks_of match whatever case the
            // text uses.
            words.push_back(upper_case(line.substr(start, i - start)));
        } else {
            ++i;
        }
    }
    return words;
}

// A ';' counts only in the first column, while "--" may follow blanks. Lines of a block comment
// are not recognised here; the caller has to track those.
bool comment_line(std::string_view line) {
    if (!line.empty() && line[0] == ';') return true;
    size_t at = line.find_first_not_of(" \t");
    return at != std::string_view::npos && line.compare(at, 2, "--") == 0;
}

// Closes the innermost open block of the kind; blocks left open inside it
// (an error in the text) are dropped.
void close(std::vector<OpenBlock>& open, Opener kind, int line, std::vector<Block>& out) {
    // The search runs from the innermost block outwards, and a closing word with no opener of its
    // kind changes nothing. Dropping the inner blocks matters for correct text too: `WHILE i < 3
    // DO` pushes a While and then a Do, and ENDWHILE finds the While beneath, reports it and
    // removes both.
    for (size_t k = open.size(); k-- > 0;) {
        if (open[k].kind != kind) continue;
        out.push_back({open[k].line, line});
        open.resize(k);
        return;
    }
}

}  // namespace

// Blocks come out in the order they are closed, so an inner one precedes the one around it. Blocks
// still open at the end of the text are not reported.
std::vector<Block> blocks_of(std::string_view text) {
    TextLines lines(text);
    std::vector<Block> out;
    std::vector<OpenBlock> open;
    bool in_comment = false;
    // A run_start of -1 means no run of comment lines is open. comment_start is the latest line
    // that did not begin inside a block comment, hence the line where a comment that runs on was
    // opened.
    int comment_start = -1, run_start = -1;
    for (size_t n = 0; n < lines.count(); ++n) {
        const int line = static_cast<int>(n);
        std::string_view l = lines.line(n);
        bool was_in_comment = in_comment;
        if (comment_line(l) && !in_comment) {
            if (run_start < 0) run_start = line;
            continue;
        }
        if (run_start >= 0 && line - 1 > run_start) out.push_back({run_start, line - 1, true});
        run_start = -1;
        if (!was_in_comment) comment_start = line;
        std::vector<std::string> words = words_of(l, in_comment);
        if (was_in_comment && !in_comment && line > comment_start) out.push_back({comment_start, line, true});
        for (size_t w = 0; w < words.size(); ++w) {
            const std::string& word = words[w];
            // The word before decides the meaning, and only within the same line: after COMPILE
            // just IF and ENDIF count, and a WHILE right after DO belongs to that DO, which is
            // already pushed.
            const bool after_compile = w > 0 && words[w - 1] == "COMPILE";
            if (after_compile && word == "IF")
                open.push_back({Opener::CompileIf, line});
            else if (after_compile && word == "ENDIF")
                close(open, Opener::CompileIf, line, out);
            else if (after_compile)
                continue;
            else if (word == "IF")
                open.push_back({Opener::If, line});
            else if (word == "ENDIF")
                close(open, Opener::If, line, out);
            else if (word == "WHILE" && !(w > 0 && words[w - 1] == "DO"))
                open.push_back({Opener::While, line});
            else if (word == "ENDWHILE")
                close(open, Opener::While, line, out);
            else if (word == "LOOP")
                open.push_back({Opener::Loop, line});
            else if (word == "ENDLOOP")
                close(open, Opener::Loop, line, out);
            else if (word == "DO")
                open.push_back({Opener::Do, line});
            else if ((word == "END" || word == "ENDDO") && !open.empty() && open.back().kind == Opener::Do)
                close(open, Opener::Do, line, out);
            else if (word == "FOR")
                open.push_back({Opener::For, line});
            else if (word == "ENDFOR")
                close(open, Opener::For, line, out);
        }
    }
    // A run that reaches the last line has no later line to end it, so it is added here.
    if (run_start >= 0 && static_cast<int>(lines.count()) - 1 > run_start)
        out.push_back({run_start, static_cast<int>(lines.count()) - 1, true});
    return out;
}

namespace {

// A definition's lines, without the blank and comment lines that follow it.
std::pair<int, int> definition_lines(const Definition& d, const TextLines& lines) {
    // The name's line is taken in on both sides, so the range covers it even where the recorded
    // lines do not.
    int first = std::min(d.first_line, d.name_span.line);
    int last = std::max(d.last_line, d.name_span.line);
    while (last > first) {
        std::string_view l = lines.line(static_cast<size_t>(last));
        if (l.find_first_not_of(" \t") != std::string_view::npos && !comment_line(l)) break;
        --last;
    }
    return {first, last};
}

// Includes, universals and constants get neither a folding range nor a step in the selection
// chain.
bool folds(const Definition& d) {
    return d.kind != DefinitionKind::Include && d.kind != DefinitionKind::Universal &&
           d.kind != DefinitionKind::Constant;
}

}  // namespace

json folding_ranges(Workspace& ws, const json& params) {
    Document& doc = ws.document(params);
    json ranges = json::array();
    TextLines lines(doc.text);
    if (const IndexedFile* f = ws.indexed(doc.path)) {
        for (const Definition& d : f->index.definitions) {
            if (!folds(d)) continue;
            auto [first, last] = definition_lines(d, lines);
            if (last > first) ranges.push_back({{"startLine", first}, {"endLine", last}});
        }
    }
    for (const Block& b : blocks_of(doc.text)) {
        // A block folds up to the line before its closing keyword, which
        // stays in sight; a comment folds whole.
        int last = b.comment ? b.last_line : b.last_line - 1;
        if (last <= b.first_line) continue;
        json r = {{"startLine", b.first_line}, {"endLine", last}};
        if (b.comment) r["kind"] = "comment";
        ranges.push_back(r);
    }
    return ranges;
}

namespace {

struct Extent {
    size_t from, to;  // byte offsets into the text
};

// What lies around a place, smallest first: the name, each pair of
// parentheses on the line, the statement (the line), each block, the
// definition, the whole text.
std::vector<Extent> extents_at(const Document& doc, const TextLines& lines, const IndexedFile* f, int line,
                               size_t column) {
    std::vector<Extent> out;
    std::string_view l = lines.line(static_cast<size_t>(line));
    const size_t base = lines.offset(static_cast<size_t>(line), 0);
    // The column is a byte index into the line, and one past the end is taken as the end of the
    // line.
    column = std::min(column, l.size());
    size_t start = 0;
    std::string_view name = name_at(l, column, &start);
    if (!name.empty()) out.push_back({base + start, base + start + name.size()});
    // Parentheses, from the innermost out; quotes are followed from the line start.
    std::vector<size_t> opens;
    std::vector<Extent> groups;
    char quote = 0;
    for (size_t k = 0; k < l.size(); ++k) {
        char ch = l[k];
        if (quote) {
            if (ch == quote) quote = 0;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == '(') {
            opens.push_back(k);
        } else if (ch == ')' && !opens.empty()) {
            size_t o = opens.back();
            opens.pop_back();
            // Both edges count as inside, so a cursor just after the ')' still selects the group.
            // Inner groups close first and so are listed first: in `f(a, g(b))` at column 7 come
            // bytes 6 to 9, then 1 to 10. In `(a)(b)` at column 3 both groups match, and
            // selection_ranges keeps only the first.
            if (o <= column && column <= k + 1) groups.push_back({base + o, base + k + 1});
        }
    }
    out.insert(out.end(), groups.begin(), groups.end());
    size_t first = l.find_first_not_of(" \t"), last = l.find_last_not_of(" \t");
    if (first != std::string_view::npos) out.push_back({base + first, base + last + 1});
    std::vector<Block> blocks;
    for (const Block& b : blocks_of(doc.text))
        if (!b.comment && b.first_line <= line && line <= b.last_line) blocks.push_back(b);
    // The scan's closing order is not relied on; sorting by line count puts the smaller block
    // first, as the chain needs.
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
        return a.last_line - a.first_line < b.last_line - b.first_line;
    });
    auto whole_lines = [&](int a, int b) {
        return Extent{lines.offset(static_cast<size_t>(a), 0),
                      lines.offset(static_cast<size_t>(b), 0) + lines.line(static_cast<size_t>(b)).size()};
    };
    for (const Block& b : blocks) out.push_back(whole_lines(b.first_line, b.last_line));
    if (f) {
        for (const Definition& d : f->index.definitions) {
            if (!folds(d)) continue;
            auto [a, b] = definition_lines(d, lines);
            if (a <= line && line <= b) out.push_back(whole_lines(a, b));
        }
    }
    // The whole text is added unconditionally, so the list is never empty and each position gets a
    // range.
    out.push_back({0, doc.text.size()});
    return out;
}

json range_of(const TextLines& lines, Extent e) {
    auto [l0, c0] = lines.position(e.from);
    auto [l1, c1] = lines.position(e.to);
    return range_json(static_cast<int>(l0), static_cast<int>(c0), static_cast<int>(l1), static_cast<int>(c1));
}

}  // namespace

json selection_ranges(Workspace& ws, const json& params) {
    Document& doc = ws.document(params);
    const json& positions = params.at("positions");
    if (!positions.is_array()) throw RpcError{error_code::INVALID_PARAMS, "positions must be an array"};
    TextLines lines(doc.text);
    const IndexedFile* f = ws.indexed(doc.path);
    json out = json::array();
    for (const json& p : positions) {
        int line = p.at("line").get<int>();
        int character = p.at("character").get<int>();
        if (line < 0 || character < 0) throw RpcError{error_code::INVALID_PARAMS, "negative position"};
        // A line past the end is taken as the last line, whereas a negative one has already failed
        // the whole request.
        line = std::min(line, static_cast<int>(lines.count()) - 1);
        std::vector<Extent> extents = extents_at(doc, lines, f, line, static_cast<size_t>(character));
        // Each range holds the one before: the chain from the outside in.
        std::vector<Extent> chain;
        // An extent is kept only if it contains the last one kept and differs from it. A name
        // alone on its line equals its statement, so it appears once; an extent that merely
        // overlaps is dropped.
        for (const Extent& e : extents)
            if (chain.empty() || (e.from <= chain.back().from && e.to >= chain.back().to &&
                                  (e.from != chain.back().from || e.to != chain.back().to)))
                chain.push_back(e);
        // From the outermost in: each node's parent is the range around it.
        json inner;
        // Starting at the outermost, each new node takes the one built before as its parent. For a
        // name, its statement and the whole text, the loop ends with the name's node, whose parent
        // is the statement and whose grandparent is the text.
        for (size_t k = chain.size(); k-- > 0;) {
            json next = {{"range", range_of(lines, chain[k])}};
            if (!inner.is_null()) next["parent"] = std::move(inner);
            inner = std::move(next);
        }
        // One result per position, in the order the positions were given.
        out.push_back(std::move(inner));
    }
    return out;
}

}  // namespace qtav::lsp
