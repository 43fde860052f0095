// Reads through a ReadAhead return the file's bytes in order, whatever the
// sizes asked for, across the change from direct reads to the buffer, after
// a seek and on another descriptor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/temp_files.h"

namespace qtav {
namespace {

std::string numbered_bytes(size_t n) {
    std::string text(n, '\0');
    for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return text;
}

// Reads of the given sizes, one after another; each result as read.
std::vector<std::string> read_pieces(platform::ReadAhead& ahead, int fd, const std::vector<int>& sizes) {
    std::vector<std::string> pieces;
    for (int size : sizes) {
        std::string piece(static_cast<size_t>(size), '#');
        int n = platform::read_ahead(ahead, fd, piece.data(), size);
        EXPECT_GE(n, 0);
        piece.resize(static_cast<size_t>(n < 0 ? 0 : n));
        pieces.push_back(piece);
    }
    return pieces;
}

class ReadAheadTest : public ::testing::Test {
protected:
    testing::TempDir dir;
    int open(const std::string& name, const std::string& content) {
        testing::write_file(dir.file(name), content);
        return platform::open_file(dir.file(name), platform::OPEN_READ);
    }
};

TEST_F(ReadAheadTest, FileShorterThanTheRequestNeedsNoBuffer) {
    int fd = open("small.q", "defmain\r\n  sayerror 'hello'\r\n");
    platform::ReadAhead ahead;
    EXPECT_EQ(read_pieces(ahead, fd, {10239, 10210}),
              (std::vector<std::string>{"defmain\r\n  sayerror 'hello'\r\n", ""}));
    EXPECT_EQ(ahead.bytes, nullptr);
    platform::close_file(fd);
}

TEST_F(ReadAheadTest, LongFileComesInOrderWhateverTheSizes) {
    const std::string text = numbered_bytes(300 * 1024 + 17);
    int fd = open("long.q", text);
    platform::ReadAhead ahead;
    // A first full request, then small and large ones across the buffer's
    // 64 KB refills, and the rest.
    std::vector<int> sizes = {10239, 1, 2, 10240, 70000, 3, 65536, 1};
    std::vector<std::string> pieces = read_pieces(ahead, fd, sizes);
    std::string all;
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].size(), static_cast<size_t>(sizes[i])) << "read " << i;
        all += pieces[i];
    }
    EXPECT_EQ(all, text.substr(0, all.size()));
    std::vector<std::string> rest = read_pieces(ahead, fd, {200000, 10});
    EXPECT_EQ(all + rest[0], text);
    EXPECT_EQ(rest[1], "");
    platform::close_file(fd);
}

TEST_F(ReadAheadTest, SeekAndOtherDescriptorStartAfresh) {
    const std::string a = numbered_bytes(100 * 1024);
    const std::string b = "the other file\n";
    int fa = open("a.q", a);
    int fb = open("b.q", b);
    platform::ReadAhead ahead;
    EXPECT_EQ(read_pieces(ahead, fa, {10240, 5})[1], a.substr(10240, 5));
    // Another file, as an include is read, while bytes of the first are held.
    EXPECT_EQ(read_pieces(ahead, fb, {10239})[0], b);
    // Back to the first at an offset, as its window is read again.
    platform::forget_read_ahead(ahead);
    ASSERT_TRUE(platform::seek_file(fa, 4000));
    EXPECT_EQ(read_pieces(ahead, fa, {10240})[0], a.substr(4000, 10240));
    platform::forget_read_ahead(ahead);
    ASSERT_TRUE(platform::seek_file(fa, 0));
    EXPECT_EQ(read_pieces(ahead, fa, {7})[0], a.substr(0, 7));
    platform::close_file(fa);
    platform::close_file(fb);
}

}  // namespace
}  // namespace qtav
