// The two halves of the source writer: what it decides about a module's
// source before writing it (the definitions with their recovered
// statements, the universals each body declares, the keysets that headers
// defined again belong to), and the writing of that plan as Q source.
#pragma once
#include <string>
#include <vector>

#include "tools/qxdump/module_definitions.h"
#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/source_writer.h"

namespace qxdump {

struct SourcePlan {
    std::vector<Definition> defs;
    std::vector<std::string> notes;  // what placing the universals could not do in order
    bool line_records = false;       // the module was compiled with /T
};

// A ReadError when some code of the module comes from no Q source.
SourcePlan plan_source(const Module& module);

// The plan as Q source, with the notes of the plan and of the writing.
RecoveredSource print_source(const Module& module, const std::vector<Attribute>& attributes,
                             const SourcePlan& plan);

}  // namespace qxdump
