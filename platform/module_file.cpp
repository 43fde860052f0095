#include "platform/module_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/signal_cleanup.h"

namespace qtav {

namespace {

constexpr size_t FEA2_ENTRY_FIXED = 8;  // next offset, flags, name length, value length
constexpr std::string_view USER_PREFIX = "user.";

uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

std::string directory_of(const std::string& name) {
    size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return name.substr(0, slash);
}

constexpr int MAX_LINK_HOPS = 40;  // as the kernel's own limit on a path
constexpr std::string_view PROCESS_FILES = "/proc/";

// The file a chain of symbolic links ends at: each link's text, read
// relative to the link's directory when it is not absolute. A name that is
// no link (or no file: a dangling link's target) ends the chain; a chain
// longer than the kernel follows (a loop) ends nowhere: empty. A
// link in /proc (where /dev/stdout leads) names a file some process holds
// open, not a place in a directory: the chain ends there.
std::string final_target(const std::string& name) {
    std::string at = name;
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        if (at.starts_with(PROCESS_FILES)) return at;
        struct stat st;
        if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::vector<char> text(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 2);
        ssize_t n = readlink(at.c_str(), text.data(), text.size());
        if (n <= 0 || static_cast<size_t>(n) >= text.size()) return at;
        std::string link(text.data(), static_cast<size_t>(n));
        at = link[0] == '/' ? link : directory_of(at) + "/" + link;
    }
    return {};
}

// The process's file creation mask, read from /proc/self/status: asking
// umask() for it means setting it, which another thread's run creating a
// file at that moment would see. Without /proc it is asked that way.
mode_t creation_mask() {
    if (FILE* status = fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && fgets(line, sizeof line, status)) found = sscanf(line, "Umask: %o", &mask) == 1;
        fclose(status);
        if (found) return static_cast<mode_t>(mask & 0777);
    }
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The permissions of the module being replaced, so that the rename does not
// change who may read it, or those a newly created file would get.
mode_t module_mode(const OutputLook& look) {
    if (look.kind == OutputKind::Regular) return look.mode & 07777;
    return 0666 & ~creation_mask();
}

// A device or FIFO is opened as it is; should the name have become a
// regular file meanwhile, the caller goes the temporary way instead. A file
// a process holds open (/dev/stdout redirected into a file) is appended to,
// after what was written to it already.
bool open_direct(ModuleFile& file, bool held_open = false) {
    int fd;
    do fd = open(file.target_name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (held_open ? O_APPEND : 0));
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 ||
        !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || (held_open && S_ISREG(st.st_mode)))) {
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

OutputLook look_at_output(std::string_view output_name) {
    OutputLook look;
    std::string name = host_file_name(output_name);
    struct stat st;
    if (name.empty() || name.find('\0') != std::string::npos || stat(name.c_str(), &st) != 0) return look;
    look.identity = platform::FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    look.mode = st.st_mode;
    if (S_ISREG(st.st_mode))
        look.kind = OutputKind::Regular;
    else if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))
        look.kind = OutputKind::Direct;
    else
        look.kind = OutputKind::Refused;
    return look;
}

bool create_module_file(ModuleFile& file, std::string_view output_name) {
    return create_module_file(file, output_name, look_at_output(output_name));
}

bool create_module_file(ModuleFile& file, std::string_view output_name, OutputLook look) {
    discard_module_file(file);
    file.target_name = host_file_name(output_name);
    if (file.target_name.empty()) return false;
    // A symbolic link stays: its final target is what is replaced (or
    // created, for a dangling link), so the temporary file lies beside it.
    if (look.kind == OutputKind::Absent || look.kind == OutputKind::Regular) {
        file.target_name = final_target(file.target_name);
        if (file.target_name.empty()) return false;
        if (file.target_name.starts_with(PROCESS_FILES)) return open_direct(file, true);
    }
    switch (look.kind) {
        case OutputKind::Direct:
            if (open_direct(file)) return true;
            // The name changed since the look: only a regular file now goes
            // the temporary way.
            look = look_at_output(output_name);
            if (look.kind != OutputKind::Regular) return false;
            file.target_name = final_target(file.target_name);
            if (file.target_name.empty()) return false;
            break;
        case OutputKind::Refused: return false;
        case OutputKind::Absent:
        case OutputKind::Regular: break;
    }
    std::string pattern = directory_of(file.target_name) + "/.qtav-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = platform::create_guarded_temporary(name.data());
    if (fd < 0) return false;
    file.fd = fd;
    file.temp_name = name.data();
    fchmod(fd, module_mode(look));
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
    if (!platform::rename_guarded_temporary(file.temp_name.c_str(), file.target_name.c_str())) return false;
    file.temp_name.clear();
    return true;
}

namespace {

// How to take back a file put in place: nothing to take back (a device, or
// a file system that cannot exchange two names), the old file to put back
// (it lies under the temporary name now), or the new file to remove.
enum class Undo { None, PutBack, Remove };

bool put_in_place(ModuleFile& file, Undo& undo) {
    undo = Undo::None;
    if (file.fd >= 0) return false;
    if (file.direct) return true;
    if (file.temp_name.empty()) return false;
    if (renameat2(AT_FDCWD, file.temp_name.c_str(), AT_FDCWD, file.target_name.c_str(), RENAME_EXCHANGE) == 0) {
        undo = Undo::PutBack;
        return true;
    }
    bool absent = errno == ENOENT;
    if (!rename_module_file(file)) return false;
    if (absent) undo = Undo::Remove;
    return true;
}

void take_back(ModuleFile& file, Undo undo) {
    if (undo == Undo::PutBack) {
        if (platform::rename_guarded_temporary(file.temp_name.c_str(), file.target_name.c_str()))
            file.temp_name.clear();
    } else if (undo == Undo::Remove) {
        unlink(file.target_name.c_str());
    }
}

}  // namespace

ModuleFile* rename_module_files(ModuleFile& module, ModuleFile& depfile) {
    Undo undo;
    if (!put_in_place(module, undo)) return &module;
    if (!rename_module_file(depfile)) {
        take_back(module, undo);
        return &depfile;
    }
    // The replaced module, which lay under the temporary name, goes.
    if (undo == Undo::PutBack) {
        platform::remove_guarded_temporary(module.temp_name.c_str());
        module.temp_name.clear();
    }
    return nullptr;
}

bool same_output_place(std::string_view a, std::string_view b) {
    auto a_id = platform::file_identity(a), b_id = platform::file_identity(b);
    if (a_id || b_id) return a_id == b_id;
    // The directory's real path and the last component.
    auto place = [](std::string_view name) {
        std::string target = final_target(host_file_name(name));
        if (target.empty()) return host_file_name(name);  // a loop: no place
        size_t slash = target.find_last_of('/');
        std::string last = slash == std::string::npos ? target : target.substr(slash + 1);
        char* real = realpath(directory_of(target).c_str(), nullptr);
        std::string place = real ? std::string(real) + "/" + last : target;
        free(real);
        return place;
    };
    return place(a) == place(b);
}

void discard_module_file(ModuleFile& file) {
    if (file.fd >= 0) {
        close(file.fd);
        file.fd = -1;
    }
    if (!file.temp_name.empty()) {
        platform::remove_guarded_temporary(file.temp_name.c_str());
        file.temp_name.clear();
    }
    file.direct = false;
}

}  // namespace qtav
