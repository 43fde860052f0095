#include "lsp/transport.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "lsp/json_scan.h"

namespace qtav::lsp {

namespace {

constexpr std::string_view LENGTH_HEADER = "content-length:";
constexpr size_t READ_PIECE = 65536;

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The Content-Length value of a header block, or -1 when it has none or a
// value that is no plain decimal number.
long long content_length(std::string_view headers) {
    long long length = -1;
    while (!headers.empty()) {
        size_t end = headers.find("\r\n");
        std::string_view line = headers.substr(0, end);
        headers.remove_prefix(end == std::string_view::npos ? headers.size() : end + 2);
        if (!starts_with_nocase(line, LENGTH_HEADER)) continue;
        std::string_view value = line.substr(LENGTH_HEADER.size());
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
        if (value.empty() || value.size() > 15) return -1;
        long long v = 0;
        for (char c : value) {
            if (c < '0' || c > '9') return -1;
            v = v * 10 + (c - '0');
        }
        length = v;
    }
    return length;
}

}  // namespace

bool Transport::fill(int timeout_ms) {
    if (closed_) return false;
    pollfd p{in_, POLLIN, 0};
    int r;
    do r = ::poll(&p, 1, timeout_ms);
    while (r < 0 && errno == EINTR);
    if (r <= 0) return false;
    char piece[READ_PIECE];
    ssize_t n;
    do n = ::read(in_, piece, sizeof piece);
    while (n < 0 && errno == EINTR);
    if (n <= 0) {
        closed_ = true;
        return false;
    }
    buffer_.append(piece, static_cast<size_t>(n));
    return true;
}

bool Transport::input_pending() {
    if (!buffer_.empty()) return true;
    if (closed_) return false;
    pollfd p{in_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

void Transport::resync() {
    for (size_t at = 1; at < buffer_.size(); ++at) {
        if (starts_with_nocase(std::string_view(buffer_).substr(at), LENGTH_HEADER)) {
            buffer_.erase(0, at);
            return;
        }
    }
    // Keep a tail that may be the start of a header cut by the read.
    size_t keep = std::min(buffer_.size(), LENGTH_HEADER.size());
    buffer_.erase(0, buffer_.size() - keep);
}

// A body too long to keep: its bytes are read and thrown away as they
// come, looked through for the id its answer needs.
ReadResult Transport::drop_body(size_t length) {
    size_t left = length;
    JsonScan scan;
    while (left > 0) {
        if (buffer_.empty() && !fill(BODY_TIMEOUT_MS)) break;
        size_t n = std::min(left, buffer_.size());
        scan.feed(std::string_view(buffer_).substr(0, n));
        buffer_.erase(0, n);
        left -= n;
    }
    return {ReadStatus::TooLarge, {}, length, scan.id()};
}

std::string Transport::take_before_header() {
    if (buffer_.empty()) fill(0);
    size_t at = 0;
    while (at < buffer_.size() && !starts_with_nocase(std::string_view(buffer_).substr(at), LENGTH_HEADER)) ++at;
    std::string rest = buffer_.substr(0, at);
    buffer_.erase(0, at);
    return rest;
}

ReadResult Transport::read(int timeout_ms) {
    for (;;) {
        size_t end = buffer_.find("\r\n\r\n");
        if (end == std::string::npos) {
            if (buffer_.size() > MAX_HEADER_BYTES) {
                resync();
                return {ReadStatus::BadFrame, "header block too long or without Content-Length"};
            }
            // After a first byte, the rest of the header must follow soon.
            if (!fill(buffer_.empty() ? timeout_ms : BODY_TIMEOUT_MS)) {
                if (closed_ && buffer_.empty()) return {ReadStatus::Closed, {}};
                if (closed_) {
                    buffer_.clear();
                    return {ReadStatus::Closed, {}};
                }
                if (buffer_.empty()) return {ReadStatus::Timeout, {}};
                resync();
                return {ReadStatus::BadFrame, "incomplete header"};
            }
            continue;
        }
        long long length = content_length(std::string_view(buffer_).substr(0, end + 2));
        if (length < 0) {
            // Bytes left over from a body shorter than its header said come
            // before the next header: skip to it.
            size_t header = 1;
            while (header < end && !starts_with_nocase(std::string_view(buffer_).substr(header), LENGTH_HEADER))
                ++header;
            if (header < end) {
                buffer_.erase(0, header);
                continue;
            }
            buffer_.erase(0, end + 4);
            return {ReadStatus::BadFrame, "missing or invalid Content-Length"};
        }
        buffer_.erase(0, end + 4);
        if (static_cast<unsigned long long>(length) > MAX_MESSAGE_BYTES)
            return drop_body(static_cast<size_t>(length));
        size_t want = static_cast<size_t>(length);
        while (buffer_.size() < want) {
            if (!fill(BODY_TIMEOUT_MS)) {
                // The body stopped short of its declared length (too long a
                // Content-Length, with no message after it yet): what came
                // is given, for the reader to take what it can from it.
                if (closed_ && buffer_.empty()) return {ReadStatus::Closed, {}};
                ReadResult r{ReadStatus::Message, std::move(buffer_)};
                buffer_.clear();
                return r;
            }
        }
        ReadResult r{ReadStatus::Message, buffer_.substr(0, want)};
        buffer_.erase(0, want);
        return r;
    }
}

bool Transport::write(const std::string& body) {
    std::string frame = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    frame += body;
    const char* p = frame.data();
    size_t left = frame.size();
    while (left > 0) {
        ssize_t n = ::write(out_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace qtav::lsp
