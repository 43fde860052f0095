// A compile run with its fixed buffers, for tests that emit code and write
// modules without a source: texts and link entries are placed directly.
#pragma once
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "translator/driver/compile_run.h"

namespace qtav::testing {

struct TestRun {
    std::unique_ptr<CompileRun> owned = std::make_unique<CompileRun>();
    CompileRun& run = *owned;
    std::string source_text = "\n  top\n";

    TestRun() {
        run.code_block.reset(new uint8_t[CODE_BUFFER_SIZE]());
        run.pool_block.reset(new uint8_t[POOL_SIZE]());
        run.image_block.reset(new uint8_t[MODULE_LIMIT]());
        run.code.bytes = run.code_block.get();
        run.pool.area = run.pool_block.get();
        run.image.bytes = run.image_block.get();
        run.links.entries.resize(LINK_INITIAL_ENTRIES);
        // A source position, for messages that show an excerpt.
        run.source.window = source_text.data();
        run.source.current.line_start = source_text.data() + 1;
        run.source.current.cursor = source_text.data() + 5;
        run.source.current.line = 1;
        std::strcpy(run.source.current.file_name, "t.q");
        prepare_header(run);
    }

    // Places a text in the pool as the pool does: length word and bytes,
    // directly below the previous text.
    uint16_t text(std::string_view s) {
        run.pool.free = static_cast<uint16_t>(run.pool.free - (s.size() + 2));
        uint8_t* p = run.pool.area + run.pool.free;
        p[0] = static_cast<uint8_t>(s.size());
        p[1] = static_cast<uint8_t>(s.size() >> 8);
        std::memcpy(p + 2, s.data(), s.size());
        return run.pool.free;
    }

    uint16_t link(LinkKind kind, std::string_view name, uint32_t value = 0, uint8_t mark = 0) {
        uint16_t index = ++run.links.count;
        run.links.entries[index] = LinkEntry{value, text(name), static_cast<uint8_t>(kind), mark};
        return index;
    }

    std::vector<uint8_t> code() const { return {run.code.bytes, run.code.bytes + run.code.code_length}; }
};

// A fresh directory below the system's temporary directory.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qtav-test-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string file(std::string_view name) const { return (path / name).string(); }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

inline std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::string& path, std::string_view content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Whether the file system under `dir` keeps user attributes.
inline bool user_attributes_supported(const std::string& dir) {
    std::string probe = dir + "/xattr-probe";
    write_file(probe, "");
    bool ok = setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    unlink(probe.c_str());
    return ok;
}

inline std::vector<uint8_t> attribute(const std::string& path, const std::string& name) {
    std::vector<uint8_t> value(4096);
    ssize_t n = getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    if (n < 0) return {};
    value.resize(static_cast<size_t>(n));
    return value;
}

// Output of a file descriptor (1 for standard output) while `body` runs.
template <typename F>
std::string capture_fd(int fd, F body) {
    char name[] = "/tmp/qtav-capture-XXXXXX";
    int tmp = mkstemp(name);
    int saved = dup(fd);
    dup2(tmp, fd);
    try {
        body();
    } catch (...) {
        dup2(saved, fd);
        close(saved);
        close(tmp);
        unlink(name);
        throw;
    }
    dup2(saved, fd);
    close(saved);
    close(tmp);
    std::ifstream in(name, std::ios::binary);
    std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    unlink(name);
    return out;
}

}  // namespace qtav::testing
