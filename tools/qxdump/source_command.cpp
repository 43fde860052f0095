#include "tools/qxdump/source_command.h"

#include <fstream>
#include <iostream>
#include <string>

#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/round_trip.h"
#include "tools/qxdump/source_writer.h"

namespace qxdump {

namespace {

constexpr const char* USAGE = "usage: qxdump --source FILE.qx [-o FILE.q]\n";

}  // namespace

int source_command(int argc, const char* const* argv) {
    std::string input, output;
    for (int i = 0; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "-o" && i + 1 < argc && output.empty()) {
            output = argv[++i];
        } else if (input.empty() && !word.empty() && word[0] != '-') {
            input = word;
        } else {
            std::cerr << USAGE;
            return 2;
        }
    }
    if (input.empty()) {
        std::cerr << USAGE;
        return 2;
    }
    RecoveredSource source;
    std::vector<std::string> differences;
    try {
        Module module = read_module(read_file(input));
        std::vector<Attribute> attributes = read_attributes(input);
        source = write_source(module, attributes);
        // The proof: the source compiled again. Under /T the line records
        // name the original file, so only the code without them is compared.
        if (!source.line_records)
            differences = compare_modules(module, attributes, compile_source_text(source.text));
    } catch (const ReadError& e) {
        std::cerr << "qxdump: " << input << ": " << e.message << "\n";
        return 1;
    }
    if (output.empty()) {
        std::cout << source.text;
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "qxdump: cannot write the source to standard output\n";
            return 1;
        }
    } else {
        std::ofstream out(output, std::ios::binary);
        out << source.text;
        out.close();
        if (!out) {
            std::cerr << "qxdump: " << output << ": cannot write the source\n";
            return 1;
        }
    }
    for (const std::string& note : source.notes) std::cerr << "qxdump: " << input << ": " << note << "\n";
    for (const std::string& d : differences)
        std::cerr << "qxdump: " << input << ": not byte-exact: " << d << "\n";
    return 0;
}

}  // namespace qxdump
