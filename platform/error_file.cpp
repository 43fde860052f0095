/*
 * Takes an ErrorFile from its opening to one of two ends. The type found at opening decides
 * whether write_error_file gathers bytes in memory or passes them on; finish_error_file then
 * stores what was gathered, while abandon_error_file drops it. Both ends set fd to -1, after which
 * a further call of either leaves the host's file alone.
 */
#include "platform/error_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace qtav::platform {

namespace {

int open_for_writing(const std::string& name, int extra) {
    int fd;
    do fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | extra, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

bool open_error_file(ErrorFile& file, std::string_view name) {
    file = ErrorFile{};
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    file.host_name = platform::host_name(name);
    // O_EXCL makes the test and the creation one step, so created is set only when this call made
    // the file.
    int fd = open_for_writing(file.host_name, O_CREAT | O_EXCL);
    if (fd >= 0) {
        file.created = true;
    } else if (errno == EEXIST) {
        fd = open_for_writing(file.host_name, 0);
        // A symbolic link to no file yet: its target is created (and is
        // not removed again, which would take the link's name).
        if (fd < 0 && errno == ENOENT) fd = open_for_writing(file.host_name, O_CREAT);
    }
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    file.fd = fd;
    file.held = S_ISREG(st.st_mode);
    file.identity = file_identity(fd);
    return true;
}

int write_error_file(ErrorFile& file, const void* bytes, int count) {
    if (file.fd < 0 || count < 0) return -1;
    if (!file.held) {
        int n = write_file(file.fd, bytes, count);
        if (n != count && file.error == 0) file.error = errno;
        return n;
    }
    file.bytes.append(static_cast<const char*>(bytes), static_cast<size_t>(count));
    return count;
}

bool finish_error_file(ErrorFile& file) {
    if (file.fd < 0) return true;
    bool written = true;
    if (file.held) {
        // Nothing was written through fd while the bytes were held, so its offset is still 0 and
        // the pieces land from the start.
        written = ::ftruncate(file.fd, 0) == 0;
        // The bytes go in pieces that fit write_file's count.
        constexpr size_t PIECE = 1 << 20;
        // 2,500,000 bytes go as 1,048,576 twice and then 402,848; a failed piece ends the loop.
        for (size_t at = 0; written && at < file.bytes.size(); at += PIECE) {
            size_t n = std::min(PIECE, file.bytes.size() - at);
            written = write_file(file.fd, file.bytes.data() + at, static_cast<int>(n)) == static_cast<int>(n);
        }
    }
    // Read before the close below, which may set errno anew.
    if (!written && file.error == 0) file.error = errno;
    if (::close(file.fd) != 0 && file.error == 0) file.error = errno;
    file.fd = -1;
    file.bytes.clear();
    return file.error == 0;
}

void abandon_error_file(ErrorFile& file) {
    if (file.fd < 0) return;
    struct stat st;
    // Asked of the open descriptor, so a file that has meanwhile received bytes from elsewhere is
    // kept.
    bool empty = ::fstat(file.fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
    ::close(file.fd);
    if (file.created && empty) ::unlink(file.host_name.c_str());
    file.fd = -1;
    file.bytes.clear();
}

}  // namespace qtav::platform
