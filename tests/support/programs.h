// Output caught while code runs in this process, and other programs run
// with their output collected.
#pragma once
#include <string>
#include <vector>

namespace qtav::testing {

// Points file descriptor `fd` at a fresh temporary file; `end` puts the old
// descriptor back and gives what was written.
class FdCapture {
public:
    explicit FdCapture(int fd);
    ~FdCapture();
    FdCapture(const FdCapture&) = delete;
    FdCapture& operator=(const FdCapture&) = delete;
    std::string end();

private:
    int fd_, saved_ = -1, file_ = -1;
    std::string name_;
};

// Output of a file descriptor (1 for standard output) while `body` runs.
template <typename F>
std::string capture_fd(int fd, F body) {
    FdCapture capture(fd);
    body();
    return capture.end();
}

struct ProgramResult {
    int status = -1;
    std::string out, err;
};

// Runs a program (args[0], a path) with the given arguments, its output
// collected; `cwd` is the directory it runs in, when not empty.
ProgramResult run_program(const std::vector<std::string>& args, const std::string& cwd = "");

}  // namespace qtav::testing
