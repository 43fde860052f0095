/*
 * Collects output through temporary files, either from code in this process or from a spawned
 * program. A capture swaps the descriptor for a file and must put it back, by `end` or else by its
 * destructor; the stdio buffers are flushed at each swap so that text lands on the right side of
 * it. A spawned program has descriptors 1 and 2 opened on files that are read once it has ended.
 */
#include "tests/support/programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/temp_files.h"

extern char** environ;

namespace qtav::testing {

FdCapture::FdCapture(int fd) : fd_(fd) {
    char name[] = "/tmp/qtav-capture-XXXXXX";
    file_ = mkstemp(name);
    name_ = name;
    // What the stdio buffers hold was written before the capture.
    std::fflush(nullptr);
    saved_ = dup(fd_);
    dup2(file_, fd_);
}

FdCapture::~FdCapture() {
    // After `end` saved_ is -1 and nothing is left to do; otherwise, as when the body throws, the
    // descriptor is restored here.
    if (saved_ < 0) return;
    std::fflush(nullptr);
    dup2(saved_, fd_);
    close(saved_);
    close(file_);
    unlink(name_.c_str());
}

std::string FdCapture::end() {
    // Buffered text must reach the file before the descriptor points elsewhere.
    std::fflush(nullptr);
    dup2(saved_, fd_);
    close(saved_);
    close(file_);
    saved_ = -1;
    std::string out = file_text(name_);
    unlink(name_.c_str());
    return out;
}

ProgramResult run_program(const std::vector<std::string>& args, const std::string& cwd) {
    TempDir capture;
    std::string out = capture.file("out"), err = capture.file("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ProgramResult r;
    pid_t pid;
    // posix_spawn does not search PATH, so args[0] has to be a path. If the spawn fails, status
    // stays -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // An ended child gives its exit status, a killed one 128 plus the signal: signal 9 gives
        // 137.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = file_text(out);
    r.err = file_text(err);
    return r;
}

}  // namespace qtav::testing
