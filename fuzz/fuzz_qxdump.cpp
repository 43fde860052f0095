// Fuzz target: the module reader of qxdump on damaged modules. Whatever the
// bytes, reading either succeeds or ends in a ReadError; a module that was
// read is listed without fault, and the bodies it decoded encode back to the
// bytes they came from.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "tools/qxdump/module_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    qxdump::Module module;
    try {
        module = qxdump::read_module(bytes);
    } catch (const qxdump::ReadError&) {
        return 0;
    }
    std::ostringstream listing;
    qxdump::print_module(module, {}, listing);
    for (const auto& [offset, body] : module.bodies) {
        if (body.undecoded < body.offset || body.undecoded > module.bytes.size()) {
            std::fprintf(stderr, "qxdump finding: body at %u decoded past its end\n", offset);
            std::abort();
        }
        std::vector<uint8_t> again = qxdump::encode_body(body);
        std::vector<uint8_t> original(module.bytes.begin() + body.offset, module.bytes.begin() + body.undecoded);
        if (again != original) {
            std::fprintf(stderr, "qxdump finding: body at %u does not encode back to its bytes\n", offset);
            std::abort();
        }
    }
    return 0;
}
