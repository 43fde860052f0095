// Compiling a recovered source again, in this process, and comparing the
// module it gives with the one it came from.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/qxdump/module_reader.h"

namespace qxdump {

struct CompiledSource {
    int status = -1;  // the translator's exit status
    std::vector<uint8_t> module;
    std::vector<Attribute> attributes;
    // With the run's events: the texts in the order the run pooled them,
    // and for each the definition of the main file being compiled then
    // (0 the first it holds, in source order; -1 outside any).
    std::vector<std::string> texts_pooled;
    std::vector<int> pooled_in;
};

// Compiles `source` in memory as the file `name`, with the given options
// before the file name; the translator's messages are kept out of this
// process's output. Its includes are searched along `include_path` (a
// TAVPATH list), when one is given.
CompiledSource compile_source_text(const std::string& source, const std::vector<std::string>& options = {},
                                   const std::string& name = "recovered.q",
                                   const std::optional<std::string>& include_path = std::nullopt);

// compile_source_text with the run's events: a candidate of the search,
// whose order of pooling is compared with the module's as it happened.
CompiledSource compile_candidate(const std::string& source);

// Whether two lists of extended attributes hold the same names and values
// in the same order.
bool same_attributes(const std::vector<Attribute>& a, const std::vector<Attribute>& b);

// One line for each part of `again` that differs from `original`: the
// definitions by their place, the string area, the link table, the
// header, the attributes. Empty when the two are the same.
std::vector<std::string> compare_modules(const Module& original, const std::vector<Attribute>& original_attributes,
                                         const CompiledSource& again);

}  // namespace qxdump
