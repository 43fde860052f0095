/*
 * Sorts command line words into options and parameters, makes local file names absolute, and
 * prints answers with an exit status.
 */
#include "handoff/host/command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace hx::host {

HostCommandLine read_host_command_line(int argc, char** argv) {
  HostCommandLine line;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view word = argv[i];
    // Only the first "--" is dropped: "-- --help --" yields the parameters "--help" and "--".
    // Unknown options count as parameters too.
    if (!options_end && word == "--") {
      options_end = true;
      continue;
    }
    if (!options_end && word == "--help") return {HostCommandLine::Action::Help, {}};
    if (!options_end && word == "--version") return {HostCommandLine::Action::Version, {}};
    line.parameters.emplace_back(word);
  }
  return line;
}

std::string working_directory() {
  std::string dir(4096, '\0');
  // ERANGE means the buffer is too small, so it doubles until the path fits; other errors give an
  // empty string.
  while (::getcwd(dir.data(), dir.size()) == nullptr) {
    if (errno != ERANGE) return {};
    dir.resize(dir.size() * 2);
  }
  dir.resize(dir.find('\0'));
  return dir;
}

std::string absolute_if_local_file(const std::string& parameter) {
  struct stat st {};
  // In /home/u, an existing "./docs//a.html" becomes "/home/u/docs/a.html". Words that name no
  // existing file, such as web addresses, come back unchanged.
  if (parameter.empty() || parameter[0] == '/' || ::stat(parameter.c_str(), &st) != 0) return parameter;
  std::string path = working_directory();
  if (path.empty()) return parameter;
  // "." and empty components add nothing; ".." stays, as the file system
  // reads it through symbolic links.
  std::string_view rest = parameter;
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view component = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (component.empty() || component == ".") continue;
    if (path.back() != '/') path += '/';
    path += component;
  }
  return path;
}

int answer(const char* program, const std::string& text) {
  errno = 0;
  bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // Output is buffered, so a full disk may show only at the flush; both results count.
  if (std::fflush(stdout) == 0 && written) return 0;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program, std::strerror(errno ? errno : EIO));
  return 1;
}

}  // namespace hx::host
