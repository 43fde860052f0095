// hxdde-browser: serves the browser's DDE name "NETSCAPE" for a desktop
// browser, so hx-wbdde can hand files over on this system.
//
//   hxdde-browser
//
// A request on WWW_OpenURL opens its URL with the program named by $BROWSER,
// else xdg-open, started detached. WWW_Version and WWW_Activate are accepted
// and answered with "1" (a desktop browser brings itself to the front when it
// opens a page). Runs until interrupted or terminated.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "handoff/dde/dde_server.h"

extern char** environ;

namespace {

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

void open_in_browser(const std::string& url) {
  const char* browser = std::getenv("BROWSER");
  std::string program = browser && *browser ? browser : "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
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
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], &fa, &attr, argv, environ) != 0)
    std::fprintf(stderr, "hxdde-browser: cannot start %s\n", program.c_str());
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
}

}  // namespace

int main() {
  ::signal(SIGCHLD, SIG_IGN);  // started browsers are not waited for
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);  // before the server's thread starts

  hx::dde::DdeServer server(
      "NETSCAPE",
      {[](const std::string& topic) {
         return topic == "WWW_Version" || topic == "WWW_OpenURL" || topic == "WWW_Activate";
       },
       [](const std::string& topic, const std::string& item) -> std::optional<std::string> {
         if (topic == "WWW_OpenURL") open_in_browser(url_of(item));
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
