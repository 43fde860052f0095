#include "tools/qxdump/source_command.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/files.h"
#include "platform/module_file.h"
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

int write_source_file(const std::string& module_path, const std::string& path, const std::string& text) {
    auto fail = [&](const std::string& why) {
        std::cerr << "qxdump: " << path << ": cannot write the source: " << why << "\n";
        return 1;
    };
    // Written over the module it comes from, the source would destroy it.
    auto output_id = qtav::platform::file_identity(path);
    if (output_id && output_id == qtav::platform::file_identity(module_path))
        return fail("it is the module being read");
    // As the translator writes a module: beside its final target under a
    // temporary name, renamed over it once complete.
    qtav::OutputLook look = qtav::look_at_output(path);
    if (look.kind == qtav::OutputKind::Refused) return fail("it is neither a regular file nor a device");
    qtav::ModuleFile file;
    errno = 0;
    if (!qtav::create_module_file(file, path, look)) return fail(std::strerror(errno ? errno : EIO));
    if (!qtav::write_module_file(file, text.data(), text.size()) || !qtav::close_module_file(file) ||
        !qtav::rename_module_file(file))
        return fail(std::strerror(errno ? errno : EIO));
    return 0;
}

}  // namespace qxdump
