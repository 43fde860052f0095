// Where a recovered source's long lines fall in the translator's source
// window. The translator reads 10,240 bytes at a time, the first window
// being a newline of its own and the file's first 10,239 bytes; after a
// full read more than 256 bytes behind the window's last newline is
// message 18, and the next window starts at that newline. A written source
// must be readable wherever its long lines fall, in either line-end style,
// with every line on the line it was written on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/round_trip.h"
#include "tools/qxdump/source_writer.h"
#include "tools/qxdump/window_layout.h"

namespace qtav {
namespace {

constexpr long WINDOW = 10240, MOST_BEHIND = 256;

// The reading rule by itself: whether the translator reads the text
// without message 18.
bool translator_reads(const std::string& text) {
    const long size = static_cast<long>(text.size());
    long start = -1;                  // file offset of the window's first byte
    while (size >= start + WINDOW) {  // a full read
        const long last = start + WINDOW - 1;
        long p = last;
        while (p > start && text[static_cast<size_t>(p)] != '\n') --p;
        if (p == start || last - p > MOST_BEHIND) return false;
        start = p;
    }
    return true;
}

// The lines of a text with the blanks at their ends taken off.
std::vector<std::string> trimmed_lines(const std::string& text, bool crlf) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= text.size()) {
        size_t lf = text.find('\n', at);
        std::string line = text.substr(at, lf == std::string::npos ? std::string::npos : lf - at);
        if (crlf && !line.empty() && line.back() == '\r') line.pop_back();
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out.push_back(line);
        if (lf == std::string::npos) break;
        at = lf + 1;
    }
    return out;
}

// The text with the blanks at the ends of its lines taken off.
std::string trimmed_text(const std::string& text) {
    std::string out;
    for (const std::string& line : trimmed_lines(text, false)) out += line + "\n";
    out.pop_back();
    return out;
}

// A statement of `length` bytes (at least 14), written as the recovered
// source writes it.
std::string statement(size_t length, char fill) { return "  say_error '" + std::string(length - 14, fill) + "'"; }

// Short lines up to `before`, a long line, short lines after it; a second
// and a third long line start the same distance behind the next windows,
// as far as the short lines let them.
std::string source_with_long_lines(long before, size_t long_length, bool crlf) {
    const std::string end = crlf ? "\r\n" : "\n";
    std::string text = "defc x" + end;
    auto fill_to = [&](long at) {
        while (at - static_cast<long>(text.size()) > 80) text += statement(38 - end.size(), 'a') + end;
        const long rest = at - static_cast<long>(text.size());
        if (rest > 0) text += statement(static_cast<size_t>(rest) - end.size(), 'a') + end;
    };
    for (int k = 0; k < 3; ++k) {
        fill_to(before + k * (WINDOW - 1));
        text += statement(long_length, static_cast<char>('b' + k)) + end;
    }
    text += statement(40, 'z') + end;
    return text;
}

// Every start of a long line from 300 bytes before the first three window
// ends to just after them, for lines of a little over 256 bytes and of a
// few thousand: the text laid out reads, and keeps its lines.
TEST(WindowLayout, LongLinesAtEveryPlaceAroundTheFirstWindowEnds) {
    for (bool crlf : {false, true}) {
        for (size_t length : {size_t{257}, size_t{300}, size_t{4000}}) {
            int unreadable_before = 0;
            for (long before = WINDOW - 1 - 300; before <= WINDOW + 2; ++before) {
                const std::string text = source_with_long_lines(before, length, crlf);
                unreadable_before += !translator_reads(text);
                const qxdump::WindowLayout laid = qxdump::fit_lines_to_windows(text);
                ASSERT_TRUE(translator_reads(laid.text))
                    << "crlf " << crlf << " length " << length << " at " << before;
                ASSERT_EQ(laid.unreadable, 0);
                ASSERT_EQ(trimmed_lines(laid.text, crlf), trimmed_lines(text, crlf)) << before;
            }
            EXPECT_GT(unreadable_before, 0) << "no long line fell across a window end";
        }
    }
}

TEST(WindowLayout, TextThatReadsIsLeftAsItIs) {
    const std::string text = source_with_long_lines(200, 300, false);
    ASSERT_TRUE(translator_reads(text));
    EXPECT_EQ(qxdump::fit_lines_to_windows(text).text, text);
    EXPECT_EQ(qxdump::fit_lines_to_windows("defmain\n  sayerror 'x'").text, "defmain\n  sayerror 'x'");
}

// A window holds its first newline and 10,239 bytes: a line of 10,238
// bytes and its line end still fit one, a longer line fits none.
TEST(WindowLayout, ALineLongerThanAWindowIsCounted) {
    for (size_t length : {size_t{10238}, size_t{10239}}) {
        const std::string text = "defc x\n" + statement(300, 'a') + "\n" + statement(length, 'b') + "\n";
        const qxdump::WindowLayout laid = qxdump::fit_lines_to_windows(text);
        EXPECT_EQ(laid.unreadable, length > 10238 ? 1 : 0) << length;
        EXPECT_EQ(translator_reads(laid.text), length <= 10238) << length;
    }
}

