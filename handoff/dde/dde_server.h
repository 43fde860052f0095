// The server side of DDE: serves one application name, answering initiates
// and requests through hooks. Test fakes and bridges to real programs are
// built on it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace hx::dde {

struct DdeServerHooks {
  // Whether to accept a conversation on `topic`. Unset: accept every topic.
  std::function<bool(const std::string& topic)> initiate;
  // The data for `item` in a conversation on `topic`; nullopt refuses it.
  // Unset: refuse every request.
  std::function<std::optional<std::string>(const std::string& topic, const std::string& item)> request;
  // The client ended the conversation on `topic` (by terminate or by going
  // away).
  std::function<void(const std::string& topic)> terminate;
};

class DdeServer {
 public:
  DdeServer(std::string application, DdeServerHooks hooks, std::string dir = {});
  ~DdeServer();
  DdeServer(const DdeServer&) = delete;
  DdeServer& operator=(const DdeServer&) = delete;

  // Creates the DDE directory (mode 0700) when it is missing, checks that it
  // is private, listens on the application's socket and serves on a thread
  // of its own. False with `error()` set when any of this fails, also when
  // another server already serves the name.
  bool start();
  // Stops serving, closes every conversation and removes the socket.
  void stop();

  const std::string& error() const { return error_; }
  const std::string& socket_file() const { return path_; }

 private:
  void serve();

  std::string application_;
  DdeServerHooks hooks_;
  std::string dir_;
  std::string path_;
  std::string error_;
  int listen_fd_ = -1;
  int wake_[2] = {-1, -1};
  unsigned long socket_inode_ = 0;
  std::thread thread_;
};

}  // namespace hx::dde
