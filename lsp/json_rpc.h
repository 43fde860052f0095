// JSON-RPC 2.0 as the Language Server Protocol uses it: requests answered
// by id, notifications, and the protocol's error codes.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qtav::lsp {

using json = nlohmann::json;

namespace error_code {
constexpr int PARSE_ERROR = -32700;
constexpr int INVALID_REQUEST = -32600;
constexpr int METHOD_NOT_FOUND = -32601;
constexpr int INVALID_PARAMS = -32602;
constexpr int INTERNAL_ERROR = -32603;
constexpr int SERVER_NOT_INITIALIZED = -32002;
constexpr int REQUEST_FAILED = -32803;
}  // namespace error_code

constexpr int MAX_JSON_DEPTH = 64;  // nesting past it is refused, not built

// A message body parsed; parts nested past MAX_JSON_DEPTH are left out.
struct ParsedMessage {
    json value;
    bool malformed = false;
    bool too_deep = false;
    json id;  // malformed: the id a scan of the text found, for the error answer
};
ParsedMessage parse_message(std::string_view body);
// An id found by a scan of a body's text: its number or string, else null.
json id_from_text(std::string_view text);

// Thrown by a handler; becomes the error answer of its request.
struct RpcError {
    int code;
    std::string message;
};

json error_response(const json& id, int code, const std::string& message);
json notification(const std::string& method, json params);
// A message as it is sent: compact, invalid UTF-8 replaced.
std::string message_text(const json& message);

// A request's result written as JSON text by its handler: a result of
// hundreds of thousands of numbers is written straight into one buffer
// rather than built as values, copied and walked.
struct JsonText {
    std::string text;
};

// An answer to send: the message, or the message without its result and
// that result's text.
struct Reply {
    explicit Reply(json m) : message(std::move(m)) {}
    Reply(json m, std::string result) : message(std::move(m)), result_text(std::move(result)) {}
    json message;
    std::optional<std::string> result_text;
    std::string text() const;
};

class Dispatcher {
public:
    using Request = std::function<json(const json& params)>;
    using TextRequest = std::function<JsonText(const json& params)>;
    using Notification = std::function<void(const json& params)>;
    void on_request(const std::string& method, Request r) { requests_[method] = std::move(r); }
    void on_text_request(const std::string& method, TextRequest r) { text_requests_[method] = std::move(r); }
    void on_notification(const std::string& method, Notification n) { notifications_[method] = std::move(n); }
    // Whether requests other than `initialize` are refused (before it), or
    // every request is (after `shutdown`).
    enum class Phase { BeforeInitialize, Running, ShutDown };
    Phase phase = Phase::BeforeInitialize;
    // The answer to one parsed message, if it needs one.
    std::optional<Reply> handle(const ParsedMessage& message);

private:
    std::optional<Reply> handle_message(const json& message);
    std::map<std::string, Request> requests_;
    std::map<std::string, TextRequest> text_requests_;
    std::map<std::string, Notification> notifications_;
};

}  // namespace qtav::lsp
