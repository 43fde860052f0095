// hxdde-browser: serves the browser's DDE name "NETSCAPE" for a desktop
// browser, so hx-wbdde can hand files over on this system.
//
//   hxdde-browser
//   hxdde-browser --help | --version
//
// A request on WWW_OpenURL opens its URL (a local path as a file:// URL)
// with the commands of $BROWSER tried in turn, else xdg-open, started
// detached. WWW_Version and WWW_Activate are accepted and answered with "1"
// (a desktop browser brings itself to the front when it opens a page). Runs
// until interrupted or terminated.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "handoff/bridge/browser_command.h"
#include "handoff/bridge/file_url.h"
#include "handoff/dde/dde_server.h"
#include "handoff/host/command_line.h"

extern char** environ;

namespace {

constexpr const char* kHelp =
    "usage: hxdde-browser\n"
    "       hxdde-browser --help | --version\n"
    "\n"
    "Serves the DDE name NETSCAPE for hx-wbdde until interrupted or terminated,\n"
    "and opens each handed file (a local path as a file:// URL) with the\n"
    "commands of $BROWSER tried in turn (colon-separated, %s for the URL),\n"
    "else xdg-open.\n"
    "\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n";

constexpr int kWrongCommandLine = 2;

// A browser command still running this long after its start has opened the
// page (or is the browser itself); one that ended sooner with a status
// other than 0 failed, and the next command is tried.
constexpr int kStartCheckMs = 2000;
constexpr int kStartPollMs = 20;

// The item of WWW_OpenURL is "URL,SaveAs,WindowID,Flags,FormData,MIMEType,
// ProgressServer"; the URL itself may hold commas, so the six fields are cut
// off from the end.
std::string url_of(const std::string& item) {
  std::size_t end = item.size();
  for (int field = 0; field < 6; ++field) {
    std::size_t comma = end == 0 ? std::string::npos : item.rfind(',', end - 1);
    if (comma == std::string::npos) return item;  // not the full form: all of it
    end = comma;
  }
  return item.substr(0, end);
}

void log_failure(const std::string& command, const std::string& what) {
  std::fprintf(stderr, "hxdde-browser: %s: %s\n", command.c_str(), what.c_str());
}

// Starts `argv` detached from this server, its standard streams on
// /dev/null; the process id, or -1 with errno set.
pid_t start_detached(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&fa);
  for (int fd = 0; fd <= 2; ++fd) posix_spawn_file_actions_addopen(&fa, fd, "/dev/null", fd ? O_WRONLY : O_RDONLY, 0);
  posix_spawnattr_init(&attr);
  // The browser gets ordinary signal handling, not this server's.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  int error = posix_spawnp(&pid, args[0], &fa, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  if (error != 0) {
    errno = error;
    return -1;
  }
  return pid;
}

// Waits up to kStartCheckMs for `pid`: true when it is still running or
// ended with status 0. One still running is waited for on a thread of its
// own, so it leaves no zombie.
bool started_well(pid_t pid, const std::string& command) {
  for (int waited = 0; waited < kStartCheckMs; waited += kStartPollMs) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r < 0 && errno == EINTR) continue;
    if (r == pid) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
      log_failure(command, WIFEXITED(status) ? "ended with status " + std::to_string(WEXITSTATUS(status))
                                             : "ended by signal " + std::to_string(WTERMSIG(status)));
      return false;
    }
    if (r < 0) return true;  // no longer ours to wait for
    std::this_thread::sleep_for(std::chrono::milliseconds(kStartPollMs));
  }
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return true;
}

// Tries the browser commands in turn until one takes `url`; each failure is
// logged on standard error.
void open_in_browser(const std::string& url) {
  for (const std::string& command : hx::bridge::browser_commands(std::getenv("BROWSER"))) {
    std::string error;
    auto words = hx::bridge::split_command(command, error);
    if (!words) {
      log_failure(command, "not a command: " + error);
      continue;
    }
    if (words->empty()) continue;
    std::vector<std::string> argv = hx::bridge::command_for(*words, url);
    pid_t pid = start_detached(argv);
    if (pid < 0) {
      log_failure(command, std::string("cannot start ") + argv[0] + ": " + std::strerror(errno));
      continue;
    }
    if (started_well(pid, command)) return;
  }
  std::fprintf(stderr, "hxdde-browser: no browser command opened %s\n", url.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  hx::host::HostCommandLine line = hx::host::read_host_command_line(argc, argv);
  if (line.action == hx::host::HostCommandLine::Action::Help) return hx::host::answer("hxdde-browser", kHelp);
  if (line.action == hx::host::HostCommandLine::Action::Version)
    return hx::host::answer("hxdde-browser", std::string("hxdde-browser (qtav) ") + HX_VERSION + "\n");
  if (!line.parameters.empty()) {
    std::fprintf(stderr, "hxdde-browser: unexpected argument %s\nusage: hxdde-browser\n", line.parameters[0].c_str());
    return kWrongCommandLine;
  }

  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);  // before the server's thread starts
  const std::string here = hx::host::working_directory();

  hx::dde::DdeServer server(
      "NETSCAPE",
      {[](const std::string& topic) {
         return topic == "WWW_Version" || topic == "WWW_OpenURL" || topic == "WWW_Activate";
       },
       [&here](const std::string& topic, const std::string& item) -> std::optional<std::string> {
         // The answer does not wait for the browser.
         if (topic == "WWW_OpenURL")
           std::thread(open_in_browser, hx::bridge::browser_argument(url_of(item), here)).detach();
         return std::string("1");
       },
       nullptr});
  if (!server.start()) {
    std::fprintf(stderr, "hxdde-browser: %s\n", server.error().c_str());
    return 1;
  }
  int sig = 0;
  sigwait(&stop, &sig);
  server.stop();
  return 0;
}
