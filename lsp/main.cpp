// qtav-lsp: the language server for Q sources, over standard input and output.
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "lsp/server.h"
#include "platform/host.h"
#include "translator/run/version.h"

namespace {

constexpr std::string_view kUsage = "usage: qtav-lsp [--stdio]\n";
constexpr std::string_view kHelp =
    "A Language Server Protocol server for Q sources; an editor starts it and\n"
    "talks to it over standard input and output.\n"
    "\n"
    "  --stdio    talk over standard input and output (the only way; accepted\n"
    "             because many editors pass it)\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n"
    "\n"
    "Exit status: 0 after the client's exit request, 1 when it ends otherwise or an\n"
    "answer cannot be written, 2 wrong command line.\n";

// As the other programs of the system: a text that cannot be written is said
// on standard error and is status 1.
int answer(std::string_view text) { return qtav::platform::write_standard_output("qtav-lsp", text) ? 0 : 1; }

}  // namespace

int main(int argc, char** argv) {
    // --help and --version win over anything else on the line.
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (word == "--help") return answer(std::string(kUsage) + std::string(kHelp));
        if (word == "--version") return answer("qtav-lsp " + std::string(qtav::VERSION_TEXT) + "\n");
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (word == "--stdio") continue;
        std::fprintf(stderr, "qtav-lsp: unknown word %s\n%s", argv[i], kUsage.data());
        return 2;
    }
    // A client that closes its end must not end the server with a signal.
    std::signal(SIGPIPE, SIG_IGN);
    qtav::lsp::Server server(0, 1);
    return server.run();
}
