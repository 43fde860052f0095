// Host side of writing a module: the file is built under a temporary name
// in the output's directory and renamed over the output name only when
// everything was written, so a failure never leaves a partial module and
// never touches an existing one.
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
// Sets the attributes of a FEA2 list (list length, then entries of next
// offset, flags, name length, value length, NUL-ended name, value) as the
// user attributes "user." + name, whose values are the entries' value
// bytes. False when the list is malformed or the file system refuses.
bool set_module_attributes(ModuleFile& file, const uint8_t* list, size_t size);
// Closes the temporary file; false when the close reports lost data.
bool close_module_file(ModuleFile& file);
// Renames the closed temporary file over the output name.
bool rename_module_file(ModuleFile& file);
// Removes the temporary file (closing it first) if it still exists.
void discard_module_file(ModuleFile& file);

}  // namespace qtav
