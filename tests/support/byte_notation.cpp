/*
 * Turns a readable notation for expected bytes into a byte vector, and reads or patches 16-bit and
 * 32-bit numbers inside such buffers. Numbers are stored low byte first, except instruction codes,
 * which put their high byte first.
 */
#include "tests/support/byte_notation.h"

#include <sstream>

namespace qtav::testing {

namespace {

// Bits beyond width are dropped: 0x1234 with width 2 gives 34 12.
void append_le(std::vector<uint8_t>& out, long long value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<uint8_t> bytes(const std::string& notation) {
    std::vector<uint8_t> out;
    std::istringstream in(notation);
    std::string item;
    while (in >> item) {
        if (item == "|") continue;
        if (item.rfind("w:", 0) == 0) {
            append_le(out, std::stoll(item.substr(2), nullptr, 0), 2);
        } else if (item.rfind("d:", 0) == 0) {
            append_le(out, std::stoll(item.substr(2), nullptr, 0), 4);
        } else if (item.rfind("op:", 0) == 0) {
            // Read as decimal only, while the other items also take 0x. op:121 gives the one byte
            // 79, op:257 gives 01 01.
            const long v = std::stol(item.substr(3));
            if (v >= 256) out.push_back(static_cast<uint8_t>(v >> 8));
            out.push_back(static_cast<uint8_t>(v & 0xFF));
        } else {
            out.push_back(static_cast<uint8_t>(std::stol(item, nullptr, 0)));
        }
    }
    return out;
}

uint16_t get16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

uint32_t get32(const std::vector<uint8_t>& b, size_t at) {
    // Widened before shifting, as a byte promoted to int could overflow at 24 bits.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// The caller must provide four writable bytes.
void put32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { put32(b.data() + at, v); }

}  // namespace qtav::testing
