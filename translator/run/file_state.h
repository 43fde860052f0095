// The files a run reads and writes, seen from the host: the sources it has
// opened (by name as opened and by identity), the error files of /E, and
// the dependency file to write, and the module written but not yet in
// place.
#pragma once
#include <string>
#include <vector>

#include "platform/error_file.h"
#include "platform/files.h"
#include "platform/module_file.h"

namespace qtav {

struct SourceRead {
    std::string name;  // as opened, spelt as the host spells it
    platform::FileIdentity identity;
};

struct RunFiles {
    std::vector<SourceRead> sources;               // in the order first opened
    std::vector<platform::ErrorFile> error_files;  // every /E of the command line
    std::string depfile_name;                      // --depfile / QTAV_DEPFILE, empty for none
    // The complete module under its temporary name: renamed over the
    // output name together with the dependency file, so that a run that
    // fails after the module was made leaves both as they were.
    ModuleFile module;
};

}  // namespace qtav