// The last byte of each window the translator reads of the text, and of
// the one after them, which a longer text would fill.
std::vector<long> window_ends(const std::string& text) {
    std::vector<long> out;
    const long size = static_cast<long>(text.size());
    long start = -1;
    for (;;) {
        const long last = start + WINDOW - 1;
        out.push_back(last);
        if (size < start + WINDOW) break;
        long p = last;
        while (p > start && text[static_cast<size_t>(p)] != '\n') --p;
        if (p == start) break;
        start = p;
    }
    return out;
}

// A DEFC of 40 names, 363 bytes, behind `uses` uses of a 387-byte
// constant, which the recovered source writes out at each use (on wrapped
// lines, or under /T on one line of its own) where the original names it.
// Short statements that take `pad` bytes (at least 15) of the recovered
// source, each line with its LF, move the DEFC on.
std::string with_long_defc(int uses, long pad, const std::string& end) {
    std::string text = "const K = '" + std::string(387, 'k') + "'" + end + "defc x" + end;
    for (int k = 0; k < uses; ++k) text += "  sayerror K" + end;
    while (pad > 0) {
        // Texts of more than 64 bytes would be written in parts.
        const long line = pad > 120 ? 60 : pad > 78 ? pad / 2 : pad;
        text += statement(static_cast<size_t>(line - 1), 'p') + end;
        pad -= line;
    }
    text += "defc ";
    for (int n = 0; n < 40; ++n) text += (n ? ", name" : "name") + std::to_string(100 + n);
    return text + end + "  sayerror 'end'" + end;
}
constexpr long DEFC_LENGTH = 363;

struct RoundTripped {
    std::string text;  // the recovered source
    long defc = 0;     // where its long DEFC starts, the blanks before it not counted
};

RoundTripped round_trip(const std::string& original, bool traced) {
    const std::vector<std::string> options = traced ? std::vector<std::string>{"/T"} : std::vector<std::string>{};
    qxdump::CompiledSource first = qxdump::compile_source_text(original, options, "in.q");
    EXPECT_EQ(first.status, 0);
    if (first.status != 0) return {};
    const qxdump::Module m = qxdump::read_module(first.module);
    const qxdump::RecoveredSource recovered = qxdump::write_source(m, first.attributes);
    EXPECT_EQ(recovered.differences, std::vector<std::string>{}) << recovered.text;
    RoundTripped out{recovered.text, static_cast<long>(recovered.text.find("defc name100"))};
    long blanks = 0;
    while (out.defc - 2 - blanks >= 0 && out.text[static_cast<size_t>(out.defc - 2 - blanks)] == ' ') ++blanks;
    out.defc -= blanks;
    return out;
}

// The long DEFC of the recovered source starts at every place from where
// it ends on the last byte of one of the first three windows to just
// after that byte; in each sweep it must, without the layout, lie across
// the window end with more than 256 bytes before it. Each recovered source
// must compile back: plain to the same bytes, with /T but for its records.
TEST(RecoveredSource, ALongLineAtEveryPlaceAroundTheFirstWindowEndsCompilesBack) {
    for (bool traced : {false, true}) {
        for (bool crlf : {false, true}) {
            const std::string end = crlf ? "\r\n" : "\n";
            SCOPED_TRACE(std::string(traced ? "/T" : "plain") + (crlf ? " CR LF" : " LF"));
            // Recovered bytes a use of the constant takes.
            constexpr long BASE_PAD = 100;
            const RoundTripped one = round_trip(with_long_defc(1, BASE_PAD, end), traced);
            const long per_use = round_trip(with_long_defc(2, BASE_PAD, end), traced).defc - one.defc;
            ASSERT_GT(per_use, 300);
            for (int b = 0; b < 3; ++b) {
                // As many uses as leave the DEFC well before window end b.
                int uses = static_cast<int>((WINDOW * (b + 1) - DEFC_LENGTH - one.defc) / per_use);
                RoundTripped probe;
                long last = 0;
                for (;; --uses) {
                    probe = round_trip(with_long_defc(uses, BASE_PAD, end), traced);
                    const std::vector<long> ends = window_ends(probe.text);
                    ASSERT_GT(ends.size(), static_cast<size_t>(b));
                    last = ends[static_cast<size_t>(b)];
                    if (probe.defc + DEFC_LENGTH < last && (b == 0 || probe.defc > ends[b - 1])) break;
                }
                int crossed = 0;
                for (long pad = last - DEFC_LENGTH - probe.defc; pad <= last + 1 - probe.defc; ++pad) {
                    const RoundTripped r = round_trip(with_long_defc(uses, BASE_PAD + pad, end), traced);
                    ASSERT_EQ(r.defc, probe.defc + pad) << "window end " << b << " pad " << pad;
                    crossed += !translator_reads(trimmed_text(r.text));
                    if (HasFailure()) return;
                }
                EXPECT_GT(crossed, 0) << "window end " << b;
            }
        }
    }
}

}  // namespace
}  // namespace qtav
