// Host side of writing a module: the file is built under a temporary name
// in the output's directory and renamed over the output name only when
// everything was written, so a failure never leaves a partial module and
// never touches an existing one. A signal that ends the run meanwhile
// removes the temporary file. An output name that is a character device
// (/dev/null) or a FIFO is written directly, as compilers do, and is never
// replaced by a regular file; a directory or any other kind of file is
// refused. A symbolic link is followed to its final target, which is
// replaced (or created, when the link dangles) while the link stays.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"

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

enum class OutputKind { Absent, Regular, Direct, Refused };
// What an output name designates (symbolic links followed), looked at once
// so that the caller's checks and the creation work from one answer.
struct OutputLook {
    OutputKind kind = OutputKind::Absent;
    std::optional<platform::FileIdentity> identity;  // when the name exists
    unsigned mode = 0;                               // st_mode, when it exists
};
OutputLook look_at_output(std::string_view output_name);

// Creates the temporary file beside `output_name` (or opens a device or
// FIFO); false when it cannot. `look` is what the name designated a moment
// ago; without it the name is looked at here.
bool create_module_file(ModuleFile& file, std::string_view output_name, OutputLook look);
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
// Renames both closed files in place as one result: the module first, then
// the dependency file; when the second rename fails, the module is put back
// as it was (where the file system can exchange two names; elsewhere it
// stays new). Returns the file that could not be renamed, or nothing. A
// device or FIFO target has nothing to rename.
ModuleFile* rename_module_files(ModuleFile& module, ModuleFile& depfile);
// Whether two output names would write the same file: one file, or (where
// neither exists yet) the same final target in the same directory.
bool same_output_place(std::string_view a, std::string_view b);
// Removes the temporary file (closing it first) if it still exists.
void discard_module_file(ModuleFile& file);

}  // namespace qtav
