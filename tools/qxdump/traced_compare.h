// Comparing a module compiled with line records (/T) with the one its
// recovered source compiles to, also with /T. One source file cannot hold
// every record where the module had it: the records of included files are
// dropped, a statement may come lower, and the records name another file.
// Everything else must be the same: the modules are compared with their
// line records and the file names only they use taken out, every offset
// counted as if the records had not been emitted.
#pragma once
#include <string>
#include <vector>

#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/round_trip.h"

namespace qxdump {

// One line for each part that differs, as compare_modules names them;
// empty when the two are the same but for their line records.
std::vector<std::string> compare_modules_but_line_records(const Module& original,
                                                          const std::vector<Attribute>& original_attributes,
                                                          const CompiledSource& again);

}  // namespace qxdump
