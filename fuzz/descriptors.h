// Descriptor checks shared by the fuzz targets that run whole compilations.
#pragma once
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>

// Descriptors open in this process (the harness's own included).
inline std::set<int> open_descriptors() {
    std::set<int> fds;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') fds.insert(std::atoi(e->d_name));
        fds.erase(dirfd(d));
        closedir(d);
    }
    return fds;
}

// A run must close every file it opened, however it ends (a run that
// ended with an error used to leave its sources and its error file open,
// until no file could be opened in a long fuzzing process). A descriptor
// left open is a finding; QTAV_FUZZ_ALLOW_FD_LEAK=1 closes it instead, to
// fuzz on past such a fault.
inline void close_leaked_descriptors(const char* target, const std::set<int>& before) {
    for (int fd : open_descriptors()) {
        if (before.count(fd)) continue;
        if (!getenv("QTAV_FUZZ_ALLOW_FD_LEAK")) {
            std::fprintf(stderr, "%s finding: a run left descriptor %d open\n", target, fd);
            std::abort();
        }
        close(fd);
    }
}
