// Helpers of the hand-off tests: private temporary directories, a child
// process with piped standard streams, and a fake browser that serves the
// browser's DDE name and records what reaches it.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sys/types.h>
#include <string>
#include <vector>

#include "handoff/dde/dde_server.h"

namespace hx::test {

// A fresh directory of mode 0700, removed with its contents at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& content, int mode = 0644) const;
  std::string read(const std::string& name) const;

 private:
  std::string path_;
};

// A child process. Standard input and output are pipes; standard error goes
// to a pipe as well, so a test can tell that nothing was written there.
class Child {
 public:
  // `env` changes the test's own environment: a value sets a variable,
  // nullopt removes it. `cwd`, when not empty, is the child's working
  // directory.
  Child(const std::vector<std::string>& argv, const std::map<std::string, std::optional<std::string>>& env,
        const std::string& cwd = "");
  ~Child();

  void write_stdin(const std::string& text);
  void close_stdin();
  // Waits up to `timeout_ms` for the child to end; its exit status, or
  // nullopt while it still runs.
  std::optional<int> wait(int timeout_ms);
  bool running();
  // Kills a child that is still running (a failing test must not leave it).
  void kill();
  long elapsed_ms() const;  // from start to end (or to now)
  std::string output();     // standard output so far
  std::string errors();     // standard error so far
  int pid() const { return pid_; }

 private:
  void drain();

  int pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string out_text_, err_text_;
  long start_ms_ = 0, end_ms_ = -1;
  std::optional<int> status_;
};

// Serves "NETSCAPE" in `dir`, accepts every topic except `refused`, answers
// every request with "1" and records the traffic as lines:
//   "initiate TOPIC", "refuse TOPIC", "request TOPIC ITEM", "terminate TOPIC".
class FakeBrowser {
 public:
  FakeBrowser(const std::string& dir, std::set<std::string> refused = {});
  bool started() const { return started_; }
  std::vector<std::string> traffic();

 private:
  void note(std::string line);

  std::mutex mutex_;
  std::vector<std::string> traffic_;
  std::set<std::string> refused_;
  dde::DdeServer server_;
  bool started_ = false;
};

// The shell script that stands in for the command processor: it writes each
// of its arguments on a line of `record`.
std::string recording_command_processor(const std::string& record);

std::vector<std::string> lines_of(const std::string& text);

long now_ms();

// Starts a process that dies with the test process (so a test that aborts
// leaves nothing running), with standard streams on the given descriptors
// (-1 keeps the test's own), in `cwd` when it is given. An empty `envp`
// keeps the environment and searches PATH. -1 when fork fails; a failed
// exec (or chdir) ends the child with 127.
pid_t spawn_tied(const std::vector<char*>& argv, const std::vector<char*>& envp, int in, int out, int err,
                 const char* cwd = nullptr);

}  // namespace hx::test
