// The server's framing and its file URIs, below the protocol tests: message
// bodies split across reads, headers in any case, bad frames and what
// follows them; URIs with escapes, and the ones that name no file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "lsp/document_store.h"
#include "lsp/transport.h"

namespace qtav::lsp {
namespace {

// Gives each test its own pipe: the test writes raw bytes to fds[1] and the Transport reads them
// from fds[0].
class Framing : public ::testing::Test {
protected:
    int fds[2] = {-1, -1};
    void SetUp() override { ASSERT_EQ(pipe(fds), 0); }
    void TearDown() override {
        // A test that closes the write end itself sets it to -1, so the descriptor is not closed
        // twice.
        if (fds[1] >= 0) close(fds[1]);
        close(fds[0]);
    }
    void put(const std::string& s) { ASSERT_EQ(write(fds[1], s.data(), s.size()), static_cast<ssize_t>(s.size())); }
};

TEST_F(Framing, MessagesInOneWriteAndAcrossWrites) {
    Transport t(fds[0], -1);
    // The first read must stop after "{}" and keep the rest. The second body announces 3 bytes but
    // only "[1" has come, so that read succeeds only after "]" is written.
    put("Content-Length: 2\r\n\r\n{}content-length:  3 \r\nContent-Type: x\r\n\r\n[1");
    ReadResult a = t.read(1000);
    ASSERT_EQ(a.status, ReadStatus::Message);
    EXPECT_EQ(a.body, "{}");
    put("]");
    ReadResult b = t.read(1000);
    ASSERT_EQ(b.status, ReadStatus::Message);
    EXPECT_EQ(b.body, "[1]");
    // An idle pipe with its write end open gives Timeout; end of file, after the close below,
    // gives Closed.
    EXPECT_EQ(t.read(50).status, ReadStatus::Timeout);
    close(fds[1]);
    fds[1] = -1;
    EXPECT_EQ(t.read(1000).status, ReadStatus::Closed);
}

TEST_F(Framing, BadFramesAreReportedAndTheNextMessageIsFound) {
    Transport t(fds[0], -1);
    put("Content-Length: x1\r\n\r\nContent-Length: 2\r\n\r\nok");
    EXPECT_EQ(t.read(1000).status, ReadStatus::BadFrame);
    ReadResult r = t.read(1000);
    ASSERT_EQ(r.status, ReadStatus::Message);
    EXPECT_EQ(r.body, "ok");
    // Left-over bytes of a cut body before a header are passed over.
    put("\"tail\"}Content-Length: 1\r\n\r\n1");
    r = t.read(1000);
    ASSERT_EQ(r.status, ReadStatus::Message);
    EXPECT_EQ(r.body, "1");
}

TEST_F(Framing, TooLargeBodyIsReadPastNotKept) {
    Transport t(fds[0], -1);
    // One byte over the limit, the smallest length that is refused.
    std::string header = "Content-Length: " + std::to_string(MAX_MESSAGE_BYTES + 1) + "\r\n\r\n";
    put(header);
    // The body arrives in pieces while the transport reads it away.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // A write to a full pipe blocks until someone reads, so the body comes from a second process.
    // It leaves by _exit, which skips the exit handlers inherited from the test program.
    if (child == 0) {
        std::string piece(1 << 16, 'x');
        size_t left = MAX_MESSAGE_BYTES + 1;
        while (left > 0) {
            size_t n = std::min(left, piece.size());
            if (write(fds[1], piece.data(), n) != static_cast<ssize_t>(n)) _exit(1);
            left -= n;
        }
        if (write(fds[1], "Content-Length: 1\r\n\r\n2", 22) != 22) _exit(1);
        _exit(0);
    }
    ReadResult r = t.read(5000);
    EXPECT_EQ(r.status, ReadStatus::TooLarge);
    // The announced length is still reported though the body is dropped.
    EXPECT_EQ(r.length, MAX_MESSAGE_BYTES + 1);
    r = t.read(5000);
    ASSERT_EQ(r.status, ReadStatus::Message);
    EXPECT_EQ(r.body, "2");
    int status = 0;
    waitpid(child, &status, 0);
}

TEST(FileUris, PathsAndRefusals) {
    EXPECT_EQ(uri_to_path("file:///a%20b/c.q"), "/a b/c.q");
    EXPECT_EQ(uri_to_path("file://localhost/x/./y/../z.q"), "/x/z.q");
    EXPECT_EQ(uri_to_path("file:///x/%C3%A9.q"), "/x/\xC3\xA9.q");
    for (const char* bad : {"untitled:Untitled-1", "file:///x%zz", "file:///x%2", "file:///a%00b", "file://host/x",
                            "file:///x?q=1", "http://x/y.q", ""})
        EXPECT_FALSE(uri_to_path(bad)) << bad;
    // An unescaped '#' would start a fragment and "%d/" would read as a bad escape, so the round
    // trip needs both encoded.
    const std::string odd = "/tmp/a b#c%d/é.q";
    EXPECT_EQ(uri_to_path(path_to_uri(odd)), odd);
    EXPECT_EQ(normal_path("../b.q", "/x/y"), "/x/b.q");
    // ".." at the root stays there; doubled and trailing slashes go.
    EXPECT_EQ(normal_path("/..//a//", "/"), "/a");
}

TEST(Workspace, DocumentsInsideTheRootsOnly) {
    DocumentStore docs;
    // Until roots are set, every path counts as inside.
    EXPECT_TRUE(docs.inside_workspace("/anything"));
    docs.set_workspace({"/w/set"});
    EXPECT_TRUE(docs.inside_workspace("/w/set/a.q"));
    EXPECT_TRUE(docs.inside_workspace("/w/set"));
    // "/w/settings" begins with the text "/w/set" but is another directory, so a plain prefix
    // comparison would fail here.
    EXPECT_FALSE(docs.inside_workspace("/w/settings/a.q"));
    EXPECT_FALSE(docs.inside_workspace("/w/a.q"));
}

}  // namespace
}  // namespace qtav::lsp
