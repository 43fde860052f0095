// Ranged changes of a document: the text they leave, and the line starts
// kept through them, which later changes of the same message and the next
// ones are placed by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/document_store.h"
#include "lsp/text_edit.h"

namespace qtav::lsp {
namespace {

struct Change {
    int line, character, end_line, end_character;
    const char* text;
};

json change_json(const Change& c) {
    return {{"range",
             {{"start", {{"line", c.line}, {"character", c.character}}},
              {"end", {{"line", c.end_line}, {"character", c.end_character}}}}},
            {"text", c.text}};
}

TEST(RangedChanges, KeepTheLineStartsOfTheText) {
    struct Case {
        const char* name;
        const char* before;
        std::vector<Change> changes;
        const char* after;
        std::vector<size_t> starts;
    };
    const Case cases[] = {
        {"joins two lines and splits one", "ab\ncd\r\nef", {{1, 1, 2, 0, "X\nY"}}, "ab\ncX\nYef", {0, 3, 6}},
        {"a line end typed at the start", "ab\ncd", {{0, 0, 0, 0, "\n"}}, "\nab\ncd", {0, 1, 4}},
        {"the last line end removed", "ab\ncd\n", {{1, 2, 2, 0, ""}}, "ab\ncd", {0, 3}},
        {"lines added after the end", "ab", {{5, 0, 5, 0, "\r\nx\r\n"}}, "ab\r\nx\r\n", {0, 4, 7}},
        {"every line replaced", "a\nb\nc\n", {{0, 0, 3, 0, "zz"}}, "zz", {0}},
        // Each change is placed by the lines the one before left.
        {"changes in turn",
         "one\ntwo\nthree\n",
         {{1, 0, 2, 0, ""}, {1, 5, 1, 5, "\nfour"}, {0, 3, 1, 0, " "}},
         "one three\nfour\n",
         {0, 10, 15}},
    };
    for (const Case& c : cases) {
        DocumentStore store;
        Document& doc = store.put({"file:///d.q", "/d.q", c.before, 1});
        for (const Change& change : c.changes) ASSERT_TRUE(apply_change(doc, change_json(change), false)) << c.name;
        EXPECT_EQ(doc.text, c.after) << c.name;
        EXPECT_EQ(doc.lines.offsets(), c.starts) << c.name;
        EXPECT_EQ(doc.lines.text_size(), doc.text.size()) << c.name;
    }
}

TEST(RangedChanges, MalformedOrWholeText) {
    DocumentStore store;
    Document& doc = store.put({"file:///d.q", "/d.q", "ab\ncd", 1});
    // An end before the start leaves the text and its lines as they were.
    EXPECT_FALSE(apply_change(doc, change_json({1, 1, 0, 1, "x"}), false));
    EXPECT_EQ(doc.text, "ab\ncd");
    EXPECT_EQ(doc.lines.offsets(), (std::vector<size_t>{0, 3}));
    EXPECT_TRUE(apply_change(doc, {{"text", "x\ny\nz"}}, false));
    EXPECT_TRUE(apply_change(doc, change_json({2, 1, 2, 1, "\n"}), false));
    EXPECT_EQ(doc.text, "x\ny\nz\n");
    EXPECT_EQ(doc.lines.offsets(), (std::vector<size_t>{0, 2, 4, 6}));
}

TEST(RangedChanges, LinesOfAnotherTextAreNotUsed) {
    // A copy of a document edited without its starts: the view finds its own.
    LineStarts kept("a\nb");
    const std::string edited = "a\nbc\nd";
    TextLines lines(edited, kept);
    EXPECT_EQ(lines.count(), 3u);
    EXPECT_EQ(lines.line(2), "d");
}

}  // namespace
}  // namespace qtav::lsp
