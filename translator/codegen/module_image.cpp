// The module image in memory and its header fields.
#include "translator/codegen/module_image.h"

#include <cstring>

#include "translator/run/compile_run.h"

namespace qtav {

uint32_t image_dword(const CompileRun& run, uint32_t offset) {
    const uint8_t* p = run.image.bytes + offset;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void set_image_dword(CompileRun& run, uint32_t offset, uint32_t value) {
    uint8_t* p = run.image.bytes + offset;
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint16_t image_word(const CompileRun& run, uint32_t offset) {
    const uint8_t* p = run.image.bytes + offset;
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void set_image_word(CompileRun& run, uint32_t offset, uint16_t value) {
    uint8_t* p = run.image.bytes + offset;
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

// A zero header with the fields known before any definition: the magic
// number, where the options word lies, and the options' starting value.
void prepare_header(CompileRun& run) {
    std::memset(run.image.bytes, 0, HEADER_SIZE);
    set_image_word(run, HDR_MODULE_MAGIC, MODULE_MAGIC);
    set_image_word(run, HDR_OPTIONS_OFFSET, static_cast<uint16_t>(HDR_SET_OPTIONS));
    set_image_word(run, HDR_SET_OPTIONS, INITIAL_SET_OPTIONS);
    run.image.module_offset = HEADER_SIZE;
}

}  // namespace qtav
