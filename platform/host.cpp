/*
 * Reads the process's environment and executable path from the host, and sets process-wide signal
 * and heap behaviour. The functions keep no state of their own, but one order matters:
 * ignore_broken_pipes must run before write_standard_output for a closed pipe to be reported as an
 * error.
 */
#include "platform/host.h"

#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace qtav::platform {

std::vector<std::pair<std::string, std::string>> environment(const std::function<bool(std::string_view)>& wanted) {
    std::vector<std::pair<std::string, std::string>> variables;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry = *e;
        size_t eq = entry.find('=');
        // The first '=' splits the entry, so "A=b=c" gives "A" and "b=c"; `wanted` never sees an
        // empty name.
        if (eq == std::string_view::npos || eq == 0 || !wanted(entry.substr(0, eq))) continue;
        variables.emplace_back(std::string(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
    }
    return variables;
}

std::string program_path(std::string_view fallback) {
    std::vector<char> buf(4096);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    // readlink cuts a long path silently, so a result filling all 4095 bytes may be incomplete and
    // is refused.
    if (n > 0 && static_cast<size_t>(n) < buf.size() - 1) return std::string(buf.data(), static_cast<size_t>(n));
    return std::string(fallback);
}

void ignore_broken_pipes() { ::signal(SIGPIPE, SIG_IGN); }

void keep_memory_until_exit() {
    ::mallopt(M_MMAP_MAX, 0);
    ::mallopt(M_TRIM_THRESHOLD, -1);
    // Each growth of the heap takes this much more, so that the run's few
    // large blocks cost one or two growths rather than one each.
    ::mallopt(M_TOP_PAD, 2 << 20);
}

bool write_standard_output(std::string_view program, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, hence EIO.
            const char* reason = std::strerror(n < 0 ? errno : EIO);
            std::string line = std::string(program) + ": cannot write to standard output: " + reason + "\n";
            (void)!::write(STDERR_FILENO, line.data(), line.size());
            return false;
        }
        // After a short write, only the rest is tried again.
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace qtav::platform
