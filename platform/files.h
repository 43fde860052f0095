// Host file services for the translator: plain POSIX calls behind the small
// set of operations the translator needs. Names given to the host may be
// written with '\' separators; they are turned into '/' here.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qtav::platform {

constexpr int OPEN_READ = 0;   // an existing regular file, read only
constexpr int OPEN_WRITE = 1;  // create or truncate, write only

// The process's working directory as an absolute path; empty when the host
// cannot tell.
std::string working_directory();
// The name as the host spells it: every '\' becomes '/'.
std::string host_name(std::string_view name);
// True for '\' and '/': both separate directories.
inline bool is_separator(char c) { return c == '\\' || c == '/'; }

struct FileIdentity;
// Returns a file descriptor, or -1. Mode 0 refuses anything but a regular
// file (a directory or a pipe would only fail or block later), and gives
// the file's identity in `identity` when asked; any other mode than 0 and 1
// returns -1 without opening.
int open_file(std::string_view name, int mode, FileIdentity* identity = nullptr);
// Reads up to count bytes, retrying interrupted calls; -1 on failure.
int read_file(int fd, void* buffer, int count);
// Writes all count bytes, retrying short and interrupted writes; returns
// count, or -1 when the host refuses a write.
int write_file(int fd, const void* bytes, int count);
bool seek_file(int fd, int64_t offset);
// A descriptor for a text held in memory: an empty file of its own in no
// file system, whose identity tells it from every other file; the reader
// takes the bytes from the text itself. -1 on failure.
int open_memory_handle();
void close_file(int fd);

// A file read through a buffer of its own, so that many small reads cost
// one system call. Reads of another descriptor, or after forget_read_ahead
// (a seek, a close), start afresh.
struct ReadAhead {
    int fd = -1;
    // Allocated after the first read that filled its whole request (before
    // it, reads go straight to the caller), and not cleared: only bytes a
    // read has filled are copied out.
    std::unique_ptr<char[]> bytes;
    size_t at = 0, end = 0;
};
// Like read_file: up to count bytes, fewer only at the end of the file.
int read_ahead(ReadAhead& ahead, int fd, void* buffer, int count);
void forget_read_ahead(ReadAhead& ahead);

// Which file a name or descriptor designates: its device and inode, so that
// two names of one file (links, "./a.q" and "a.q") compare equal.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
std::optional<FileIdentity> file_identity(int fd);
// Follows symbolic links; nothing when the name designates no file.
std::optional<FileIdentity> file_identity(std::string_view name);

// What a file or directory is like now, to tell whether it changed since:
// its identity, size and the times of its last change (nanoseconds since
// the epoch). Nothing when the name designates no file.
struct FileStamp {
    FileIdentity identity;
    uint64_t size = 0;
    int64_t modified_ns = 0;
    int64_t changed_ns = 0;  // of the file's status (a rename, a touch that sets the time back)
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
std::optional<FileStamp> file_stamp(std::string_view name);
// The host's time now, as the times of a FileStamp count it.
int64_t clock_now_ns();

// A command-line word that begins with '/' and whose first component (the
// text up to the second '/') is an existing directory of the root, such as
// "/tmp/out.qx": an absolute path, not an option.
bool names_root_directory(std::string_view word);

// Whether the name designates a character device (/dev/null) or a FIFO: an
// output that is written directly, never replaced.
bool names_device_or_fifo(std::string_view name);

// Whether the name designates a regular file. When the exact name does not
// exist, every component is matched without regard to letter case in its
// directory (the first match in byte order wins); the result is the name
// as given, its separators of either kind kept, with each component spelt
// as its directory spells it; or nothing.
std::optional<std::string> find_regular_file(std::string_view name);

}  // namespace qtav::platform
