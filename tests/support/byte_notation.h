// Expected bytes written in a small notation, and little-endian words and
// double words read from and written into byte vectors.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qtav::testing {

// Blank-separated items: N or 0xHH (a byte), w:N (u16 LE, negative allowed),
// d:N (32-bit LE, negative allowed), op:N (instruction code, two bytes high
// first from 256); "|" is ignored. Numbers are read as C reads them, so a
// leading 0 means octal.
std::vector<uint8_t> bytes(const std::string& notation);

uint16_t get16(const std::vector<uint8_t>& b, size_t at);
uint32_t get32(const std::vector<uint8_t>& b, size_t at);
void put16(std::vector<uint8_t>& b, size_t at, uint16_t v);
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v);
void put32(uint8_t* at, uint32_t v);

}  // namespace qtav::testing
