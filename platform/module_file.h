// Host side of writing a module: the file is built under a temporary name
// in the output's directory and renamed over the output name only when
// everything was written, so a failure never leaves a partial module and
// never touches an existing one. A signal that ends the run meanwhile
// removes the temporary file. An output name that is a character device
// (/dev/null) or a FIFO is written directly, as compilers do, and is never
// replaced by a regular file; a directory or any other kind of file is
// refused.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qtav {

struct ModuleFile {
    int fd = -1;
    std::string temp_name;    // empty when no temporary file exists
    std::string target_name;  // the output name as the host spells it
    bool direct = false;      // writing straight to a device or FIFO
    ModuleFile() = default;
    ModuleFile(const ModuleFile&) = delete;
    ModuleFile& operator=(const ModuleFile&) = delete;
    ~ModuleFile();  // removes a temporary file that was not renamed
};

// The name handed to the host: every backslash becomes a slash.
std::string host_file_name(std::string_view name);

// Creates the temporary file beside `output_name`; false when it cannot.
bool create_module_file(ModuleFile& file, std::string_view output_name);
// Writes all n bytes; false when the write fails or is short.
bool write_module_file(ModuleFile& file, const void* bytes, size_t n);
// Sets (on a regular module only) the attributes of a FEA2 list (list length, then entries of next
// offset, flags, name length, value length, NUL-ended name, value) as the
// user attributes "user." + name, whose values are the entries' value
// bytes. False when the list is malformed or the file system refuses.
bool set_module_attributes(ModuleFile& file, const uint8_t* list, size_t size);
// Closes the temporary file; false when the close reports lost data.
bool close_module_file(ModuleFile& file);
// Renames the closed temporary file over the output name (nothing to do for
// a direct target).
bool rename_module_file(ModuleFile& file);
// Removes the temporary file (closing it first) if it still exists.
void discard_module_file(ModuleFile& file);

}  // namespace qtav
