/*
 * Turns the bytes of one message into at most one answer. A body is parsed, checked for the shape
 * of a JSON-RPC request and routed by method name to a registered handler. The presence of an id
 * decides whether it is a request, which gets an answer, or a notification, which gets none. The
 * phase gates requests before initialization and after shutdown, and handlers move it on.
 */
#include "lsp/json_rpc.h"

namespace qtav::lsp {

json error_response(const json& id, int code, const std::string& message) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

json notification(const std::string& method, json params) {
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

std::optional<json> Dispatcher::handle(const std::string& body) {
    // With exceptions turned off, malformed text yields a discarded value; the error then carries
    // a null id, since none could be read.
    json message = json::parse(body.data(), body.data() + body.size(), nullptr, false);
    if (message.is_discarded()) return error_response(nullptr, error_code::PARSE_ERROR, "malformed JSON");
    return handle_message(message);
}

std::optional<json> Dispatcher::handle_message(const json& message) {
    if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
        // A response from the client (to a request the server never sends),
        // or no message at all.
        if (message.is_object() && message.contains("id") && !message.contains("method") &&
            (message.contains("result") || message.contains("error")))
            return std::nullopt;
        json id = message.is_object() && message.contains("id") ? message["id"] : json(nullptr);
        return error_response(id, error_code::INVALID_REQUEST, "not a JSON-RPC request");
    }
    const std::string method = message["method"];
    // Absent params become an empty object, so a handler's at() on a missing key throws a json
    // exception, which a request answers as INVALID_PARAMS.
    const json params = message.contains("params") ? message["params"] : json::object();
    const bool is_request = message.contains("id");
    if (is_request) {
        const json& id = message["id"];
        // A null or fractional id is refused, and the answer carries null instead of echoing it.
        if (!id.is_string() && !id.is_number_integer())
            return error_response(nullptr, error_code::INVALID_REQUEST, "invalid id");
        if (phase == Phase::BeforeInitialize && method != "initialize")
            return error_response(id, error_code::SERVER_NOT_INITIALIZED, "server not initialized");
        if (phase == Phase::ShutDown) return error_response(id, error_code::INVALID_REQUEST, "server is shut down");
        auto it = requests_.find(method);
        if (it == requests_.end())
            return error_response(id, error_code::METHOD_NOT_FOUND, "unknown method " + method);
        try {
            json result = it->second(params);
            return json{{"jsonrpc", "2.0"}, {"id", id}, {"result", result}};
        } catch (const RpcError& e) {
            return error_response(id, e.code, e.message);
        } catch (const json::exception& e) {
            return error_response(id, error_code::INVALID_PARAMS, std::string("invalid params: ") + e.what());
        }
    }
    // exit must get through before initialize; after shutdown no phase check stops notifications,
    // so it arrives then too.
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
