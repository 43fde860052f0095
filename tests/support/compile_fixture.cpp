/*
 * Runs whole compilations on sources written to a temporary directory and gives back exit status,
 * output and module bytes. One path hands a request to compile() and takes the module from its
 * result in memory; the other drives compile_run() with an argv and reads a.qx back from disk. The
 * Compiled readers then pick fields out of those bytes, answering reads past the end with filler
 * values or fewer bytes.
 */
#include "tests/support/compile_fixture.h"

#include <filesystem>

#include "platform/files.h"
#include "tests/support/programs.h"
#include "tests/support/temp_files.h"
#include "translator/api.h"
#include "translator/driver/compile_run.h"

namespace qtav::testing {

namespace fs = std::filesystem;

namespace {

// Makes `dir` the working directory until the object goes.
struct WorkingDirectory {
    // Initialised before the constructor body runs, so it holds the directory from before the
    // change.
    fs::path old = fs::current_path();
    explicit WorkingDirectory(const fs::path& dir) { fs::current_path(dir); }
    ~WorkingDirectory() { fs::current_path(old); }
};

}  // namespace

std::vector<uint8_t> Compiled::at(size_t offset, size_t count) const {
    if (offset >= module.size()) return {};
    // Clamps to the module's end: of 10 bytes, at(8, 4) gives bytes 8 and 9.
    const size_t end = offset + count < module.size() ? offset + count : module.size();
    return {module.begin() + static_cast<long>(offset), module.begin() + static_cast<long>(end)};
}

std::vector<uint8_t> Compiled::code_from(size_t offset) const {
    const uint32_t end = dword(4);  // string_area_offset
    // A module under 8 bytes makes dword(4) return 0xDEADBEEF, which exceeds the size, so the
    // result is empty.
    if (end > module.size() || offset > end) return {};
    return at(offset, end - offset);
}

uint32_t Compiled::dword(size_t offset) const {
    return offset + 4 <= module.size() ? get32(module, offset) : 0xDEADBEEF;
}

uint16_t Compiled::word(size_t offset) const {
    return offset + 2 <= module.size() ? get16(module, offset) : 0xDEAD;
}

uint32_t Compiled::link_value(int index) const { return dword(dword(LINK_TABLE_OFFSET) + 8 * index); }

uint8_t Compiled::link_kind(int index) const {
    // The kind is byte 6 of its entry: with the table at 400, index 2 reads byte 422.
    const size_t at = dword(LINK_TABLE_OFFSET) + 8 * index + 6;
    return at < module.size() ? module[at] : 0xFF;
}

bool Compiled::has_text(const std::string& text) const {
    return std::string(module.begin(), module.end()).find(text) != std::string::npos;
}

Compiled compile_files(const std::map<std::string, std::string>& files, const std::vector<std::string>& args) {
    TempDir dir;
    for (const auto& [name, text] : files) write_file(dir.file(name), text);
    CompileRequest request;
    request.arguments = args;
    request.working_directory = dir.path.string();
    CompileResult compiled = compile(request);
    Compiled result;
    result.exit = compiled.status;
    result.output = std::move(compiled.standard_output);
    // A failed run, or one whose output has another name, leaves the module empty.
    if (compiled.status == 0 && platform::host_name(compiled.output_file) == "a.qx")
        result.module = std::move(compiled.module);
    return result;
}

Compiled compile_files(const std::map<std::string, std::string>& files, const std::vector<std::string>& args,
                       void (*prepare)(CompileRun&)) {
    TempDir dir;
    for (const auto& [name, text] : files) write_file(dir.file(name), text);

    std::vector<std::string> words = {"qtav"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    // Ends argv without being counted: {"a.q"} gives argc 2 and a null argv[2].
    argv.push_back(nullptr);

    Compiled result;
    {
        // Its block ends before `dir` goes, so the process has left the directory by the time it
        // is removed.
        WorkingDirectory in(dir.path);
        result.output = capture_fd(
            1, [&] { result.exit = qtav::compile_run(static_cast<int>(words.size()), argv.data(), prepare); });
    }
    // Unlike the overload above, this takes a.qx whatever the exit status.
    if (fs::exists(dir.path / "a.qx")) result.module = file_bytes(dir.file("a.qx"));
    return result;
}

Compiled compile_source(const std::string& source, const std::vector<std::string>& args) {
    return compile_files({{"a.q", source}}, args);
}

}  // namespace qtav::testing
