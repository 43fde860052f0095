// Where a Q source's long lines fall in the translator's source window.
// A laid-out text must be readable wherever its long lines fall, in either
// line-end style, with every line on the line it was written on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/window_reading.h"
#include "translator/api.h"

namespace qtav {
namespace {

using testing::translator_reads;

constexpr long WINDOW = 10240;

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
                const WindowLayout laid = fit_lines_to_windows(text);
                ASSERT_TRUE(translator_reads(laid.text))
                    << "crlf " << crlf << " length " << length << " at " << before;
                ASSERT_EQ(laid.unreadable, 0);
                ASSERT_EQ(trimmed_lines(laid.text, crlf), trimmed_lines(text, crlf)) << before;
                // A text handed over is laid out the same.
                const WindowLayout owned = fit_owned_lines_to_windows(text);
                ASSERT_EQ(owned.text, laid.text) << before;
                ASSERT_EQ(owned.unreadable, laid.unreadable) << before;
            }
            EXPECT_GT(unreadable_before, 0) << "no long line fell across a window end";
        }
    }
}

TEST(WindowLayout, TextThatReadsIsLeftAsItIs) {
    const std::string text = source_with_long_lines(200, 300, false);
    ASSERT_TRUE(translator_reads(text));
    EXPECT_EQ(fit_lines_to_windows(text).text, text);
    EXPECT_EQ(fit_owned_lines_to_windows(text).text, text);
    EXPECT_EQ(fit_lines_to_windows("defmain\n  sayerror 'x'").text, "defmain\n  sayerror 'x'");
}

// A window holds its first newline and 10,239 bytes: a line of 10,238
// bytes and its line end still fit one, a longer line fits none.
TEST(WindowLayout, ALineLongerThanAWindowIsCounted) {
    for (size_t length : {size_t{10238}, size_t{10239}}) {
        const std::string text = "defc x\n" + statement(300, 'a') + "\n" + statement(length, 'b') + "\n";
        const WindowLayout laid = fit_lines_to_windows(text);
        EXPECT_EQ(laid.unreadable, length > 10238 ? 1 : 0) << length;
        EXPECT_EQ(fit_owned_lines_to_windows(text).unreadable, laid.unreadable) << length;
        EXPECT_EQ(translator_reads(laid.text), length <= 10238) << length;
    }
}

}  // namespace
}  // namespace qtav
