// Reading a source whole: a regular file by its length, and what the host
// gives no length for (a pipe) by reading on to its end.
#include "tools/qtav_fmt/file_writing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "tests/support/temp_files.h"

namespace qtav::fmt {
namespace {

// Bytes of every value, in lines, more than a pipe or a first read holds.
std::string many_bytes(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = i % 61 == 60 ? '\n' : static_cast<char>(i * 7 % 256);
    return s;
}

TEST(ReadSource, RegularFilesAndPipesComeWhole) {
    testing::TempDir dir;
    for (size_t n : {size_t{0}, size_t{1}, size_t{65536}, size_t{300001}}) {
        const std::string bytes = many_bytes(n);
        testing::write_file(dir.file("a.q"), bytes);
        std::string problem;
        std::optional<std::string> read = read_source(dir.file("a.q"), problem);
        ASSERT_TRUE(read) << problem;
        EXPECT_EQ(*read, bytes) << n;
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string bytes = many_bytes(200000);
    std::thread writer([&] {
        for (size_t done = 0; done < bytes.size();) {
            ssize_t n = ::write(fds[1], bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::close(fds[1]);
    });
    std::string problem;
    std::optional<std::string> read = read_source("/proc/self/fd/" + std::to_string(fds[0]), problem);
    writer.join();
    ::close(fds[0]);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(*read, bytes);
}

TEST(ReadSource, ADirectoryOrAMissingFileIsAProblem) {
    testing::TempDir dir;
    std::string problem;
    EXPECT_FALSE(read_source(dir.path.string(), problem));
    EXPECT_EQ(problem, "is a directory");
    problem.clear();
    EXPECT_FALSE(read_source(dir.file("missing.q"), problem));
    EXPECT_EQ(problem, "No such file or directory");
}

}  // namespace
}  // namespace qtav::fmt
