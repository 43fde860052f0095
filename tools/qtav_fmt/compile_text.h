// One compilation of a source text held in memory, for the proof: the
// module it gives, or the translator's message. Nothing is written.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qtav::fmt {

struct CompileOptions {
    std::string file_name;          // the name the text is compiled under
    std::string working_directory;  // where INCLUDE names are looked for first
    std::vector<std::string> defines;  // /D texts, "NAME=value"
    // The include search lists; nothing: TAVPATH and DPATH of the process.
    std::optional<std::string> tavpath, dpath;
    // The host path of an included file whose text is given, when the run
    // compiles another main file (`file_name`) that includes it; empty: the
    // text is the main file's.
    std::string included_path;
};

constexpr int NOT_INCLUDED = -2;

struct CompiledText {
    // 0, or the number of the message that ended the run; NOT_INCLUDED when
    // the main file compiled without reading the included file.
    int status = -1;
    std::vector<uint8_t> module;      // the module bytes
    std::vector<uint8_t> attributes;  // its extended attributes: each name, a NUL, its value
    std::string message;           // the translator's message: place, text, number
};

CompiledText compile_text(const std::string& text, const CompileOptions& options);

}  // namespace qtav::fmt
