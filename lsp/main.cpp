// qtav-lsp: the language server for Q sources, over standard input and output.
#include <csignal>
#include <cstdio>
#include <cstring>

#include "lsp/server.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("qtav-lsp 6.03b");
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts(
                "usage: qtav-lsp [--stdio]\n"
                "A Language Server Protocol server for Q sources; an editor starts it and\n"
                "talks to it over standard input and output.");
            return 0;
        }
        // --stdio, which many clients pass, is the only transport.
    }
    // A client that closes its end must not end the server with a signal.
    std::signal(SIGPIPE, SIG_IGN);
    qtav::lsp::Server server(0, 1);
    return server.run();
}
