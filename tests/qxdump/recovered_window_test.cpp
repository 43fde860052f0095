// Where a recovered source's long lines fall in the translator's source
// window: the source writer lays its lines out so that the translator
// reads every one of them, with every statement on the line it was written
// on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/window_reading.h"
#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/round_trip.h"
#include "tools/qxdump/source_writer.h"

namespace qtav {
namespace {

using testing::translator_reads;
using testing::window_ends;

constexpr long WINDOW = 10240;

// The text with the blanks at the ends of its lines taken off.
std::string trimmed_text(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r')
            while (!out.empty() && out.back() == ' ') out.pop_back();
        out += c;
    }
    return out;
}

// A statement of `length` bytes (at least 14), written as the recovered
// source writes it.
std::string statement(size_t length, char fill) { return "  say_error '" + std::string(length - 14, fill) + "'"; }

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
