/*
 * Takes a message body to its answer. parse_message builds the value with bounded nesting;
 * Dispatcher::handle answers malformed and too-deep messages itself and hands the others to
 * handle_message, which checks the phase, finds the handler by method and wraps its result. What a
 * handler throws as RpcError or json exception becomes the error answer of a request and is
 * dropped for a notification. The phase is only read here, so whoever owns the dispatcher has to
 * move it on.
 */
#include "lsp/json_rpc.h"

namespace qtav::lsp {

json error_response(const json& id, int code, const std::string& message) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

json notification(const std::string& method, json params) {
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

// The replace handler matters because dump by default throws on invalid UTF-8, which a document's
// text could bring into a message.
std::string message_text(const json& message) {
    return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Splices the result's text in before the closing brace: {"id":1,"jsonrpc":"2.0"} and [1,2] give
// {"id":1,"jsonrpc":"2.0","result":[1,2]}. The message must be a non-empty object, or the added
// comma would be wrong, and the result text must itself be valid JSON.
std::string Reply::text() const {
    std::string out = message_text(message);
    if (!result_text) return out;
    out.pop_back();  // the object's closing brace
    out.reserve(out.size() + result_text->size() + 12);
    out += ",\"result\":";
    out += *result_text;
    out += '}';
    return out;
}

// The parser itself keeps its nesting on the heap; values past the bound
// are dropped as they are read, so that no copy, dump or walk of a message
// recurses deeper than it.
ParsedMessage parse_message(std::string_view body) {
    ParsedMessage m;
    // The outermost value has depth 0, so 64 levels are kept and a container opening at depth 64
    // is dropped. Parsing still goes on, so the members outside it, such as the id, stay
    // available.
    auto keep = [&m](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= MAX_JSON_DEPTH) {
            m.too_deep = true;
            return false;
        }
        return true;
    };
    // The last argument turns exceptions off; a syntax error then shows as a discarded value.
    m.value = json::parse(body.begin(), body.end(), keep, false);
    m.malformed = m.value.is_discarded();
    return m;
}

json id_from_text(std::string_view text) {
    json id = json::parse(text.begin(), text.end(), nullptr, false);
    // A fraction, a boolean, a container and text that does not parse all give null.
    return id.is_string() || id.is_number_integer() ? id : json(nullptr);
}

std::optional<Reply> Dispatcher::handle(const ParsedMessage& m) {
    if (m.malformed) return Reply{error_response(m.id, error_code::PARSE_ERROR, "malformed JSON")};
    if (m.too_deep) {
        const json& v = m.value;
        // Notifications and responses get no answer, even when they nest too deep.
        if (!v.is_object() || !v.contains("id") || v.contains("result") || v.contains("error")) return std::nullopt;
        const json& id = v["id"];
        return Reply{error_response(id.is_string() || id.is_number_integer() ? id : json(nullptr),
                                    error_code::INVALID_REQUEST,
                                    "message nests deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels")};
    }
    return handle_message(m.value);
}

std::optional<Reply> Dispatcher::handle_message(const json& message) {
    if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
        // A response from the client (to a request the server never sends),
        // or no message at all.
        if (message.is_object() && message.contains("id") && !message.contains("method") &&
            (message.contains("result") || message.contains("error")))
            return std::nullopt;
        json id = message.is_object() && message.contains("id") ? message["id"] : json(nullptr);
        return Reply{error_response(id, error_code::INVALID_REQUEST, "not a JSON-RPC request")};
    }
    const std::string method = message["method"];
    // Shared by all messages without params, so that handlers get an empty object instead of a
    // missing value.
    static const json no_params = json::object();
    const json& params = message.contains("params") ? message["params"] : no_params;
    // The presence of an id is what makes a message a request; without one it is a notification
    // and gets no answer.
    const bool is_request = message.contains("id");
    if (is_request) {
        const json& id = message["id"];
        if (!id.is_string() && !id.is_number_integer())
            return Reply{error_response(nullptr, error_code::INVALID_REQUEST, "invalid id")};
        // The phase is tested before the method is looked up, so an unknown method before
        // `initialize` is answered as "not initialized".
        if (phase == Phase::BeforeInitialize && method != "initialize")
            return Reply{error_response(id, error_code::SERVER_NOT_INITIALIZED, "server not initialized")};
        if (phase == Phase::ShutDown)
            return Reply{error_response(id, error_code::INVALID_REQUEST, "server is shut down")};
        auto it = requests_.find(method);
        auto text_it = text_requests_.find(method);
        if (it == requests_.end() && text_it == text_requests_.end())
            return Reply{error_response(id, error_code::METHOD_NOT_FOUND, "unknown method " + method)};
        try {
            // A method registered in both maps is served by the plain handler. A text handler's
            // result stays out of the message and is joined to it in Reply::text.
            if (it == requests_.end())
                return Reply{{{"jsonrpc", "2.0"}, {"id", id}}, std::move(text_it->second(params).text)};
            return Reply{{{"jsonrpc", "2.0"}, {"id", id}, {"result", it->second(params)}}};
        } catch (const RpcError& e) {
            return Reply{error_response(id, e.code, e.message)};
        } catch (const json::exception& e) {
            return Reply{
                error_response(id, error_code::INVALID_PARAMS, std::string("invalid params: ") + e.what())};
        }
    }
    // Unlike requests, notifications are still handled after `shutdown`, so that `exit` can
    // arrive.
    if (phase == Phase::BeforeInitialize && method != "exit") return std::nullopt;
    auto it = notifications_.find(method);
    if (it == notifications_.end()) return std::nullopt;  // unknown notifications are ignored
    try {
        it->second(params);
    } catch (const RpcError&) {
    } catch (const json::exception&) {}
    return std::nullopt;
}

}  // namespace qtav::lsp
