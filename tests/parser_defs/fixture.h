// Whole compilations in-process, each in a fresh directory, and the module
// bytes they leave; expected bytes are written in a small notation.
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

    // `count` bytes of the module from module offset `offset`.
    std::vector<uint8_t> at(size_t offset, size_t count) const;
    uint32_t dword(size_t offset) const;
    uint16_t word(size_t offset) const;
    // The 8-byte link entry `index` as {value, kind}.
    uint32_t link_value(int index) const;
    uint8_t link_kind(int index) const;
    // The code area from module offset `offset` to its end (the string area).
    std::vector<uint8_t> code_from(size_t offset) const;
};

// files: name -> contents; args: command-line words after the program name.
Compiled compile_files(const std::map<std::string, std::string>& files,
                       const std::vector<std::string>& args = {"a.q"});
Compiled compile_source(const std::string& source, const std::vector<std::string>& args = {"a.q"});

// Blank-separated items: N or 0xHH (a byte), w:N (u16 LE, negative allowed),
// d:N (32-bit LE, negative allowed), op:N (instruction code, two bytes high
// first from 256); "|" is ignored.
std::vector<uint8_t> bytes(const std::string& spec);

// Header fields (module offsets).
constexpr size_t MAIN_ENTRY = 0;
constexpr size_t COMMAND_BUCKETS = 12;
constexpr size_t LINK_TABLE_OFFSET = 332;
constexpr size_t INIT_CHAIN = 340;
constexpr size_t EXIT_CHAIN = 344;
constexpr size_t DEFAULT_KEYSET = 352;
constexpr size_t LOAD_CHAIN = 356;
constexpr size_t SELECT_CHAIN = 360;
constexpr size_t MODIFY_CHAIN = 364;
constexpr size_t UNIVERSAL_COUNT = 368;
constexpr size_t SET_OPTIONS = 372;

// The prelude's keyset EDIT_KEYS takes 376..381; the first user definition
// starts at 382.
constexpr size_t EDIT_KEYS_HEADER = 376;
constexpr size_t FIRST_BODY = 382;

// String-pool offsets every run has: the driver pools "" and "1" after RC
// and "."; the prelude pools EDIT_KEYS; a user text of length n pooled
// first gets 65477 - (n + 2).
constexpr uint16_t EMPTY_TEXT = 65491;
constexpr uint16_t ONE_TEXT = 65488;
constexpr uint16_t FIRST_FREE = 65477;

}  // namespace qtav_test
