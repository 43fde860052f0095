// qxdump --source FILE.qx [-o FILE.q]: the recovered source to standard
// output or to the file; on standard error the definitions the source does
// not give back byte for byte.
#pragma once

namespace qxdump {

// The words after --source; returns the exit status (0, 1 for a module
// that cannot be read or written, 2 for a wrong command line).
int source_command(int argc, const char* const* argv);

}  // namespace qxdump
