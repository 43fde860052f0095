/*
 * Runs a parameter string through a command processor and blocks until that process ends.
 * run_command_processor reads COMSPEC and PATH, has command_processor_argv build the argument
 * vector, spawns it and polls for its end while calling pump. Without COMSPEC the vector is a
 * shell call whose script comes from script_for_command, which uses find_program to resolve the
 * program START names. START's script puts that program in the background, so the wait covers the
 * shell and not the program.
 */
#include "handoff/comproc/command_processor.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace hx::comproc {
namespace {

constexpr int kPumpIntervalMs = 20;
constexpr std::string_view kExe = ".exe";

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return lower(x) == lower(y); });
}

bool ends_with_exe(std::string_view s) {
  // Strictly longer, so the bare name ".exe" is not cut down to an empty one.
  return s.size() > kExe.size() && same_ignoring_case(s.substr(s.size() - kExe.size()), kExe);
}

bool is_executable_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Quotes a word for the POSIX shell.
std::string shell_quote(std::string_view word) {
  // Inside single quotes only the quote itself needs care: it closes the string, adds an escaped
  // quote and reopens, so it's becomes 'it'\''s'.
  std::string out = "'";
  for (char c : word) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

// With quote set, each word reaches the shell as one literal argument; without it the shell
// interprets the words, so operators and variables in a plain command work.
std::string join_from(const std::vector<std::string>& words, std::size_t first, bool quote) {
  std::string out;
  for (std::size_t i = first; i < words.size(); ++i) {
    if (!out.empty()) out += ' ';
    out += quote ? shell_quote(words[i]) : words[i];
  }
  return out;
}

bool is_switch(const std::string& w) { return w.size() >= 2 && w[0] == '/'; }

// The shell script for a command of the command processor.
std::string script_for_command(const std::vector<std::string>& words, std::size_t first,
                               const std::string& path_list) {
  if (first < words.size() && same_ignoring_case(words[first], "start")) {
    std::size_t prog = first + 1;
    while (prog < words.size() && is_switch(words[prog])) ++prog;  // START's own switches
    if (prog >= words.size()) return "exit 0";
    auto found = find_program(words[prog], path_list);
    // An unresolved name goes in as written and the shell looks it up itself; because of the
    // trailing & a failure there does not show in the script's status.
    std::string program = found ? *found : words[prog];
    // Started in the background of a shell that then ends: the program
    // lives on detached from this one.
    std::string script = shell_quote(program);
    if (prog + 1 < words.size()) script.append(" ").append(join_from(words, prog + 1, true));
    return script.append(" </dev/null >/dev/null 2>&1 &");
  }
  return join_from(words, first, false);
}

}  // namespace

std::vector<std::string> split_words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false, quoted = false;
  for (char c : text) {
    if (c == '"') {
      // A quote toggles grouping and also starts a word, so "" yields an empty word; an unclosed
      // quote runs to the end of the text.
      quoted = !quoted;
      in_word = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

namespace {
std::string in_folder(const std::string& dir, const std::string& name) {
  std::string path = dir;
  path.push_back('/');
  return path.append(name);
}
}  // namespace

std::optional<std::string> find_program(const std::string& name, const std::string& path_list) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos)
    return is_executable_file(name) ? std::optional<std::string>(name) : std::nullopt;
  // For "Netscape.exe" bare is "Netscape"; for "Netscape" with_exe is "Netscape.exe". Either way
  // the scan below finds an executable named netscape.
  std::string bare = ends_with_exe(name) ? name.substr(0, name.size() - kExe.size()) : name;
  std::string with_exe = bare + std::string(kExe);
  std::size_t start = 0;
  for (;;) {
    std::size_t colon = path_list.find(':', start);
    std::string dir = path_list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (dir.empty()) dir.push_back('.');  // an empty entry is the working folder
    const std::string candidate = in_folder(dir, name);
    if (is_executable_file(candidate)) return candidate;
    std::vector<std::string> matches;
    if (DIR* d = ::opendir(dir.c_str())) {
      while (dirent* e = ::readdir(d)) {
        std::string entry = e->d_name;
        if ((same_ignoring_case(entry, bare) || same_ignoring_case(entry, with_exe)) &&
            is_executable_file(in_folder(dir, entry)))
          matches.push_back(entry);
      }
      ::closedir(d);
    }
    // The order of readdir is unspecified; taking the smallest name makes the choice repeatable.
    // Capitals sort first, so NETSCAPE wins over netscape.
    if (!matches.empty()) return in_folder(dir, *std::min_element(matches.begin(), matches.end()));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return std::nullopt;
}

std::vector<std::string> command_processor_argv(const std::string& parameters, const std::string& comspec,
                                                const std::string& path_list) {
  std::vector<std::string> words = split_words(parameters);
  if (!comspec.empty()) {
    // Switches such as /C are passed on untouched here, for the named program to interpret.
    words.insert(words.begin(), comspec);
    return words;
  }
  // Switches before the command; "/C" and "/K" (the same here, as nothing
  // stays to read further commands) mark its start.
  std::size_t i = 0;
  while (i < words.size() && is_switch(words[i])) {
    bool command_follows = same_ignoring_case(words[i], "/c") || same_ignoring_case(words[i], "/k");
    ++i;
    // Stopping here keeps a command that itself begins with a slash, such as /usr/bin/env, from
    // being taken for a switch. For "/Q /C Start Netscape.exe" i ends at 2, on Start.
    if (command_follows) break;
  }
  return {"/bin/sh", "-c", script_for_command(words, i, path_list)};
}

bool run_command_processor(const std::string& parameters, const std::function<void(int)>& pump) {
  const char* comspec = std::getenv("COMSPEC");
  const char* path = std::getenv("PATH");
  std::vector<std::string> args =
      command_processor_argv(parameters, comspec ? comspec : "", path ? path : "/usr/bin:/bin");
  std::vector<char*> argv;
  // These pointers refer into args, which must stay unchanged until the spawn returns.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd <= 2; ++fd)
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  posix_spawnattr_init(&attr);
  // The child starts with ordinary signal handling whatever this program
  // ignores or blocks.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // The signal mask and default set above take effect only through these flags.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  int rc = ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return false;

  for (;;) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    // Ends once the child is reaped or waitpid fails for good; an interrupted call is retried
    // after a pump. The exit status is not examined, so the result true means started, not
    // successful.
    if (r == pid || (r < 0 && errno != EINTR)) break;
    pump(kPumpIntervalMs);
  }
  return true;
}

}  // namespace hx::comproc
