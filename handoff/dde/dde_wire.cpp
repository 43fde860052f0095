/*
 * Turns messages into length-prefixed frames and back, and moves them over a socket. Receivers
 * append whatever bytes arrive to a buffer of their own and call decode_frame until it finds no
 * complete frame, so frames may arrive split or several at once. The rest settles where sockets
 * live: the directory, the check that it is private, and the file name made from an application
 * name.
 */
#include "handoff/dde/dde_wire.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace hx::dde {

std::string encode_frame(FrameKind kind, std::string_view payload) {
  std::string out;
  out.reserve(kFrameHeaderBytes + payload.size());
  out += static_cast<char>(kind);
  auto n = static_cast<std::uint32_t>(payload.size());
  // Lowest byte first, whatever the machine's byte order: a length of 300 (0x12C) goes out as 2C
  // 01 00 00.
  for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
  out.append(payload);
  return out;
}

static bool known_kind(char c) {
  switch (static_cast<FrameKind>(c)) {
    case FrameKind::Initiate:
    case FrameKind::Ack:
    case FrameKind::Nack:
    case FrameKind::Request:
    case FrameKind::Data:
    case FrameKind::Terminate:
      return true;
  }
  return false;
}

bool decode_frame(std::string& buffer, std::optional<Frame>& frame, bool& error) {
  frame.reset();
  error = false;
  if (buffer.empty()) return false;
  // The first byte is enough to reject a stream, so a wrong kind fails before the whole header is
  // there.
  if (!known_kind(buffer[0])) {
    error = true;
    return false;
  }
  if (buffer.size() < kFrameHeaderBytes) return false;
  std::uint32_t n = 0;
  // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended into the
  // higher bits.
  for (int i = 0; i < 4; ++i) n |= std::uint32_t{static_cast<unsigned char>(buffer[1 + i])} << (8 * i);
  // Checked before waiting for the payload, so an oversized length is refused without buffering
  // its data.
  if (n > kMaxPayload) {
    error = true;
    return false;
  }
  if (buffer.size() < kFrameHeaderBytes + n) return false;
  frame = Frame{static_cast<FrameKind>(buffer[0]), buffer.substr(kFrameHeaderBytes, n)};
  // Bytes after this frame belong to the next one and stay in the buffer.
  buffer.erase(0, kFrameHeaderBytes + n);
  return true;
}

bool send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a vanished peer an error return instead of a SIGPIPE that could end the
    // process.
    ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 1000) <= 0) return false;
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::optional<Frame> read_frame(int fd, std::string& buffer, int timeout_ms, bool* timed_out) {
  // One fixed deadline for the whole frame: a peer that sends a byte at a time does not restart
  // the wait.
  const std::int64_t deadline = now_ms() + timeout_ms;
  if (timed_out) *timed_out = false;
  for (;;) {
    std::optional<Frame> frame;
    bool error = false;
    // Decoding comes before polling, so a frame left over from an earlier read is returned even
    // when no time remains.
    if (decode_frame(buffer, frame, error)) return frame;
    if (error) return std::nullopt;
    auto left = deadline - now_ms();
    pollfd p{fd, POLLIN, 0};
    int r = left <= 0 ? 0 : ::poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r == 0 && timed_out) *timed_out = true;
    if (r <= 0) return std::nullopt;
    char chunk[4096];
    ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return std::nullopt;
    buffer.append(chunk, static_cast<std::size_t>(n));
  }
}

std::string dde_directory() {
  if (const char* d = std::getenv("HXDDE_DIR"); d && *d) return d;
  if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && *r) return std::string(r) + "/hxdde";
  return "/tmp/hxdde-" + std::to_string(::getuid());
}

bool directory_is_private(const std::string& dir) {
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) return false;
  // No group or other bit may be set: mode 0700 passes, 0750 does not.
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0077) == 0;
}

static_assert(kMaxSocketPath + 1 == sizeof(sockaddr_un{}.sun_path));

std::optional<std::string> socket_name(std::string_view application) {
  // Refusing a leading dot also rules out "." and "..", which would name directories.
  if (application.empty() || application.size() > kMaxApplicationName || application[0] == '.')
    return std::nullopt;
  std::string name;
  for (char c : application) {
    if (c == '/' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return std::nullopt;
    name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return name;
}

bool fits_socket_address(const std::string& path) { return path.size() <= kMaxSocketPath; }

std::optional<std::string> socket_path(const std::string& dir, std::string_view application) {
  auto name = socket_name(application);
  if (!name) return std::nullopt;
  std::string path = dir + "/" + *name;
  if (!fits_socket_address(path)) return std::nullopt;
  return path;
}

}  // namespace hx::dde
