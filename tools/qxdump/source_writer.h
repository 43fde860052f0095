// qxdump --source: a module turned back into Q source. The definitions are
// written in module order, each body's statements recovered from its code;
// compiled again without options, the source gives the same module.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/qxdump/module_reader.h"

namespace qxdump {

// How the note on the line records of a /T module begins.
constexpr std::string_view LINE_RECORDS_NOTE = "compiled with /T: ";

struct RecoveredSource {
    std::string text;
    // What the source cannot give back exactly, one line each.
    std::vector<std::string> notes;
    // The parts of the module that the source, compiled again, does not
    // give back byte for byte ("the string area differs ..."); empty when
    // it gives the very module. A module compiled with /T is compared with
    // the source compiled with /T but for its line records, which one file
    // cannot always keep where they were.
    std::vector<std::string> differences;
    bool line_records = false;  // the module was compiled with /T
    // How often the source was compiled to check it: 1 when the first one
    // written was right, more when the order had to be searched for.
    int compiles = 0;
};

// Writes the source, compiles it again in this process and, where the
// bytes differ, searches the choices the module does not record for a
// source that gives them back. A ReadError when some code of the module
// comes from no Q source.
RecoveredSource write_source(const Module& module, const std::vector<Attribute>& attributes);

}  // namespace qxdump
