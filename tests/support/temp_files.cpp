/*
 * Gives tests a directory of their own and moves whole files between disk and memory, with probes
 * for extended attributes. Reading and writing are binary, so bytes pass unchanged, and a file
 * that cannot be opened reads as empty.
 */
#include "tests/support/temp_files.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qtav::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qtav-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards `pattern` is the real name.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a directory " + pattern);
    path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The overload with an error code reports a failure there instead of throwing out of the
    // destructor.
    std::filesystem::remove_all(path, ignored);
}

std::vector<std::string> TempDir::entries() const {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, std::string_view content) {
    // The temporary stream is closed at the end of the statement, so the content can be read back
    // on return.
    std::ofstream(path, std::ios::binary) << content;
}

bool user_attributes_supported(const std::string& dir) {
    std::string probe = dir + "/xattr-probe";
    write_file(probe, "");
    // Support is found by trying: the probe file gets a one-byte attribute and is removed whatever
    // the outcome.
    bool ok = setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    unlink(probe.c_str());
    return ok;
}

std::vector<uint8_t> attribute(const std::string& path, const std::string& name) {
    // Room for values up to 4096 bytes; the vector is then cut to the length getxattr reports.
    std::vector<uint8_t> value(4096);
    ssize_t n = getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    if (n < 0) return {};
    value.resize(static_cast<size_t>(n));
    return value;
}

}  // namespace qtav::testing
