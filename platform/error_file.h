// The error file of /E. Naming a file must not destroy it before the run
// knows every file it reads: the translator reads its sources one after
// another, and an include opened late in the run could be the file named
// by /E. So an existing regular file is opened without being truncated and
// what the run writes to it is held in memory; only when the run ends is
// the file emptied and given the held bytes. A run that finds one of its
// sources to be the error file drops the held bytes and leaves the file as
// it was (and removes it when the run itself created it). A device or FIFO
// cannot be a source; it is written as the run goes.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace qtav::platform {

struct ErrorFile {
    int fd = -1;
    bool held = false;     // a regular file: writes are held until the end
    bool created = false;  // the run created it (it did not exist before)
    std::string host_name;
    std::string bytes;  // what the run wrote, while held
    std::optional<FileIdentity> identity;
    int error = 0;  // errno of the first write or close that failed
};

// Opens (creating where needed, never truncating) the named file for
// writing; false when it cannot be opened or created.
bool open_error_file(ErrorFile& file, std::string_view name);
// Appends to the held bytes, or writes through for a device or FIFO.
// Returns count, or -1 when a direct write fails.
int write_error_file(ErrorFile& file, const void* bytes, int count);
// The run ended: a held file is emptied and given the held bytes; the file
// is closed. False when the host refused a write or the close, during the
// run or now; `error` then says why.
bool finish_error_file(ErrorFile& file);
// The run must not touch the file after all: closed as it was; removed if
// the run had created it and it is still empty.
void abandon_error_file(ErrorFile& file);

}  // namespace qtav::platform
