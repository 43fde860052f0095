// qxdump FILE.qx: lists a compiled module part by part.
// qxdump --source FILE.qx [-o FILE.q]: writes it back as Q source.
#include <iostream>
#include <sstream>
#include <string_view>

#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/source_command.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "--source") return qxdump::source_command(argc - 2, argv + 2);
    if (argc != 2) {
        std::cerr << "usage: qxdump FILE.qx\n";
        return 2;
    }
    std::string path = argv[1];
    try {
        qxdump::Module module = qxdump::read_module(qxdump::read_file(path));
        std::ostringstream listing;
        qxdump::print_module(module, qxdump::read_attributes(path), listing);
        std::cout << listing.str();
        std::cout.flush();
        return std::cout ? 0 : 1;
    } catch (const qxdump::ReadError& e) {
        std::cerr << "qxdump: " << path << ": " << e.message << "\n";
        return 1;
    }
}
