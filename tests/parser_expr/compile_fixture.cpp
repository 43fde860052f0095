/*
 * Compiles source texts by calling the translator's entry point inside the test process, then
 * hands back what it printed and wrote. Files go into a new temporary directory that becomes the
 * working directory, so the plain names in the arguments resolve there. The working directory and
 * descriptor 1 belong to the whole process, so two compilations must not overlap.
 */
#include "compile_fixture.h"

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

}  // namespace

std::vector<uint8_t> Compiled::at(size_t offset, size_t count) const {
    if (offset >= module.size()) return {};
    // The end is clamped to the module: with 10 bytes, at(8, 5) gives the last two and at(10, 1)
    // gives none.
    size_t end = offset + count < module.size() ? offset + count : module.size();
    return {module.begin() + static_cast<long>(offset), module.begin() + static_cast<long>(end)};
}

bool Compiled::has_text(const std::string& text) const {
    return std::string(module.begin(), module.end()).find(text) != std::string::npos;
}

Compiled compile_files(const std::map<std::string, std::string>& files, const std::vector<std::string>& args) {
    char pattern[] = "/tmp/qtav_parser_expr_XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
    fs::path dir = pattern;
    for (const auto& [name, text] : files) {
        std::ofstream out(dir / name, std::ios::binary);
        out << text;
    }
    fs::path old_dir = fs::current_path();
    fs::current_path(dir);

    std::vector<std::string> words = {"qtav"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);

    // Text still buffered from earlier output would otherwise land in the capture file.
    std::fflush(stdout);
    int saved_stdout = dup(1);
    int capture = open((dir / "stdout.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(capture, 1);
    close(capture);

    Compiled result;
    result.exit = qtav::compile_run(static_cast<int>(words.size()), argv.data());

    // The translator's buffered text must reach the capture file before descriptor 1 points back
    // to the old output.
    std::fflush(stdout);
    dup2(saved_stdout, 1);
    close(saved_stdout);
    fs::current_path(old_dir);

    result.output = read_file(dir / "stdout.bin");
    if (fs::exists(dir / "a.qx")) {
        std::string m = read_file(dir / "a.qx");
        result.module.assign(m.begin(), m.end());
    }
    fs::remove_all(dir);
    return result;
}

Compiled compile_source(const std::string& source, const std::vector<std::string>& args) {
    return compile_files({{"a.q", source}}, args);
}

std::vector<uint8_t> bytes(const std::string& items) {
    std::vector<uint8_t> out;
    std::istringstream in(items);
    std::string item;
    while (in >> item) {
        // Masking also covers negative words: w:-2 gives FE FF.
        if (item.rfind("w:", 0) == 0) {
            long v = std::stol(item.substr(2));
            out.push_back(static_cast<uint8_t>(v & 0xFF));
            out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        } else if (item.rfind("op:", 0) == 0) {
            long v = std::stol(item.substr(3));
            // The high byte comes first and is left out below 256: op:257 gives 01 01, op:121
            // gives 79.
            if (v >= 256) out.push_back(static_cast<uint8_t>(v >> 8));
            out.push_back(static_cast<uint8_t>(v & 0xFF));
        } else {
            out.push_back(static_cast<uint8_t>(std::stol(item)));
        }
    }
    return out;
}

}  // namespace qtav_test
