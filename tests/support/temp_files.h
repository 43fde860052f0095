// A fresh temporary directory for one test, and whole files read and
// written at once.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qtav::testing {

// A fresh directory below the system's temporary directory, removed with
// everything in it when the object goes.
struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(std::string_view name) const { return (path / name).string(); }
    // The names in the directory, sorted.
    std::vector<std::string> entries() const;
};

std::vector<uint8_t> file_bytes(const std::string& path);
std::string file_text(const std::string& path);
void write_file(const std::string& path, std::string_view content);

// Whether the file system under `dir` keeps user attributes.
bool user_attributes_supported(const std::string& dir);
// The value of the extended attribute `name` of a file, empty when it has none.
std::vector<uint8_t> attribute(const std::string& path, const std::string& name);

}  // namespace qtav::testing
