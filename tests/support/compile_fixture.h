// Whole compilations in-process, each on the files of a fresh directory:
// the exit status, the standard output and the module a.qx they give.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/byte_notation.h"

namespace qtav {
struct CompileRun;
}

namespace qtav::testing {

struct Compiled {
    int exit = -1;
    std::string output;           // everything written to standard output
    std::vector<uint8_t> module;  // a.qx, empty when none was written

    // `count` bytes of the module from module offset `offset` (fewer at its end).
    std::vector<uint8_t> at(size_t offset, size_t count) const;
    // Little-endian fields of the module; 0xDEADBEEF / 0xDEAD past its end.
    uint32_t dword(size_t offset) const;
    uint16_t word(size_t offset) const;
    // The 8-byte link entry `index` as {value, kind}.
    uint32_t link_value(int index) const;
    uint8_t link_kind(int index) const;
    // The code area from module offset `offset` to its end (the string area).
    std::vector<uint8_t> code_from(size_t offset) const;
    // Whether the bytes of `text` stand anywhere in the module.
    bool has_text(const std::string& text) const;
};

// The command lines the tests give: the main file a.q named with its
// extension, or by its bare name (the translator adds .q).
inline const std::vector<std::string> MAIN_FILE = {"a.q"};
inline const std::vector<std::string> BARE_MAIN = {"a"};

// files: name -> contents; args: command-line words after the program name.
Compiled compile_files(const std::map<std::string, std::string>& files,
                       const std::vector<std::string>& args = MAIN_FILE);
// The same with `prepare` called on the run before it starts, in the
// process's working directory changed to the files' directory.
Compiled compile_files(const std::map<std::string, std::string>& files, const std::vector<std::string>& args,
                       void (*prepare)(CompileRun&));
// The one file a.q.
Compiled compile_source(const std::string& source, const std::vector<std::string>& args = MAIN_FILE);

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

}  // namespace qtav::testing
