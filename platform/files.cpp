#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>
#include <vector>

namespace qtav::platform {

std::string host_name(std::string_view name) {
    std::string s(name);
    // Both separators are accepted: "a\b" becomes "a/b".
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::string working_directory() {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

int open_file(std::string_view name, int mode, FileIdentity* identity) {
    // The host's calls stop at the first NUL, so a name holding one would open a different,
    // shorter name.
    if (name.find('\0') != std::string_view::npos) return -1;
    std::string path = host_name(name);
    if (path.empty()) return -1;
    if (mode == OPEN_WRITE) {
        int fd;
        do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        while (fd < 0 && errno == EINTR);
        return fd;
    }
    if (mode != OPEN_READ) return -1;
    // Non-blocking open so that a FIFO cannot stall the run; only regular
    // files are accepted, and on those the flag has no effect (Linux reads
    // of a regular file block for the disk whatever the flag says), so it
    // need not be cleared.
    int fd;
    do fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st;
    // The check is made on the open descriptor, not on the path, so it describes the very file
    // that will be read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    if (identity) *identity = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return fd;
}

int open_memory_handle() { return ::memfd_create("qtav-source", MFD_CLOEXEC); }

int read_file(int fd, void* buffer, int count) {
    ssize_t n;
    // A signal that arrives before any byte was read is no failure, so the read is repeated.
    do n = ::read(fd, buffer, static_cast<size_t>(count));
    while (n < 0 && errno == EINTR);
    return n < 0 ? -1 : static_cast<int>(n);
}

int write_file(int fd, const void* bytes, int count) {
    const char* p = static_cast<const char*>(bytes);
    int left = count;
    if (count == 0) {
        // An empty write still asks the host, as the message writer expects.
        return ::write(fd, p, 0) < 0 ? -1 : 0;
    }
    while (left > 0) {
        // The host may take fewer bytes than asked. With 10 to write and 4 taken, p moves on by 4
        // and the loop goes round for the other 6.
        ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // No progress on a non-empty write counts as failure; going on could loop forever.
        if (n == 0) return -1;
        p += n;
        left -= static_cast<int>(n);
    }
    return count;
}

namespace {

// Up to count bytes straight into the caller's buffer, fewer only at the
// end of the file; -1 on failure.
int read_directly(int fd, char* out, int count) {
    int done = 0;
    while (done < count) {
        int n = read_file(fd, out + done, count - done);
        if (n < 0) return -1;
        if (n == 0) break;
        done += n;
    }
    return done;
}

}  // namespace

int read_ahead(ReadAhead& ahead, int fd, void* buffer, int count) {
    constexpr size_t READ_AHEAD_SIZE = 64 * 1024;
    // Only the descriptor's number is compared. A caller that seeks, or closes the file and gets
    // the same number again, must call forget_read_ahead first, or old bytes would be served.
    if (ahead.fd != fd) {
        forget_read_ahead(ahead);
        ahead.fd = fd;
    }
    char* out = static_cast<char*>(buffer);
    if (!ahead.bytes) {
        // Until some file has filled a whole request, requests are read
        // directly: a source that one read takes whole never needs the
        // buffer. A full read tells of more to come.
        int n = read_directly(fd, out, count);
        // If the allocation fails, bytes stays null and later requests simply go on being read
        // directly.
        if (n == count) ahead.bytes.reset(new (std::nothrow) char[READ_AHEAD_SIZE]);
        return n;
    }
    int done = 0;
    while (done < count) {
        // The host is asked only when the buffer is used up, so a request may take the rest of one
        // filling and the start of the next. With 100 bytes left and 300 wanted, 100 are copied,
        // the buffer is refilled and 200 more follow.
        if (ahead.at == ahead.end) {
            int n = read_file(fd, ahead.bytes.get(), static_cast<int>(READ_AHEAD_SIZE));
            if (n < 0) return -1;
            if (n == 0) break;
            ahead.at = 0;
            ahead.end = static_cast<size_t>(n);
        }
        size_t take = std::min(ahead.end - ahead.at, static_cast<size_t>(count - done));
        std::memcpy(out + done, ahead.bytes.get() + ahead.at, take);
        ahead.at += take;
        done += static_cast<int>(take);
    }
    return done;
}

void forget_read_ahead(ReadAhead& ahead) {
    // The buffer itself is kept, so the next file uses it from its first read.
    ahead.fd = -1;
    ahead.at = ahead.end = 0;
}

bool seek_file(int fd, int64_t offset) {
    return ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

void close_file(int fd) {
    if (fd >= 0) ::close(fd);
}

bool names_root_directory(std::string_view word) {
    if (word.size() < 3 || word[0] != '/') return false;
    // The word must have a second slash after a non-empty first component: "/usr/x" has second 4
    // and checks "/usr", while "/usr" and "//x" are refused.
    size_t second = word.find('/', 1);
    if (second == std::string_view::npos || second == 1) return false;
    std::string component(word.substr(0, second));
    if (component.find('\0') != std::string::npos) return false;
    struct stat st;
    return ::stat(component.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool names_device_or_fifo(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    struct stat st;
    // stat follows symbolic links, so a link to a device counts as one.
    return ::stat(host_name(name).c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
}

namespace {

FileIdentity identity_from(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace

std::optional<FileIdentity> file_identity(int fd) {
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) return std::nullopt;
    return identity_from(st);
}

std::optional<FileIdentity> file_identity(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    struct stat st;
    if (::stat(host_name(name).c_str(), &st) != 0) return std::nullopt;
    return identity_from(st);
}

std::optional<FileStamp> file_stamp(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    struct stat st;
    if (::stat(host_name(name).c_str(), &st) != 0) return std::nullopt;
    auto ns = [](const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return FileStamp{identity_from(st), static_cast<uint64_t>(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

int64_t clock_now_ns() {
    struct timespec t;
    ::clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

namespace {

enum class Want { Directory, RegularFile };

bool has_type(const std::string& path, Want want) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    return want == Want::Directory ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

bool exists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a link whose target is missing still counts as an existing
    // name.
    return ::lstat(path.c_str(), &st) == 0;
}

// Folds only the ASCII letters; other bytes must match exactly.
char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

// The first entry of `dir` (in byte order) whose name matches `component`
// without regard to case.
std::optional<std::string> match_in_directory(const std::string& dir, std::string_view component) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::nullopt;
    std::vector<std::string> matches;
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        if (same_ignoring_case(n, component)) matches.emplace_back(n);
    }
    ::closedir(d);
    if (matches.empty()) return std::nullopt;
    // readdir gives no fixed order, so the smallest name is taken to make the choice repeatable:
    // for "MAIN.C", "Main.c" wins over "main.c".
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::optional<std::string> find_regular_file(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    std::string path = host_name(name);
    if (has_type(path, Want::RegularFile)) return std::string(name);

    // Walk the components, matching each one case-blind where the exact
    // spelling does not exist. `path` is the host's spelling of the name,
    // byte for byte; the result is the name as given, with only the letters
    // of the matched components changed, so its separators stay as written
    // or joined (a case-blind match keeps each component's length).
    std::string result(name);
    std::string built;  // the host path of the components seen so far
    size_t at = 0;
    while (at <= path.size()) {
        size_t end = std::min(path.find('/', at), path.size());
        std::string_view part = std::string_view(path).substr(at, end - at);
        bool last = end == path.size();
        if (!part.empty()) {  // an empty part: a doubled or leading separator
            std::string candidate = built + std::string(part);
            if (part != "." && part != ".." && !exists(candidate)) {
                auto m = match_in_directory(built.empty() ? "." : built, part);
                if (!m) return std::nullopt;
                result.replace(at, part.size(), *m);
                candidate = built + *m;
            }
            built = candidate;
            if (!has_type(built, last ? Want::RegularFile : Want::Directory)) return std::nullopt;
        } else if (last) {
            return std::nullopt;  // the name ends with a separator
        }
        if (!last) built += '/';
        at = end + 1;
    }
    return result;
}

}  // namespace qtav::platform
