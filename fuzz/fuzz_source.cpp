// Fuzz target: qxdump --source on damaged modules. Whatever the bytes, the
// module either does not read, or its code comes from no Q source (both a
// ReadError, the one-line error of qxdump), or a source is written; nothing
// crashes, leaks or runs away, the search for the order included.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/source_writer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The checking compiles write their files into a directory in memory where there is one.
    if (access("/dev/shm", W_OK) == 0) setenv("TMPDIR", "/dev/shm", 1);
    unsetenv("TAVPATH");
    unsetenv("DPATH");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    try {
        const qxdump::Module module = qxdump::read_module(bytes);
        (void)qxdump::write_source(module, {});
    } catch (const qxdump::ReadError&) {
    }
    return 0;
}
