// Runs one whole compilation in-process in a fresh directory and collects
// its exit status, its standard output and the module it wrote.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qtav_test {

struct Compiled {
    int exit = -1;
    std::string output;           // everything written to standard output
    std::vector<uint8_t> module;  // a.qx, empty when none was written
    // `count` bytes of the module from `offset` (fewer at its end).
    std::vector<uint8_t> at(size_t offset, size_t count) const;
    bool has_text(const std::string& text) const;
};

// files: name -> contents; args: the command-line words after the program
// name (by default the one word "a").
Compiled compile_files(const std::map<std::string, std::string>& files,
                       const std::vector<std::string>& args = {"a"});
Compiled compile_source(const std::string& source, const std::vector<std::string>& args = {"a"});

// Bytes written as blank-separated items: N (a byte), w:N (16-bit little
// endian, N may be negative), op:N (instruction code, two bytes high first
// from 256).
std::vector<uint8_t> bytes(const std::string& items);

// Where the first definition body of a module starts, after the prelude.
constexpr size_t FIRST_BODY = 382;

}  // namespace qtav_test
