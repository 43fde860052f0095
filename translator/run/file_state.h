// The files a run reads and writes, seen from the host: the sources it has
// opened (by name as opened and by identity), the error files of /E, and
// the dependency file to write.
#pragma once
#include <string>
#include <vector>

#include "platform/error_file.h"
#include "platform/files.h"

namespace qtav {

struct SourceRead {
    std::string name;  // as opened, spelt as the host spells it
    platform::FileIdentity identity;
};

struct RunFiles {
    std::vector<SourceRead> sources;               // in the order first opened
    std::vector<platform::ErrorFile> error_files;  // every /E of the command line
    std::string depfile_name;                      // --depfile / QTAV_DEPFILE, empty for none
};

}  // namespace qtav
