// The names a recovered source gives to what the module names by number:
// link entries by their pooled names, locals and parameters by generated
// names that no other name of the module can be mistaken for.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "tools/qxdump/module_reader.h"

namespace qxdump {

class SourceNames {
public:
    explicit SourceNames(const Module& module);

    // The name of link entry `index` as the source spells it (lower case);
    // a ReadError when no identifier spells it.
    std::string link_name(uint16_t index) const;
    // A variable by its reference number: a universal, a local (numbered
    // from 1 in order of creation) or a parameter.
    std::string variable(uint16_t ref) const;
    // A built-in's name or a field name, lower case.
    static std::string lower(std::string_view name);
    static std::string field_name(uint8_t field);

private:
    const Module& module_;
    std::string local_prefix_ = "l", parameter_prefix_ = "p";
    // Characters behind the 28 a name keeps, for link entries whose kept
    // names are alike: the symbols were told apart by their whole names.
    std::map<uint16_t, std::string> suffixes_;
};

// Whether `upper` is an identifier the lexer reads as such (not reserved).
bool is_identifier(std::string_view upper);

}  // namespace qxdump
