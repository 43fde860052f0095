// The module image in memory, its header fields and the module writer
// (the layout itself is in run/module_layout.h).
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace qtav {

struct CompileRun;

uint32_t image_dword(const CompileRun& run, uint32_t offset);
void set_image_dword(CompileRun& run, uint32_t offset, uint32_t value);
uint16_t image_word(const CompileRun& run, uint32_t offset);
void set_image_word(CompileRun& run, uint32_t offset, uint16_t value);

void prepare_header(CompileRun& run);
void finish_module(CompileRun& run);

// The extended-attribute lists of a module, each a one-entry FEA2 list.
std::vector<uint8_t> build_type_list();
// Sizes of the writes of a module of `total` bytes: pieces of WRITE_PIECE
// while more than that remains, then the rest.
std::vector<uint32_t> module_pieces(uint32_t total);
std::vector<uint8_t> build_comments_list(std::string_view comment);

}  // namespace qtav
