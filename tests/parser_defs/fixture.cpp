/*
 * Runs the compiler inside the test process and hands back its exit code, its standard output and
 * the module it wrote. Each run gets its own temporary directory, and the result is held in
 * memory, so the accessors work after the directory is gone. The working directory and descriptor
 * 1 are switched for the whole process during a run, so runs must not overlap. Expected bytes come
 * from a separate small text notation.
 */
#include "fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "translator/driver/compile_run.h"

namespace qtav_test {

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Low byte first; a negative value keeps its two's complement bytes, so -7 at width 2 gives F9 FF.
void append_le(std::vector<uint8_t>& out, long long value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
}

}  // namespace

// Clips at the module's end, so a truncated module yields a shorter vector that fails the
// comparison.
std::vector<uint8_t> Compiled::at(size_t offset, size_t count) const {
    if (offset >= module.size()) return {};
    const size_t end = offset + count < module.size() ? offset + count : module.size();
    return {module.begin() + static_cast<long>(offset), module.begin() + static_cast<long>(end)};
}

std::vector<uint8_t> Compiled::code_from(size_t offset) const {
    // With no module, dword gives its out-of-range marker, which exceeds the size, so the result
    // is empty.
    const uint32_t end = dword(4);  // string_area_offset
    if (end > module.size() || offset > end) return {};
    return at(offset, end - offset);
}

uint32_t Compiled::dword(size_t offset) const {
    if (offset + 4 > module.size()) return 0xDEADBEEF;
    return uint32_t(module[offset]) | uint32_t(module[offset + 1]) << 8 |
           uint32_t(module[offset + 2]) << 16 | uint32_t(module[offset + 3]) << 24;
}

uint16_t Compiled::word(size_t offset) const {
    if (offset + 2 > module.size()) return 0xDEAD;
    return static_cast<uint16_t>(module[offset] | module[offset + 1] << 8);
}

uint32_t Compiled::link_value(int index) const { return dword(dword(LINK_TABLE_OFFSET) + 8 * index); }

// The kind is byte 6 of the entry, after the 4-byte value.
uint8_t Compiled::link_kind(int index) const {
    const size_t at = dword(LINK_TABLE_OFFSET) + 8 * index + 6;
    return at < module.size() ? module[at] : 0xFF;
}

Compiled compile_files(const std::map<std::string, std::string>& files, const std::vector<std::string>& args) {
    char pattern[] = "/tmp/qtav_parser_defs_XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
    const fs::path dir = pattern;
    for (const auto& [name, text] : files) {
        std::ofstream out(dir / name, std::ios::binary);
        out << text;
    }
    const fs::path old_dir = fs::current_path();
    fs::current_path(dir);

    std::vector<std::string> words = {"qtav"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<const char*> argv;
    // These pointers borrow from words, which must not change until compile_run returns.
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);

    // Text still buffered from the test runner would otherwise land in the capture file.
    std::fflush(stdout);
    const int saved_stdout = dup(1);
    const int capture = open((dir / "stdout.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(capture, 1);
    close(capture);

    Compiled result;
    result.exit = qtav::compile_run(static_cast<int>(words.size()), argv.data());

    // Flush while descriptor 1 is still the capture file, or the compiler's last output would miss
    // it.
    std::fflush(stdout);
    dup2(saved_stdout, 1);
    close(saved_stdout);
    fs::current_path(old_dir);

    result.output = read_file(dir / "stdout.bin");
    if (fs::exists(dir / "a.qx")) {
        const std::string m = read_file(dir / "a.qx");
        result.module.assign(m.begin(), m.end());
    }
    fs::remove_all(dir);
    return result;
}

Compiled compile_source(const std::string& source, const std::vector<std::string>& args) {
    return compile_files({{"a.q", source}}, args);
}

std::vector<uint8_t> bytes(const std::string& spec) {
    std::vector<uint8_t> out;
    std::istringstream in(spec);
    std::string item;
    while (in >> item) {
        if (item == "|") continue;
        // rfind with position 0 tests for a prefix only.
        if (item.rfind("w:", 0) == 0) {
            append_le(out, std::stoll(item.substr(2), nullptr, 0), 2);
        } else if (item.rfind("d:", 0) == 0) {
            append_le(out, std::stoll(item.substr(2), nullptr, 0), 4);
        } else if (item.rfind("op:", 0) == 0) {
            const long v = std::stol(item.substr(3));
            // op:258 gives 1 2, while op:36 gives the single byte 36.
            if (v >= 256) out.push_back(static_cast<uint8_t>(v >> 8));
            out.push_back(static_cast<uint8_t>(v & 0xFF));
        } else {
            out.push_back(static_cast<uint8_t>(std::stol(item, nullptr, 0)));
        }
    }
    return out;
}

}  // namespace qtav_test
