/*
 * Runs the programs under test as child processes and plays the browser's end of the DDE exchange
 * for them. A Child merges the environment, opens three pipes and hands both to spawn_tied; from
 * then on wait, output and errors empty the pipes into strings, and the exit status is kept once
 * the process is reaped. FakeBrowser hangs hooks on a DdeServer that append to a list under a
 * mutex, from which traffic hands out a copy. TempDir supplies the directories for sockets and
 * scripts.
 */
#include "support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace hx::test {

// The steady clock does not follow changes of the system time, so just the difference of two
// values has a meaning.
long now_ms() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

pid_t spawn_tied(const std::vector<char*>& argv, const std::vector<char*>& envp, int in, int out, int err,
                 const char* cwd) {
  // Taken before the fork, so that the child can tell whether its parent has changed.
  pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  // Only async-signal-safe calls from here to exec.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // A parent that ended before prctl took effect sends no death signal; the child then sees
  // another parent and leaves by itself.
  if (::getppid() != parent) ::_exit(127);
  // dup2 clears close-on-exec on the copy, so 0, 1 and 2 survive exec while the O_CLOEXEC
  // originals are closed by it.
  if ((in >= 0 && ::dup2(in, 0) < 0) || (out >= 0 && ::dup2(out, 1) < 0) || (err >= 0 && ::dup2(err, 2) < 0))
    ::_exit(127);
  if (cwd && ::chdir(cwd) != 0) ::_exit(127);
  if (envp.empty())
    ::execvp(argv[0], argv.data());
  else
    ::execve(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

TempDir::TempDir() {
  // mkdtemp writes the final name over the six X, so it needs a writable string.
  std::string tmpl = (std::filesystem::temp_directory_path() / "hxtest-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
  ::chmod(path_.c_str(), 0700);
}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may have taken its own rights away; remove_all needs them back. The error_code forms
  // keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& content, int mode) const {
  // The unnamed stream is closed at the end of this statement, so a script is complete, and no
  // longer open for writing, before it is run.
  std::ofstream(file(name), std::ios::binary) << content;
  ::chmod(file(name).c_str(), static_cast<mode_t>(mode));
}

std::string TempDir::read(const std::string& name) const {
  // A missing file reads as an empty string, which lets tests poll for a record.
  std::ifstream in(file(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Child::Child(const std::vector<std::string>& argv, const std::map<std::string, std::optional<std::string>>& env,
             const std::string& cwd) {
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    auto eq = kv.find('=');
    if (eq != std::string::npos) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  for (auto& [k, v] : env) {
    if (v)
      vars[k] = *v;
    else
      vars.erase(k);
  }
  std::vector<std::string> env_text;
  for (auto& [k, v] : vars) env_text.push_back(k + "=" + v);
  std::vector<char*> envp, args;
  // These pointers lead into env_text, which must not grow or go away before spawn_tied has
  // forked.
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_copy = argv;
  for (auto& a : argv_copy) args.push_back(a.data());
  args.push_back(nullptr);

  int in[2], out[2], err[2];
  // Without O_CLOEXEC the child would inherit the write end of its own input and not see the end
  // after close_stdin.
  if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC))
    throw std::runtime_error("pipe failed");
  start_ms_ = now_ms();
  pid_ = spawn_tied(args, envp, in[0], out[1], err[1], cwd.empty() ? nullptr : cwd.c_str());
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
  if (pid_ < 0) throw std::runtime_error("cannot start " + argv[0]);
  ::fcntl(out_, F_SETFL, O_NONBLOCK);
  ::fcntl(err_, F_SETFL, O_NONBLOCK);
}

Child::~Child() {
  // Comes first because kill waits, and wait still reads from both output pipes.
  kill();
  close_stdin();
  if (out_ >= 0) ::close(out_);
  if (err_ >= 0) ::close(err_);
}

void Child::write_stdin(const std::string& text) {
  if (in_ >= 0) (void)!::write(in_, text.data(), text.size());
}

void Child::close_stdin() {
  if (in_ >= 0) ::close(in_);
  in_ = -1;
}

void Child::drain() {
  char buf[4096];
  ssize_t n;
  while ((n = ::read(out_, buf, sizeof buf)) > 0) out_text_.append(buf, static_cast<std::size_t>(n));
  while ((n = ::read(err_, buf, sizeof buf)) > 0) err_text_.append(buf, static_cast<std::size_t>(n));
}

std::optional<int> Child::wait(int timeout_ms) {
  const long deadline = now_ms() + timeout_ms;
  while (!status_) {
    int st = 0;
    // Draining in each round keeps a child that writes more than a pipe holds from blocking for
    // ever.
    if (::waitpid(pid_, &st, WNOHANG) == pid_) {
      end_ms_ = now_ms();
      // Death by a signal is reported as a shell does: SIGKILL, 9, gives 137.
      status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      break;
    }
    drain();
    if (now_ms() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Fetches what the child wrote between the last round and its end.
  drain();
  return status_;
}

bool Child::running() { return !wait(0); }

void Child::kill() {
  // Once reaped, the process number may belong to another process, so it gets no signal.
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    wait(5000);
  }
}

long Child::elapsed_ms() const { return (end_ms_ >= 0 ? end_ms_ : now_ms()) - start_ms_; }

std::string Child::output() {
  drain();
  return out_text_;
}

std::string Child::errors() {
  drain();
  return err_text_;
}

// server_ is declared after the mutex, the list and the refused set, so it is destroyed before
// them and its hooks do not outlive what they use.
FakeBrowser::FakeBrowser(const std::string& dir, std::set<std::string> refused)
    : refused_(std::move(refused)),
      server_("NETSCAPE",
              dde::DdeServerHooks{
                  [this](const std::string& topic) {
                    bool ok = !refused_.count(topic);
                    note((ok ? "initiate " : "refuse ") + topic);
                    return ok;
                  },
                  [this](const std::string& topic, const std::string& item) -> std::optional<std::string> {
                    note("request " + topic + " " + item);
                    return std::string("1");
                  },
                  [this](const std::string& topic) { note("terminate " + topic); }},
              dir) {
  started_ = server_.start();
}

void FakeBrowser::note(std::string line) {
  std::lock_guard lock(mutex_);
  traffic_.push_back(std::move(line));
}

std::vector<std::string> FakeBrowser::traffic() {
  std::lock_guard lock(mutex_);
  return traffic_;
}

// The record is emptied first, so a run without arguments leaves an empty file. The path stands in
// single quotes and must not contain one.
std::string recording_command_processor(const std::string& record) {
  return "#!/bin/sh\n: > '" + record + "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record + "'; done\n";
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

}  // namespace hx::test
