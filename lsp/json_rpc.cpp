#include "lsp/json_rpc.h"

namespace qtav::lsp {

json error_response(const json& id, int code, const std::string& message) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

json notification(const std::string& method, json params) {
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

// The parser itself keeps its nesting on the heap; values past the bound
// are dropped as they are read, so that no copy, dump or walk of a message
// recurses deeper than it.
ParsedMessage parse_message(std::string_view body) {
    ParsedMessage m;
    auto keep = [&m](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= MAX_JSON_DEPTH) {
            m.too_deep = true;
            return false;
        }
        return true;
    };
    m.value = json::parse(body.begin(), body.end(), keep, false);
    m.malformed = m.value.is_discarded();
    return m;
}

json id_from_text(std::string_view text) {
    json id = json::parse(text.begin(), text.end(), nullptr, false);
    return id.is_string() || id.is_number_integer() ? id : json(nullptr);
}

std::optional<json> Dispatcher::handle(const ParsedMessage& m) {
    if (m.malformed) return error_response(m.id, error_code::PARSE_ERROR, "malformed JSON");
    if (m.too_deep) {
        const json& v = m.value;
        if (!v.is_object() || !v.contains("id") || v.contains("result") || v.contains("error")) return std::nullopt;
        const json& id = v["id"];
        return error_response(id.is_string() || id.is_number_integer() ? id : json(nullptr),
                              error_code::INVALID_REQUEST,
                              "message nests deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels");
    }
    return handle_message(m.value);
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
    static const json no_params = json::object();
    const json& params = message.contains("params") ? message["params"] : no_params;
    const bool is_request = message.contains("id");
    if (is_request) {
        const json& id = message["id"];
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
