// Decimal texts of numbers, for every part of the translator.
#pragma once
#include <cstdint>
#include <string_view>

#include "translator/run/counted_text.h"

namespace qtav {

struct CompileRun;

void int32_to_text(CountedText& out, int32_t value);
void int16_to_text(CountedText& out, int16_t value);
// Digits only, at most 65535; anything else is error 102.
uint16_t text_to_uint16(CompileRun& run, std::string_view text);
// Writes value as decimal text into out (at least 12 bytes); returns the length.
int format_int32(char* out, int32_t value);

}  // namespace qtav
