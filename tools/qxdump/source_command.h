// qxdump --source: the recovered source of a module file, and on standard
// error the definitions the source does not give back byte for byte.
#pragma once
#include <string>
#include <vector>

namespace qxdump {

struct RecoveredFile {
    int status = 0;                     // 0, or 1 for a module that cannot be read
    std::string text;                   // the source
    std::vector<std::string> messages;  // for standard error, "qxdump: FILE: ..."
};

// Reads the module, writes its source and compiles that again to check it.
RecoveredFile recover_source_file(const std::string& path);

// Writes the source to `path` through a temporary file, so that a failed
// write leaves the old file; 0, or 1 with the reason on standard error. An
// output that is the module file itself is refused.
int write_source_file(const std::string& module_path, const std::string& path, const std::string& text);

}  // namespace qxdump
