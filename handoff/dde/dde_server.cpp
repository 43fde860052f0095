/*
 * Serves one application name over a local stream socket. start() prepares the directory, the
 * socket and a wake pipe, then launches a thread that runs serve(). That thread alone handles the
 * connections: it polls, collects bytes per connection, cuts frames out of them and answers
 * through the hooks, so hooks run on it and a slow hook delays every client. stop() writes to the
 * pipe and joins the thread before it closes the descriptors that serve() polls.
 */
#include "handoff/dde/dde_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "handoff/dde/dde_wire.h"

namespace hx::dde {
namespace {

// One client. `buffer` keeps bytes that do not yet make a whole frame, and an fd of -1 marks an
// ended connection until serve() sweeps it out.
struct Connection {
  int fd;
  std::string buffer;
  std::string topic;
  bool open = false;  // initiate acknowledged
};

// Folds ASCII letters only, whatever the locale, so "Netscape" equals "NETSCAPE" while other bytes
// must match exactly.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

// The path must already have passed fits_socket_address: the copy includes the terminating NUL and
// checks no bounds.
sockaddr_un address_of(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return addr;
}

// True when some server answers on `path`.
bool socket_in_use(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  auto addr = address_of(path);
  bool used = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return used;
}

}  // namespace

DdeServer::DdeServer(std::string application, DdeServerHooks hooks, std::string dir)
    : application_(std::move(application)),
      hooks_(std::move(hooks)),
      dir_(dir.empty() ? dde_directory() : std::move(dir)) {}

DdeServer::~DdeServer() { stop(); }

bool DdeServer::start() {
  if (listen_fd_ >= 0) return true;
  // An existing directory is fine here; the privacy check that follows decides whether it may be
  // used.
  if (::mkdir(dir_.c_str(), 0700) != 0 && errno != EEXIST) {
    error_ = "cannot create " + dir_ + ": " + std::strerror(errno);
    return false;
  }
  if (!directory_is_private(dir_)) {
    error_ = dir_ + " is not a directory of this user closed to others";
    return false;
  }
  auto name = socket_name(application_);
  if (!name) {
    error_ = "application name unusable as socket name: " + application_;
    return false;
  }
  path_ = dir_ + "/" + *name;
  if (!fits_socket_address(path_)) {
    error_ = "the DDE directory's path is too long for a socket: " + path_ + " has " +
             std::to_string(path_.size()) + " bytes, a socket path at most " + std::to_string(kMaxSocketPath);
    path_.clear();
    return false;
  }
  struct stat st {};
  if (::lstat(path_.c_str(), &st) == 0) {
    // Only a socket on which nobody answers is removed. Any other kind of file, or a live server's
    // socket, makes start() fail and stays in place.
    if (!S_ISSOCK(st.st_mode) || socket_in_use(path_)) {
      error_ = path_ + " is in use";
      return false;
    }
    ::unlink(path_.c_str());  // left behind by a server that ended
  }
  listen_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  auto addr = address_of(path_);
  if (listen_fd_ < 0 || ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_fd_, 16) != 0 || ::pipe2(wake_, O_CLOEXEC) != 0) {
    error_ = "cannot listen on " + path_ + ": " + std::strerror(errno);
    // stop() also undoes a partial setup: the thread is not running yet, so it only closes what
    // was opened. The message is built first because the cleanup may change errno.
    stop();
    return false;
  }
  // Remembered so that stop() unlinks the path only while it still names this server's socket, not
  // one that replaced it.
  if (::lstat(path_.c_str(), &st) == 0) socket_inode_ = st.st_ino;
  thread_ = std::thread([this] { serve(); });
  return true;
}

void DdeServer::stop() {
  if (thread_.joinable()) {
    char c = 'x';
    (void)!::write(wake_[1], &c, 1);
    thread_.join();
  }
  if (listen_fd_ >= 0) {
    ::close(listen_fd_);
    listen_fd_ = -1;
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0 && st.st_ino == socket_inode_) ::unlink(path_.c_str());
  }
  for (int& fd : wake_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void DdeServer::serve() {
  std::vector<Connection> conns;
  auto end_conversation = [&](Connection& c) {
    if (c.open && hooks_.terminate) hooks_.terminate(c.topic);
    ::close(c.fd);
    c.fd = -1;
  };
  // Handles the frames that have arrived; false when the connection ends.
  auto handle = [&](Connection& c) {
    for (;;) {
      std::optional<Frame> frame;
      bool error = false;
      // Without an error, false just means the frame is incomplete, so the connection stays and
      // waits for more bytes.
      if (!decode_frame(c.buffer, frame, error)) return !error;
      switch (frame->kind) {
        case FrameKind::Initiate: {
          if (c.open) return false;
          auto nul = frame->payload.find('\0');
          // For "NETSCAPE\0Topic" the NUL is at 8: bytes 0-7 are the name and the topic starts at
          // 9. A payload without a NUL is refused.
          bool ok = nul != std::string::npos && same_name(frame->payload.substr(0, nul), application_);
          c.topic = ok ? frame->payload.substr(nul + 1) : std::string();
          ok = ok && (!hooks_.initiate || hooks_.initiate(c.topic));
          send_all(c.fd, encode_frame(ok ? FrameKind::Ack : FrameKind::Nack));
          if (!ok) return false;
          c.open = true;
          break;
        }
        case FrameKind::Request: {
          if (!c.open) return false;
          std::optional<std::string> data;
          if (hooks_.request) data = hooks_.request(c.topic, frame->payload);
          send_all(c.fd, data ? encode_frame(FrameKind::Data, *data) : encode_frame(FrameKind::Nack));
          break;
        }
        case FrameKind::Terminate:
          // The hook runs before the answer, so a client that has its
          // answer knows the server has seen the end.
          if (c.open && hooks_.terminate) hooks_.terminate(c.topic);
          // Cleared so that end_conversation does not run the terminate hook a second time.
          c.open = false;
          send_all(c.fd, encode_frame(FrameKind::Terminate));
          return false;
        default:
          return false;  // only a client's frames are valid here
      }
    }
  };

  for (;;) {
    // Rebuilt each round: slot 0 is the wake pipe, slot 1 the listener, and conns[i] sits in slot
    // 2 + i. Connections are therefore erased or added only after the loop that uses these
    // indexes.
    std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listen_fd_, POLLIN, 0}};
    for (auto& c : conns) fds.push_back({c.fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents) break;
    for (std::size_t i = 0; i < conns.size(); ++i) {
      if (!fds[2 + i].revents) continue;
      Connection& c = conns[i];
      char chunk[4096];
      ssize_t n = ::recv(c.fd, chunk, sizeof chunk, 0);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n > 0) c.buffer.append(chunk, static_cast<std::size_t>(n));
      // Zero bytes mean the client closed its end. That ends the conversation just as a protocol
      // error or a failed receive does.
      if (n <= 0 || !handle(c)) end_conversation(c);
    }
    std::erase_if(conns, [](const Connection& c) { return c.fd < 0; });
    if (fds[1].revents & POLLIN) {
      int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) conns.push_back(Connection{fd, {}, {}});
    }
  }
  // Clients still connected when serving stops get their terminate hook too.
  for (auto& c : conns) end_conversation(c);
}

}  // namespace hx::dde
