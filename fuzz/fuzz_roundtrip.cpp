// Fuzz target: the round trip of qxdump --source. An input that the
// translator compiles gives a module; the source recovered from that module
// must compile to the very same module bytes and extended attributes, and
// the one recovered from the module compiled with line records (/T) must
// compile. An input that does not compile is no test and is left alone.
// Each input is also tried stretched: its indented lines repeated and its
// quoted texts made longer, which gives the long lines and long sources
// (past the translator's 10,240-byte source window) that small inputs do
// not reach.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/round_trip.h"
#include "tools/qxdump/source_writer.h"

namespace {

[[noreturn]] void finding(const std::string& what, const std::string& source) {
    std::fprintf(stderr, "roundtrip finding: %s\n--- recovered source ---\n%s\n", what.c_str(), source.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    close(null);
    return 0;
}

namespace {

void round_trip(const std::string& input) {
    qxdump::CompiledSource first = qxdump::compile_source_text(input, {}, "in.q");
    if (first.status != 0) return;
    qxdump::Module module;
    try {
        module = qxdump::read_module(first.module);
    } catch (const qxdump::ReadError& e) {
        finding("the module does not read: " + e.message, "");
    }
    qxdump::RecoveredSource source;
    try {
        source = qxdump::write_source(module, first.attributes);
    } catch (const qxdump::ReadError& e) {
        finding("no source recovered: " + e.message, "");
    }
    qxdump::CompiledSource again = qxdump::compile_source_text(source.text);
    std::vector<std::string> differences = qxdump::compare_modules(module, first.attributes, again);
    if (!differences.empty()) finding(differences[0], source.text);

    // With line records the lines are kept, not every byte: the source
    // must still compile, with its records (write_source compiles it so).
    qxdump::CompiledSource traced = qxdump::compile_source_text(input, {"/T"}, "in.q");
    if (traced.status != 0) return;  // the records may take it over a limit
    try {
        source = qxdump::write_source(qxdump::read_module(traced.module), traced.attributes);
    } catch (const qxdump::ReadError& e) {
        finding("no source recovered with /T: " + e.message, "");
    }
    for (const std::string& d : source.differences)
        if (d.starts_with("the recovered source does not compile") || d.starts_with("the module compiled again"))
            finding("with /T: " + d, source.text);
}

// The input with every indented line repeated and every quoted text of the
// lines repeated too, as many times as the sum of its bytes says.
std::string stretched(const std::string& input) {
    unsigned sum = 0;
    for (unsigned char c : input) sum += c;
    const int lines = 1 + static_cast<int>(sum % 24), texts = 1 + static_cast<int>(sum / 24 % 8);
    std::string out;
    size_t at = 0;
    while (at < input.size()) {
        size_t end = input.find('\n', at);
        end = end == std::string::npos ? input.size() : end + 1;
        std::string line = input.substr(at, end - at);
        bool quoted = false;
        size_t open = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '\'') continue;
            if (!quoted) {
                open = i + 1;
                quoted = true;
            } else if (i + 1 < line.size() && line[i + 1] == '\'') {
                ++i;
            } else {
                quoted = false;
                std::string inside = line.substr(open, i - open);
                std::string repeated;
                for (int k = 0; k < texts; ++k) repeated += inside;
                line = line.substr(0, open) + repeated + line.substr(i);
                i = open + repeated.size();
            }
        }
        const bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        for (int k = 0; k < (indented ? lines : 1); ++k) out += line;
        at = end;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    round_trip(input);
    if (size <= 8192) {
        const std::string longer = stretched(input);
        if (longer != input && longer.size() <= 262144) round_trip(longer);
    }
    return 0;
}
