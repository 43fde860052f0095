// The code buffer of one definition.
#pragma once
#include <cstdint>

namespace qtav {

constexpr int CODE_BUFFER_SIZE = 65536;
constexpr int CODE_LIMIT = 65279;

struct CodeBuffer {
    uint8_t* bytes = nullptr;  // CODE_BUFFER_SIZE bytes
    uint16_t code_length = 0;
};

}  // namespace qtav
