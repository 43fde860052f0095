// DDE between local programs, carried over stream sockets.
//
// A server application listens on a socket named after its application name
// in upper case ("NETSCAPE") inside the DDE directory, a directory of the
// user's own (see dde_directory). One connection carries one conversation.
//
// Wire protocol. Every message is a frame:
//
//   byte 0      kind (one of FrameKind, an ASCII letter)
//   bytes 1-4   payload length, 32-bit little-endian, at most kMaxPayload
//   bytes 5-    payload
//
//   client                               server
//   I  INITIATE  "APPLICATION\0TOPIC"  ->
//                                      <-  A  ACK        (empty): conversation open
//                                      <-  N  NACK       (empty): refused, server closes
//   R  REQUEST   item name (text)      ->
//                                      <-  D  DATA       reply data (text)
//                                      <-  N  NACK       (empty): no data for the item
//   T  TERMINATE (empty)               ->
//                                      <-  T  TERMINATE  (empty), then both close
//
// A REQUEST before an acknowledged INITIATE, an unknown kind or an oversized
// payload is a protocol error: the receiving side closes the connection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hx::dde {

enum class FrameKind : char {
  Initiate = 'I',
  Ack = 'A',
  Nack = 'N',
  Request = 'R',
  Data = 'D',
  Terminate = 'T',
};

constexpr std::size_t kFrameHeaderBytes = 5;
constexpr std::uint32_t kMaxPayload = 65536;
// Application names are file names in the DDE directory.
constexpr std::size_t kMaxApplicationName = 64;

struct Frame {
  FrameKind kind;
  std::string payload;
};

// The header and payload of one frame, ready to send.
std::string encode_frame(FrameKind kind, std::string_view payload = {});

// Takes one complete frame off the front of `buffer` when there is one.
// Returns false with `error` set when the buffer holds something that is no
// frame of this protocol.
bool decode_frame(std::string& buffer, std::optional<Frame>& frame, bool& error);

// Sends all of `bytes`; false when the peer is gone.
bool send_all(int fd, std::string_view bytes);

// Reads until one frame is complete or `timeout_ms` has passed.
// nullopt on time-out, end of stream or a protocol error; `timed_out`, when
// given, tells the first apart from the others.
std::optional<Frame> read_frame(int fd, std::string& buffer, int timeout_ms, bool* timed_out = nullptr);

// The DDE directory: $HXDDE_DIR if set, else $XDG_RUNTIME_DIR/hxdde, else
// /tmp/hxdde-<uid>.
std::string dde_directory();

// True when `dir` is a directory (not a link to one) that belongs to this
// user and that no one else may read, write or enter.
bool directory_is_private(const std::string& dir);

// The longest path a local socket address holds (its terminating NUL aside).
constexpr std::size_t kMaxSocketPath = 107;

// The socket's file name of an application: its name in upper case.
// nullopt for a name that cannot be a plain file name.
std::optional<std::string> socket_name(std::string_view application);

// True when `path` fits a local socket address.
bool fits_socket_address(const std::string& path);

// The socket path of an application: the directory and the socket name.
// nullopt for a name that cannot be a plain file name or a path that does
// not fit a socket address.
std::optional<std::string> socket_path(const std::string& dir, std::string_view application);

// Milliseconds on a monotonic clock.
std::int64_t now_ms();

}  // namespace hx::dde
