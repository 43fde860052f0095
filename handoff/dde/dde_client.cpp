/*
 * Carries the client side of one DDE conversation as frames over a Unix stream socket. open
 * connects and sends an Initiate that must be answered with an Ack, request sends one item and
 * waits for its reply, and close trades Terminate frames. A server that lets a time-out pass has
 * its socket path put in silent_, and open then refuses that path at once, so a hung server does
 * not cost a wait per attempt.
 */
#include "handoff/dde/dde_client.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "handoff/dde/dde_wire.h"

namespace hx::dde {

DdeConversation::DdeConversation(int reply_timeout_ms) : timeout_ms_(reply_timeout_ms) {}

DdeConversation::~DdeConversation() { close(); }

// Unread bytes are discarded with the socket, so they cannot be taken for the start of a later
// connection's first frame. A second call is harmless, as fd_ is then -1.
void DdeConversation::drop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
}

void DdeConversation::fall_silent() {
  silent_.insert(server_path_);
  drop();
}

// Connects without blocking: a server whose backlog is full must not hold
// the client longer than the reply time-out (`timed_out` tells so).
static int connect_socket(const std::string& path, int timeout_ms, bool& timed_out) {
  timed_out = false;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // Copies the terminating zero too; the path must already have passed fits_socket_address, as
  // open ensures.
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  if (errno == EINPROGRESS || errno == EAGAIN) {
    pollfd p{fd, POLLOUT, 0};
    int err = 0;
    socklen_t len = sizeof err;
    int ready = ::poll(&p, 1, timeout_ms);
    if (ready == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) return fd;
    // Only an expired poll counts as a time-out; a refused connection does not, so its path may be
    // tried again.
    timed_out = ready == 0;
  }
  ::close(fd);
  return -1;
}

bool DdeConversation::open(const std::string& application, const std::string& topic) {
  // An open conversation is kept without comparing the arguments, so close it before changing
  // application or topic.
  if (is_open()) return true;
  const std::string dir = dde_directory();
  if (!directory_is_private(dir)) return false;
  auto name = socket_name(application);
  if (!name || topic.find('\0') != std::string::npos) return false;
  const std::string path = dir + "/" + *name;
  if (!fits_socket_address(path)) {
    if (!told_path_too_long_)
      std::fprintf(stderr, "hx-wbdde: the DDE directory's path is too long for a socket: %s has %zu bytes, "
                   "a socket path at most %zu\n", path.c_str(), path.size(), kMaxSocketPath);
    told_path_too_long_ = true;
    return false;
  }
  if (silent_.count(path)) return false;
  server_path_ = path;
  bool timed_out = false;
  fd_ = connect_socket(path, timeout_ms_, timed_out);
  if (fd_ < 0) {
    if (timed_out) silent_.insert(path);
    return false;
  }
  std::string hello = application;
  hello += '\0';
  hello += topic;
  if (!send_all(fd_, encode_frame(FrameKind::Initiate, hello))) {
    drop();
    return false;
  }
  auto answer = read_frame(fd_, buffer_, timeout_ms_, &timed_out);
  if (timed_out) {
    fall_silent();
    return false;
  }
  if (!answer || answer->kind != FrameKind::Ack) {
    drop();
    return false;
  }
  return true;
}

std::optional<std::string> DdeConversation::request(const std::string& item) {
  if (!is_open() || item.size() > kMaxPayload) return std::nullopt;  // too long for a frame: not sent
  if (!send_all(fd_, encode_frame(FrameKind::Request, item))) {
    drop();
    return std::nullopt;
  }
  bool timed_out = false;
  auto answer = read_frame(fd_, buffer_, timeout_ms_, &timed_out);
  if (!answer) {
    if (timed_out) fall_silent();
    drop();
    return std::nullopt;
  }
  if (answer->kind == FrameKind::Data) return std::move(answer->payload);
  // A Nack refuses just this item and leaves the conversation open; another kind means the two
  // sides are out of step, so the connection is dropped.
  if (answer->kind != FrameKind::Nack) drop();
  return std::nullopt;
}

void DdeConversation::close() {
  if (!is_open()) return;
  if (send_all(fd_, encode_frame(FrameKind::Terminate))) {
    // The server answers a terminate with its own; wait for it briefly so
    // the server has seen the end before this side goes away.
    bool timed_out = false;
    // The reply's content is ignored. The destructor comes through here too, so destroying an open
    // conversation can block.
    read_frame(fd_, buffer_, timeout_ms_, &timed_out);
    if (timed_out) silent_.insert(server_path_);
  }
  drop();
}

}  // namespace hx::dde
