#include "handoff/dde/dde_client.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "handoff/dde/dde_wire.h"

namespace hx::dde {

DdeConversation::DdeConversation(int reply_timeout_ms) : timeout_ms_(reply_timeout_ms) {}

DdeConversation::~DdeConversation() { close(); }

void DdeConversation::drop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
}

// Connects without blocking: a server whose backlog is full must not hold
// the client longer than the reply time-out.
static int connect_socket(const std::string& path, int timeout_ms) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  if (errno == EINPROGRESS || errno == EAGAIN) {
    pollfd p{fd, POLLOUT, 0};
    int err = 0;
    socklen_t len = sizeof err;
    if (::poll(&p, 1, timeout_ms) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 &&
        err == 0)
      return fd;
  }
  ::close(fd);
  return -1;
}

bool DdeConversation::open(const std::string& application, const std::string& topic) {
  if (is_open()) return true;
  const std::string dir = dde_directory();
  if (!directory_is_private(dir)) return false;
  auto path = socket_path(dir, application);
  if (!path || topic.find('\0') != std::string::npos) return false;
  fd_ = connect_socket(*path, timeout_ms_);
  if (fd_ < 0) return false;
  std::string hello = application;
  hello += '\0';
  hello += topic;
  if (!send_all(fd_, encode_frame(FrameKind::Initiate, hello))) {
    drop();
    return false;
  }
  auto answer = read_frame(fd_, buffer_, timeout_ms_);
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
  auto answer = read_frame(fd_, buffer_, timeout_ms_);
  if (!answer) {
    drop();
    return std::nullopt;
  }
  if (answer->kind == FrameKind::Data) return std::move(answer->payload);
  if (answer->kind != FrameKind::Nack) drop();
  return std::nullopt;
}

void DdeConversation::close() {
  if (!is_open()) return;
  if (send_all(fd_, encode_frame(FrameKind::Terminate))) {
    // The server answers a terminate with its own; wait for it briefly so
    // the server has seen the end before this side goes away.
    read_frame(fd_, buffer_, timeout_ms_);
  }
  drop();
}

}  // namespace hx::dde
