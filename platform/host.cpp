#include "platform/host.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace qtav::platform {

std::optional<std::string> environment_variable(std::string_view name) {
    std::string n(name);
    if (n.empty() || n.find('=') != std::string::npos) return std::nullopt;
    const char* v = std::getenv(n.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

std::string program_path(std::string_view fallback) {
    std::vector<char> buf(4096);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n > 0 && static_cast<size_t>(n) < buf.size() - 1) return std::string(buf.data(), static_cast<size_t>(n));
    return std::string(fallback);
}

void ignore_broken_pipes() { ::signal(SIGPIPE, SIG_IGN); }

}  // namespace qtav::platform
