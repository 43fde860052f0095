// Host file services for the translator: plain POSIX calls behind the small
// set of operations the translator needs. Names given to the host may be
// written with '\' separators; they are turned into '/' here.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qtav::platform {

constexpr int OPEN_READ = 0;   // an existing regular file, read only
constexpr int OPEN_WRITE = 1;  // create or truncate, write only

// The name as the host spells it: every '\' becomes '/'.
std::string host_name(std::string_view name);
// True for '\' and '/': both separate directories.
inline bool is_separator(char c) { return c == '\\' || c == '/'; }

// Returns a file descriptor, or -1. Mode 0 refuses anything but a regular
// file (a directory or a pipe would only fail or block later); any other
// mode than 0 and 1 returns -1 without opening.
int open_file(std::string_view name, int mode);
// Reads up to count bytes, retrying interrupted calls; -1 on failure.
int read_file(int fd, void* buffer, int count);
// Writes all count bytes, retrying short and interrupted writes; returns
// count, or -1 when the host refuses a write.
int write_file(int fd, const void* bytes, int count);
bool seek_file(int fd, int64_t offset);
// A descriptor that reads (and seeks in) a copy of the bytes, as a file
// would, without any file in the file system; -1 on failure.
int open_memory_file(std::string_view bytes);
void close_file(int fd);

// Whether the name designates a regular file. When the exact name does not
// exist, every component is matched without regard to letter case in its
// directory (the first match in byte order wins); the result is the name
// with its real spelling, or nothing.
std::optional<std::string> find_regular_file(std::string_view name);

}  // namespace qtav::platform
