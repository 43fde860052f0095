// qxdump FILE.qx: lists a compiled module part by part.
#include <iostream>
#include <sstream>

#include "tools/qxdump/module_reader.h"

int main(int argc, char** argv) {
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
