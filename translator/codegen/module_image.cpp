// The module image in memory and its header fields.
#include "translator/codegen/module_image.h"

#include <cstring>

#include "translator/run/module_records.h"
#include "translator/run/run_state.h"

namespace qtav {

uint32_t image_dword(const CompileRun& run, uint32_t offset) { return load_le32(run.image.bytes + offset); }

void set_image_dword(CompileRun& run, uint32_t offset, uint32_t value) {
    store_le32(run.image.bytes + offset, value);
}

uint16_t image_word(const CompileRun& run, uint32_t offset) { return load_le16(run.image.bytes + offset); }

void set_image_word(CompileRun& run, uint32_t offset, uint16_t value) {
    store_le16(run.image.bytes + offset, value);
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
