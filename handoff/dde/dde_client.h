// The client side of a DDE conversation: open a conversation with an
// application on a topic, request items as text, close.
#pragma once

#include <optional>
#include <string>

namespace hx::dde {

// How long the client waits for the server's answer to an initiate or a
// request before it takes the server for absent.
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
  // false. Asking an open conversation again reports true without traffic.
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

  int timeout_ms_;
  int fd_ = -1;
  std::string buffer_;
};

}  // namespace hx::dde
