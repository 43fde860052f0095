// Fuzz target: the language server's message handling. The input is read
// as a program of messages (every method the server takes, with documents,
// edits, positions and settings drawn from the input, and now and then a
// frame or a body that is wrong); the framed messages are written into a
// pipe that the server reads to its end.
//
// Properties: no crash, no sanitizer report, no hang; the server ends when
// its input does; no request is answered twice.
#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "lsp/server.h"

namespace {

using qtav::lsp::json;

// Builds the directory once per process, on first use, so all inputs share it. It holds the two
// files the include snippets name; /a.q, /b.q and "/x y+.q" from uri() are not created here.
// Nothing in this target removes or rewrites the files afterwards.
const std::string& root() {
    static std::string dir = [] {
        char name[] = "/tmp/qtav-fuzz-lsp-XXXXXX";
        std::string d = mkdtemp(name) ? name : "/tmp";
        mkdir((d + "/sub").c_str(), 0700);
        for (const char* f : {"/lib.q", "/sub/c.q"}) {
            int fd = open((d + f).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const std::string text = "defproc libproc(a)\r\n  return a\r\nconst LIMIT = 3\r\n";
            if (fd >= 0 && write(fd, text.data(), text.size()) < 0) std::abort();
            if (fd >= 0) close(fd);
        }
        return d;
    }();
    return dir;
}

// The pieces are joined in random order, so blocks are often left open or closed without a start.
// Some pieces have no line end and run into the next one. The quoted one mixes characters of two
// and four UTF-8 bytes, for which byte columns and UTF-16 columns differ; \xff\xfe is not valid
// UTF-8.
const char* const SNIPPETS[] = {
    "defmain\r\n",
    "  x = 1\r\n",
    "  if x then\r\n",
    "  endif\r\n",
    "  while x do\r\n",
    "  endwhile\r\n",
    "include 'lib.q'\r\n",
    "tryinclude 'sub/c.q'\r\n",
    "defproc p(a, var b)\r\n",
    "  call libproc(1)\r\n",
    "  y = substr('a', 1,",
    "  sayeror 'x'\r\n",
    "compile if DEBUG\r\n",
    "compile endif\r\n",
    "; comment\r\n",
    "/* block\r\n",
    "*/\r\n",
    "'\xc3\xa4\xf0\x9f\x98\x80'",
    "\xff\xfe",
    "include 'a.q'\r\n",
};

// Once the input is used up the provider returns the lower bound of a range, so n becomes 0 and
// the text is empty.
std::string text(FuzzedDataProvider& in) {
    std::string t;
    for (int n = in.ConsumeIntegralInRange(0, 8); n > 0; --n)
        t += in.ConsumeBool() ? SNIPPETS[in.ConsumeIntegralInRange<size_t>(0, std::size(SNIPPETS) - 1)]
                              : in.ConsumeRandomLengthString(64);
    return t;
}

// One draw in sixteen gives a line of any int value, negative ones included, with character -1.
// The others stay small enough to land in or just past the short texts that text() makes.
json position(FuzzedDataProvider& in) {
    if (in.ConsumeIntegralInRange(0, 15) == 0) return {{"line", in.ConsumeIntegral<int>()}, {"character", -1}};
    return {{"line", in.ConsumeIntegralInRange(0, 12)}, {"character", in.ConsumeIntegralInRange(0, 40)}};
}

// The two ends are drawn independently, so the start may lie after the end. A braced list is
// evaluated left to right, which keeps the message the same when an input is replayed.
json range(FuzzedDataProvider& in) { return {{"start", position(in)}, {"end", position(in)}}; }

// With just five names, separate messages often meet on the same document. The space in the last
// name goes in without percent-encoding.
std::string uri(FuzzedDataProvider& in) {
    static const char* const names[] = {"/a.q", "/b.q", "/sub/c.q", "/lib.q", "/x y+.q"};
    return "file://" + root() + names[in.ConsumeIntegralInRange<size_t>(0, std::size(names) - 1)];
}

std::string frame(const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Nothing records which documents are open, so a change, a close or a request may name one that
// was not opened, and an open may come twice. Messages are all built before the server starts, so
// nothing in them can depend on its answers.
json message(FuzzedDataProvider& in, int id) {
    // The URI and the position are drawn before the kind is chosen, so they use up input even for
    // kinds that ignore them.
    json doc = {{"uri", uri(in)}};
    json at = {{"textDocument", doc}, {"position", position(in)}};
    auto request = [&](const char* method, json params) {
        return json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
    };
    // A notification has no id, which is how JSON-RPC marks a message that gets no answer.
    auto note = [&](const char* method, json params) {
        return json{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
    };
    switch (in.ConsumeIntegralInRange(0, 30)) {
        case 0:
        case 1:
            return note(
                "textDocument/didOpen",
                {{"textDocument", {{"uri", doc["uri"]}, {"languageId", "q"}, {"version", 1}, {"text", text(in)}}}});
        case 2:
            // A change without a range replaces the whole text. The message id doubles as the
            // version, so later changes carry higher numbers.
            return note("textDocument/didChange", {{"textDocument", {{"uri", doc["uri"]}, {"version", id}}},
                                                   {"contentChanges", json::array({{{"text", text(in)}}})}});
        case 3:
        case 4: {
            json changes = json::array();
            // The ranges are drawn without looking at the document, so they may be reversed or
            // reach past its end.
            for (int n = in.ConsumeIntegralInRange(1, 3); n > 0; --n)
                changes.push_back({{"range", range(in)}, {"text", text(in)}});
            json version = in.ConsumeBool() ? json(id) : json(nullptr);
            return note("textDocument/didChange", {{"textDocument", {{"uri", doc["uri"]}, {"version", version}}},
                                                   {"contentChanges", changes}});
        }
        case 5: return note("textDocument/didClose", {{"textDocument", doc}});
        case 6: return note("textDocument/didSave", {{"textDocument", doc}});
        case 7: return request("textDocument/hover", at);
        case 8: return request("textDocument/definition", at);
        case 9: return request("textDocument/completion", at);
        case 10: return request("textDocument/signatureHelp", at);
        case 11: return request("textDocument/documentSymbol", {{"textDocument", doc}});
        case 12: return request("textDocument/documentLink", {{"textDocument", doc}});
        case 13: return request("textDocument/foldingRange", {{"textDocument", doc}});
        case 14:
            return request("textDocument/selectionRange",
                           {{"textDocument", doc}, {"positions", json::array({position(in), position(in)})}});
        case 15: return request("textDocument/diagnostic", {{"textDocument", doc}});
        case 16:
            return request(
                "textDocument/codeAction",
                {{"textDocument", doc}, {"range", range(in)}, {"context", {{"diagnostics", json::array()}}}});
        case 17: return request("workspace/symbol", {{"query", in.ConsumeRandomLengthString(8)}});
        case 18:
            // Only the event is sent; the files on disk stay as they are, so lib.q can be reported
            // deleted while it still exists.
            return note(
                "workspace/didChangeWatchedFiles",
                {{"changes", json::array({{{"uri", uri(in)}, {"type", in.ConsumeIntegralInRange(1, 3)}}})}});
        case 19:
            // Switches the constant that the "compile if DEBUG" snippet tests. The debounce is
            // sent again as 0, the value given at initialize.
            return note(
                "workspace/didChangeConfiguration",
                {{"settings",
                  {{"qtav",
                    {{"defines", json::array({in.ConsumeBool() ? "DEBUG=1" : "DEBUG=0"})}, {"debounce", 0}}}}}});
        // Messages may still follow a shutdown, since the caller's loop goes on regardless.
        case 20: return request(in.ConsumeBool() ? "shutdown" : "no/such", nullptr);
        case 21: return request("textDocument/references", at);
        case 22: return request("textDocument/documentHighlight", at);
        case 23: return request("textDocument/prepareRename", at);
        case 24: {
            at["newName"] = in.ConsumeRandomLengthString(12);
            return request("textDocument/rename", at);
        }
        case 25: return request("textDocument/semanticTokens/full", {{"textDocument", doc}});
        case 26:
            return request("textDocument/semanticTokens/full/delta",
                           {{"textDocument", doc}, {"previousResultId", "1"}});
        case 27: return request("textDocument/semanticTokens/range", {{"textDocument", doc}, {"range", range(in)}});
        case 28: return request("textDocument/inlayHint", {{"textDocument", doc}, {"range", range(in)}});
        case 29: {
            // Result ids held for some of the files, now and then not in
            // the shape of the protocol.
            json held = json::array();
            for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n)
                held.push_back(
                    {{"uri", uri(in)}, {"value", in.ConsumeBool() ? "1" : in.ConsumeRandomLengthString(20)}});
            // One time in eight adds an entry that is a bare number, or an object whose uri is a
            // number and which has no value.
            if (in.ConsumeIntegralInRange(0, 7) == 0) held.push_back(in.ConsumeBool() ? json(5) : json{{"uri", 5}});
            return request("workspace/diagnostic", {{"previousResultIds", held}});
        }
        default: return request("textDocument/hover", {{"textDocument", 5}});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    json caps = json::object();
    // Without this offer the protocol's default applies and columns count UTF-16 units.
    if (in.ConsumeBool()) caps["general"]["positionEncodings"] = json::array({"utf-8"});
    if (in.ConsumeBool()) caps["window"]["workDoneProgress"] = true;
    if (in.ConsumeBool()) caps["workspace"]["diagnostics"]["refreshSupport"] = true;
    // The handshake takes id 0 and the loop below starts at 1, so no two requests are built with
    // the same id.
    std::string bytes = frame(json{
        {"jsonrpc", "2.0"},
        {"id", 0},
        {"method", "initialize"},
        {"params",
         {{"rootUri", "file://" + root()}, {"capabilities", caps}, {"initializationOptions", {{"debounce", 0}}}}}}
                                  .dump());
    bytes += frame(R"({"jsonrpc":"2.0","method":"initialized","params":{}})");
    for (int id = 1; in.remaining_bytes() > 0 && id < 64; ++id) {
        int form = in.ConsumeIntegralInRange(0, 31);
        // Random strings may hold invalid UTF-8, on which dump() throws by default; the replace
        // handler writes U+FFFD instead.
        std::string body = message(in, id).dump(-1, ' ', false, json::error_handler_t::replace);
        if (form == 0) {
            bytes += in.ConsumeRandomLengthString(32);  // bytes between frames
        } else if (form == 1 && !body.empty()) {
            // a Content-Length a little off
            int off = in.ConsumeIntegralInRange(-12, 12);
            // With a 100-byte body, an offset of -12 declares 88 and leaves 12 stray bytes before
            // the next header, while +12 takes in the first 12 bytes of what follows.
            bytes += "Content-Length: " + std::to_string(std::max<long>(0, static_cast<long>(body.size()) + off)) +
                     "\r\n\r\n" + body;
            // The body is already written. Falling through would send the same id a second time,
            // and two answers would then look like a finding.
            continue;
        } else if (form == 2) {
            // Up to 300 arrays opened and none closed: deep nesting that is also invalid JSON.
            body = std::string(static_cast<size_t>(in.ConsumeIntegralInRange(1, 300)), '[');
        }
        bytes += frame(body);
    }
    int pipe_fds[2], out_fds[2];
    if (pipe(pipe_fds) != 0 || pipe(out_fds) != 0) std::abort();
    int out = out_fds[1];
    std::string answers;
    // Answers must be drained while the server runs, since a full pipe would block its writes.
    // This thread ends when the last write end is closed.
    std::thread reader([&] {
        char piece[65536];
        ssize_t n;
        while ((n = read(out_fds[0], piece, sizeof piece)) > 0) answers.append(piece, static_cast<size_t>(n));
        close(out_fds[0]);
    });
    // Writing from its own thread lets the input exceed what a pipe holds. A write may take only
    // part of the bytes, so the offset advances by what was accepted.
    std::thread writer([&] {
        size_t at = 0;
        while (at < bytes.size()) {
            ssize_t n = write(pipe_fds[1], bytes.data() + at, bytes.size() - at);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
        // This close is the end of input that the server's run() waits for.
        close(pipe_fds[1]);
    });
    {
        qtav::lsp::Server server(pipe_fds[0], out);
        server.run();
    }
    // The server may stop early (exit after shutdown is not sent, but a
    // closed output is); the writer is let finish.
    char sink[4096];
    // Draining frees a writer blocked on a full pipe and ends once it closes its side. Closing the
    // read end before the join could instead raise SIGPIPE in the writer.
    while (read(pipe_fds[0], sink, sizeof sink) > 0) {}
    writer.join();
    close(pipe_fds[0]);
    // Must come before the join, because the reader sees end of file only after this close. After
    // the join, answers belongs to this thread alone and needs no lock.
    close(out);
    reader.join();
    std::set<long long> answered;
    for (size_t at = 0; (at = answers.find("Content-Length: ", at)) != std::string::npos;) {
        size_t body = answers.find("\r\n\r\n", at);
        if (body == std::string::npos) break;
        // The header name with its colon and space is 16 characters. For "Content-Length: 38" at
        // offset 0, body is 18, the digits are the 2 characters from 16, the JSON starts at 22 and
        // the next search at 60.
        size_t length = std::stoul(answers.substr(at + 16, body - at - 16));
        json m = json::parse(answers.substr(body + 4, length), nullptr, false);
        at = body + 4 + length;
        // Skips bodies that do not parse, the server's own requests and notifications, which carry
        // a method, and error answers with a null id.
        if (!m.is_object() || m.contains("method") || !m.contains("id") || !m["id"].is_number_integer()) continue;
        if (!answered.insert(m["id"].get<long long>()).second) {
            std::fprintf(stderr, "finding: request %lld answered twice\n", m["id"].get<long long>());
            std::abort();
        }
    }
    return 0;
}
