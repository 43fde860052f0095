/*
 * Reads a whole file into memory and swaps a file's contents for new text. The replacement is
 * built in a temporary file in the target's folder, given the old mode and owner, flushed to disk,
 * and only then renamed over the target. A failure at any step before the rename leaves the target
 * untouched and removes the temporary file. Both functions report failure through the caller's
 * string, taken from errno before a later call can change it.
 */
#include "tools/qtav_fmt/file_writing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace qtav::fmt {

namespace {

std::string reason() { return std::strerror(errno); }

// A write may take only part of the text, so it goes on from `done`; an interrupted call is simply
// repeated.
bool write_all(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> read_source(const std::string& path, std::string& problem) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = reason();
        return std::nullopt;
    }
    struct stat st;
    const bool stated = ::fstat(fd, &st) == 0;
    // Opening a directory for reading succeeds, so it has to be told apart here.
    if (stated && S_ISDIR(st.st_mode)) {
        ::close(fd);
        problem = "is a directory";
        return std::nullopt;
    }
    // Read straight into the text, sized by the file's length where the
    // host gives one; the file may still grow or shrink meanwhile, and
    // what is read counts.
    std::string text;
    size_t used = 0;
    // The extra byte leaves room for the read that finds the end: a file of 100 bytes gets 101,
    // and the second read returns 0 without the buffer being doubled.
    text.resize(stated && S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 65536);
    for (;;) {
        // Growing first matters: a read into no space returns 0, which would pass for the end of
        // the file.
        if (used == text.size()) text.resize(text.size() * 2);
        ssize_t n = ::read(fd, text.data() + used, text.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = reason();
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    text.resize(used);
    return text;
}

bool replace_source(const std::string& path, const std::string& text, std::string& problem) {
    char resolved[PATH_MAX];
    // Renaming over a symbolic link would replace the link itself, so the link is followed first.
    const std::string target = ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
    struct stat st;
    if (::stat(target.c_str(), &st) != 0) {
        problem = reason();
        return false;
    }
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // The same folder means the same file system, which rename needs.
    std::string temp = dir + (dir.back() == '/' ? "" : "/") + "." + base + ".qtav-fmt-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        problem = "cannot make a file beside it: " + reason();
        return false;
    }
    bool ok = write_all(fd, text);
    // mkstemp makes the file readable and writable by its owner only, so the old mode must be put
    // back.
    if (ok && ::fchmod(fd, st.st_mode & 07777) != 0) ok = false;
    if (ok && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
        // The owner is kept where this process may give it away; the
        // permission bits are set again after, as a change of owner may
        // clear set-id bits.
        if (::fchown(fd, st.st_uid, st.st_gid) == 0) ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    }
    // Flushed before the rename, so that the name does not come to point at data not yet on disk.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!ok) problem = reason();
    // Closing can report a late write error; an earlier failure keeps its own message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        problem = reason();
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        problem = reason();
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace qtav::fmt
