/*
 * Turns two texts into the line edits that lead from one to the other, either as printable hunks
 * or as a list of replacements. Both public functions cut the texts into line views and get one
 * edit script, then walk it with an index into each text. The views point into the caller's
 * strings, which must stay alive and unaltered until the walk ends.
 */
#include "tools/qtav_fmt/unified_diff.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace qtav::fmt {

namespace {

constexpr size_t CONTEXT = 3;
// Past this many cells the middle of two texts is shown as removed and
// added as a whole rather than matched line by line.
constexpr size_t LARGEST_TABLE = size_t{16} << 20;

// Each view keeps its line feed, so a last line without one differs from the same line with one.
// An empty text gives no lines.
std::vector<std::string_view> lines_of(const std::string& text) {
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t lf = text.find('\n', at);
        size_t end = lf == std::string::npos ? text.size() : lf + 1;
        lines.emplace_back(text.data() + at, end - at);
        at = end;
    }
    return lines;
}

// Same uses up a line of both texts, Remove one of the old, Add one of the new; every index below
// advances by this rule.
enum class Op : char { Same, Remove, Add };

// The edit script between a and b: a longest common subsequence of the
// lines between the common start and end.
std::vector<Op> edit_script(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    size_t tail = 0;
    // The bound by `head` keeps a line from counting in both ends: for x x against x x x, head is
    // 2, tail 0, and one Add remains.
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const size_t n = a.size() - head - tail, m = b.size() - head - tail;
    std::vector<Op> ops(head, Op::Same);
    // With 4095 lines on each side the table has 4096 * 4096 cells, exactly the limit, and is
    // still built.
    if ((n + 1) * (m + 1) > LARGEST_TABLE) {
        ops.insert(ops.end(), n, Op::Remove);
        ops.insert(ops.end(), m, Op::Add);
    } else {
        // lcs[i][j]: the longest common subsequence of a[i..] and b[j..].
        std::vector<uint32_t> lcs((n + 1) * (m + 1), 0);
        auto cell = [&](size_t i, size_t j) -> uint32_t& { return lcs[i * (m + 1) + j]; };
        // Filled from the end, since a cell reads the row below and the column to its right; row n
        // and column m stay 0.
        for (size_t i = n; i-- > 0;)
            for (size_t j = m; j-- > 0;)
                cell(i, j) = a[head + i] == b[head + j] ? cell(i + 1, j + 1) + 1
                                                        : std::max(cell(i + 1, j), cell(i, j + 1));
        size_t i = 0, j = 0;
        while (i < n || j < m) {
            // Equal lines are always paired. Otherwise the side whose skipping keeps the longer
            // match moves, Add on a tie; testing i == n first avoids reading past the last row.
            if (i < n && j < m && a[head + i] == b[head + j]) {
                ops.push_back(Op::Same);
                ++i, ++j;
            } else if (j < m && (i == n || cell(i, j + 1) >= cell(i + 1, j))) {
                ops.push_back(Op::Add);
                ++j;
            } else {
                ops.push_back(Op::Remove);
                ++i;
            }
        }
    }
    ops.insert(ops.end(), tail, Op::Same);
    // Each run of changes shows its removed lines first.
    for (size_t k = 0; k < ops.size();) {
        size_t end = k;
        while (end < ops.size() && ops[end] != Op::Same) ++end;
        // Stable, so removed and added lines each keep their text's order, as the index walks
        // require.
        std::stable_partition(ops.begin() + k, ops.begin() + end, [](Op op) { return op == Op::Remove; });
        k = end + 1;
    }
    return ops;
}

void put_line(std::string& out, char mark, std::string_view line) {
    out += mark;
    out += line;
    if (line.empty() || line.back() != '\n') out += "\n\\ No newline at end of file\n";
}

// `start` counts the lines before the range: 4 with count 3 gives "5,3", with count 1 "5", with
// count 0 "4,0".
std::string range(size_t start, size_t count) {
    // An empty range names the line before it.
    std::string r = std::to_string(count == 0 ? start : start + 1);
    if (count != 1) r += "," + std::to_string(count);
    return r;
}

}  // namespace

std::vector<LineChange> line_changes(const std::string& before, const std::string& after) {
    std::vector<LineChange> changes;
    if (before == after) return changes;
    const auto a = lines_of(before), b = lines_of(after);
    const std::vector<Op> ops = edit_script(a, b);
    size_t x = 0, y = 0;
    for (size_t k = 0; k < ops.size();) {
        if (ops[k] == Op::Same) {
            ++x, ++y, ++k;
            continue;
        }
        LineChange c;
        c.first_line = x;
        // A pure insertion leaves `removed` at 0, and its text goes in front of `first_line`.
        for (; k < ops.size() && ops[k] != Op::Same; ++k) {
            if (ops[k] == Op::Remove) {
                ++c.removed;
                ++x;
            } else {
                c.inserted += b[y++];
            }
        }
        changes.push_back(std::move(c));
    }
    return changes;
}

std::string unified_diff(const std::string& before, const std::string& after, const std::string& name) {
    if (before == after) return {};
    const auto a = lines_of(before), b = lines_of(after);
    const std::vector<Op> ops = edit_script(a, b);
    std::string out = "--- a/" + name + "\n+++ b/" + name + "\n";
    size_t k = 0;
    while (k < ops.size()) {
        if (ops[k] == Op::Same) {
            ++k;
            continue;
        }
        // A hunk: from CONTEXT lines before this change to CONTEXT lines
        // after the last change that lies within 2 * CONTEXT of the next.
        size_t start = k >= CONTEXT ? k - CONTEXT : 0;
        size_t last = k;  // the last change of the hunk
        // `last` moves as changes are found, so the window grows: after a change at 10, one at 17
        // joins the hunk, one at 18 starts its own.
        for (size_t t = k + 1; t < ops.size() && t <= last + 2 * CONTEXT + 1; ++t)
            if (ops[t] != Op::Same) last = t;
        const size_t end = std::min(ops.size(), last + 1 + CONTEXT);
        size_t ai = 0, bi = 0;
        for (size_t t = 0; t < start; ++t) {
            if (ops[t] != Op::Add) ++ai;
            if (ops[t] != Op::Remove) ++bi;
        }
        size_t a_count = 0, b_count = 0;
        for (size_t t = start; t < end; ++t) {
            if (ops[t] != Op::Add) ++a_count;
            if (ops[t] != Op::Remove) ++b_count;
        }
        out += "@@ -" + range(ai, a_count) + " +" + range(bi, b_count) + " @@\n";
        size_t x = ai, y = bi;
        for (size_t t = start; t < end; ++t) {
            if (ops[t] == Op::Same) {
                put_line(out, ' ', a[x++]);
                ++y;
            } else if (ops[t] == Op::Remove) {
                put_line(out, '-', a[x++]);
            } else {
                put_line(out, '+', b[y++]);
            }
        }
        // No change is skipped here, and the next hunk's leading context cannot reach back before
        // `end`, as at least seven equal lines separate the two.
        k = end;
    }
    return out;
}

}  // namespace qtav::fmt
