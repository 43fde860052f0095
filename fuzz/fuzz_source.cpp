// Fuzz target: qxdump --source on damaged modules. Whatever the bytes, the
// module either does not read, or its code comes from no Q source (both a
// ReadError, the one-line error of qxdump), or a source is written; nothing
// crashes, leaks or runs away, the search for the order included.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/source_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    try {
        const qxdump::Module module = qxdump::read_module(bytes);
        (void)qxdump::write_source(module, {});
    } catch (const qxdump::ReadError&) {}
    return 0;
}
