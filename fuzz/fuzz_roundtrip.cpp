// Fuzz target: the round trip of qxdump --source. An input that the
// translator compiles gives a module; the source recovered from that module
// must compile to the very same module bytes and extended attributes, and
// the one recovered from the module compiled with line records (/T) must
// compile. An input that does not compile is no test and is left alone.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/round_trip.h"
#include "tools/qxdump/source_writer.h"

namespace {

[[noreturn]] void finding(const std::string& what, const std::string& source) {
    std::fprintf(stderr, "roundtrip finding: %s\n--- recovered source ---\n%s\n", what.c_str(), source.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    close(null);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    qxdump::CompiledSource first = qxdump::compile_source_text(input, {}, "in.q");
    if (first.status != 0) return 0;
    qxdump::Module module;
    try {
        module = qxdump::read_module(first.module);
    } catch (const qxdump::ReadError& e) {
        finding("the module does not read: " + e.message, "");
    }
    qxdump::RecoveredSource source;
    try {
        source = qxdump::write_source(module, first.attributes);
    } catch (const qxdump::ReadError& e) {
        finding("no source recovered: " + e.message, "");
    }
    qxdump::CompiledSource again = qxdump::compile_source_text(source.text);
    std::vector<std::string> differences = qxdump::compare_modules(module, first.attributes, again);
    if (!differences.empty()) finding(differences[0], source.text);

    // With line records the lines are kept, not the bytes: the source must
    // still compile, with its records.
    qxdump::CompiledSource traced = qxdump::compile_source_text(input, {"/T"}, "in.q");
    if (traced.status != 0) return 0;  // the records may take it over a limit
    try {
        source = qxdump::write_source(qxdump::read_module(traced.module), traced.attributes);
    } catch (const qxdump::ReadError& e) {
        finding("no source recovered with /T: " + e.message, "");
    }
    if (qxdump::compile_source_text(source.text, {"/T"}, "in.q").status != 0)
        finding("the source recovered with /T does not compile", source.text);
    return 0;
}
