#include "tools/qxdump/source_command.h"

#include <fstream>
#include <iostream>

#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/source_writer.h"

namespace qxdump {

RecoveredFile recover_source_file(const std::string& path) {
    RecoveredFile out;
    const std::string prefix = "qxdump: " + path + ": ";
    try {
        Module module = read_module(read_file(path));
        std::vector<Attribute> attributes = read_attributes(path);
        RecoveredSource source = write_source(module, attributes);
        out.text = source.text;
        for (const std::string& note : source.notes) out.messages.push_back(prefix + note);
        // The proof: the source compiled again (under /T with /T, the
        // line records left out of the comparison).
        for (const std::string& d : source.differences) out.messages.push_back(prefix + "not byte-exact: " + d);
    } catch (const ReadError& e) {
        out.status = 1;
        out.messages = {prefix + e.message};
    }
    return out;
}

int write_source_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (out) return 0;
    std::cerr << "qxdump: " << path << ": cannot write the source\n";
    return 1;
}

}  // namespace qxdump
