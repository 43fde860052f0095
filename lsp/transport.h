// JSON-RPC messages framed by a Content-Length header, read from and
// written to file descriptors (the server's standard input and output).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace qtav::lsp {

constexpr size_t MAX_MESSAGE_BYTES = 12u << 20;  // a longer body is read past, not kept
constexpr size_t MAX_HEADER_BYTES = 8192;
constexpr int BODY_TIMEOUT_MS = 2000;  // a body that stops arriving this long is dropped

enum class ReadStatus { Message, Timeout, Closed, BadFrame, TooLarge };

struct ReadResult {
    ReadStatus status;
    std::string body;   // Message: the body (what came of it, when it stopped short); BadFrame: what was wrong
    size_t length = 0;  // TooLarge: the declared length
    std::string id{};   // TooLarge: the JSON text of the body's "id", when it has one
};

class Transport {
public:
    Transport(int in_fd, int out_fd) : in_(in_fd), out_(out_fd) {}
    // Waits at most timeout_ms (-1: no limit) for the start of a message.
    ReadResult read(int timeout_ms);
    // Whether bytes are already waiting, in the buffer or on the descriptor.
    bool input_pending();
    // Puts bytes back before the unread input (a later message found inside
    // a body whose Content-Length was too long).
    void unread(std::string_view bytes) { buffer_.insert(0, bytes); }
    // The bytes already come that lie before the next header: the rest of
    // a body whose Content-Length was too short.
    std::string take_before_header();
    // Writes one framed message; false when the peer is gone.
    bool write(const std::string& body);

private:
    bool fill(int timeout_ms);  // false on timeout or end of input
    ReadResult drop_body(size_t length);
    void resync();  // skip to the next "Content-Length:" header
    int in_, out_;
    std::string buffer_;
    bool closed_ = false;
};

}  // namespace qtav::lsp
