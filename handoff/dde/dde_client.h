// The client side of a DDE conversation: open a conversation with an
// application on a topic, request items as text, close.
#pragma once

#include <optional>
#include <set>
#include <string>

namespace hx::dde {

// How long the client waits for the server's answer to an initiate or a
// request before it takes the server for absent. An application that let
// this time pass once counts as absent for the rest of the conversation
// object's life (the program's run), so a server that accepts and never
// answers costs one wait, not one per step.
constexpr int kReplyTimeoutMs = 3000;

class DdeConversation {
 public:
  explicit DdeConversation(int reply_timeout_ms = kReplyTimeoutMs);
  ~DdeConversation();
  DdeConversation(const DdeConversation&) = delete;
  DdeConversation& operator=(const DdeConversation&) = delete;

  // Opens a conversation with `application` on `topic` through the socket in
  // the DDE directory. True when the server acknowledged. A directory that
  // is not private, a missing socket, a refusal and a silent server all give
  // false, as does an application that did not answer before. A socket
  // path too long for a socket address is said on standard error, once.
  // Asking an open conversation again reports true without traffic.
  bool open(const std::string& application, const std::string& topic);
  bool is_open() const { return fd_ >= 0; }

  // Requests `item` as text and waits for the answer: the data, or nullopt
  // when the server has none, does not answer in time or is gone (a server
  // that is gone leaves the conversation closed).
  std::optional<std::string> request(const std::string& item);

  // Ends the conversation; nothing happens when none is open.
  void close();

 private:
  void drop();
  // The server let the reply time pass: it counts as absent from now on.
  void fall_silent();

  int timeout_ms_;
  int fd_ = -1;
  std::string server_path_;  // socket of the open conversation
  std::string buffer_;
  std::set<std::string> silent_;  // socket paths of applications that did not answer
  bool told_path_too_long_ = false;
};

}  // namespace hx::dde
