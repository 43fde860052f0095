/*
 * Carries a module from creation to its final name through one ModuleFile, whose fd, temp_name and
 * direct fields record how far it has come. The calls go in the order create, write, set
 * attributes, close, rename: writing and attributes need the open descriptor, and the rename
 * refuses while it is open. A device or FIFO takes the direct path, which has no temporary name,
 * no attributes and nothing to rename. Discarding works at every stage and is also what the
 * destructor does.
 */
#include "platform/module_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/signal_cleanup.h"

namespace qtav {

namespace {

constexpr size_t FEA2_ENTRY_FIXED = 8;  // next offset, flags, name length, value length
constexpr std::string_view USER_PREFIX = "user.";

uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

std::string directory_of(const std::string& name) {
    size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return name.substr(0, slash);
}

// The permissions a newly created file would get, or those of the module
// being replaced, so that the rename does not change who may read it.
mode_t module_mode(const std::string& target) {
    struct stat st;
    if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    // umask reports the mask only by replacing it, so the old one is put back at once; with a mask
    // of 022 a new module gets 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

enum class Target { Absent, Regular, Direct, Refused };

Target target_kind(const std::string& target) {
    struct stat st;
    if (stat(target.c_str(), &st) != 0) return Target::Absent;
    if (S_ISREG(st.st_mode)) return Target::Regular;
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return Target::Direct;
    return Target::Refused;
}

// A device or FIFO is opened as it is; should the name have become a
// regular file meanwhile, the caller goes the temporary way instead.
bool open_direct(ModuleFile& file) {
    int fd;
    do fd = open(file.target_name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    struct stat st;
    // Checks the opened descriptor, not the name, which may designate another file by now. Without
    // O_CREAT and O_TRUNC a regular file opened here is left unchanged.
    if (fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
        close(fd);
        return false;
    }
    file.fd = fd;
    file.direct = true;
    return true;
}

}  // namespace

ModuleFile::~ModuleFile() { discard_module_file(*this); }

std::string host_file_name(std::string_view name) {
    std::string host(name);
    for (char& c : host)
        if (c == '\\') c = '/';
    return host;
}

bool create_module_file(ModuleFile& file, std::string_view output_name) {
    discard_module_file(file);
    file.target_name = host_file_name(output_name);
    if (file.target_name.empty()) return false;
    switch (target_kind(file.target_name)) {
        case Target::Direct:
            if (open_direct(file)) return true;
            if (target_kind(file.target_name) != Target::Regular) return false;
            break;
        case Target::Refused: return false;
        case Target::Absent:
        case Target::Regular: break;
    }
    // rename cannot cross file systems, so the temporary file goes in the target's own directory:
    // "sub/m.qx" gives "sub/.qtav-XXXXXX", whose X's mkstemp overwrites in place.
    std::string pattern = directory_of(file.target_name) + "/.qtav-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = platform::create_guarded_temporary(name.data());
    if (fd < 0) return false;
    file.fd = fd;
    file.temp_name = name.data();
    // mkstemp gives mode 0600, which the rename would carry over to the module.
    fchmod(fd, module_mode(file.target_name));
    return true;
}

bool write_module_file(ModuleFile& file, const void* bytes, size_t n) {
    if (file.fd < 0) return false;
    const char* p = static_cast<const char*>(bytes);
    while (n > 0) {
        ssize_t written = write(file.fd, p, n);
        if (written < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as a failure, or the loop might never end.
        if (written <= 0) return false;
        p += written;
        n -= static_cast<size_t>(written);
    }
    return true;
}

bool set_module_attributes(ModuleFile& file, const uint8_t* list, size_t size) {
    if (file.fd < 0 || file.direct || size < 4) return false;
    size_t list_length = le32(list);
    if (list_length > size) return false;
    // A refused attribute does not stop the others; a malformed entry returns at once, leaving
    // those set before it in place.
    bool all_set = true;
    size_t at = 4;
    for (;;) {
        if (list_length - at < FEA2_ENTRY_FIXED) return false;
        const uint8_t* entry = list + at;
        uint32_t next = le32(entry);
        size_t name_length = entry[5];
        size_t value_length = static_cast<size_t>(entry[6] | entry[7] << 8);
        // The name's NUL is not in its length, hence the 1. For a 32-byte list whose entry at 4
        // has a name of 5 and a value of 11, 20 bytes remain and 17 are needed.
        if (list_length - at - FEA2_ENTRY_FIXED < name_length + 1 + value_length) return false;
        std::string name(USER_PREFIX);
        name.append(reinterpret_cast<const char*>(entry + FEA2_ENTRY_FIXED), name_length);
        const uint8_t* value = entry + FEA2_ENTRY_FIXED + name_length + 1;
        if (fsetxattr(file.fd, name.c_str(), value, value_length, 0) != 0) all_set = false;
        if (next == 0) break;
        if (next > list_length - at) return false;
        at += next;
    }
    return all_set;
}

bool close_module_file(ModuleFile& file) {
    if (file.fd < 0) return false;
    int fd = file.fd;
    // Cleared before the close, so that a failed close is not followed by a second one from
    // discard_module_file.
    file.fd = -1;
    return close(fd) == 0;
}

bool rename_module_file(ModuleFile& file) {
    if (file.fd >= 0) return false;
    if (file.direct) return true;
    if (file.temp_name.empty()) return false;
    if (rename(file.temp_name.c_str(), file.target_name.c_str()) != 0) return false;
    file.temp_name.clear();
    platform::release_guarded_temporary();
    return true;
}

void discard_module_file(ModuleFile& file) {
    if (file.fd >= 0) {
        close(file.fd);
        file.fd = -1;
    }
    // A successful rename has emptied temp_name, so discarding afterwards leaves the finished
    // module alone.
    if (!file.temp_name.empty()) {
        unlink(file.temp_name.c_str());
        file.temp_name.clear();
        platform::release_guarded_temporary();
    }
    file.direct = false;
}

}  // namespace qtav
