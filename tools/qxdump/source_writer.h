// qxdump --source: a module turned back into Q source. The definitions are
// written in module order, each body's statements recovered from its code;
// compiled again without options, the source gives the same module.
#pragma once
#include <string>
#include <vector>

#include "tools/qxdump/module_reader.h"

namespace qxdump {

struct RecoveredSource {
    std::string text;
    // What the source cannot give back exactly, one line each.
    std::vector<std::string> notes;
    bool line_records = false;  // the module was compiled with /T
};

// A ReadError when some code of the module comes from no Q source.
RecoveredSource write_source(const Module& module, const std::vector<Attribute>& attributes);

}  // namespace qxdump
