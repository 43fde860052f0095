// Fuzz target: the whole compile of one input as a source file, in process,
// one compile run per input. Every run must end with exit status 0 or the
// number of a message of the table; a failed run leaves no module file (and
// no stray file) behind; a written module is readable by qxdump; compiling
// the same input again, with false COMPILE IF branches read token by token
// instead of line by line, gives the same status and the same bytes.
//
// The runs are requests on a private temporary directory (their working
// directory, so relative includes resolve there), without include search
// lists; standard input is /dev/null, and the runs' output is kept in
// their results (QTAV_FUZZ_VERBOSE=1 shows it).
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fuzz/descriptors.h"
#include "tools/qxdump/module_reader.h"
#include "translator/api.h"

namespace {

// The message numbers a run may end with (38, "Internal error in POPS",
// reports a fault of the translator itself and counts as a finding).
const std::set<int> MESSAGE_NUMBERS = {13,  15,  18,  21,  24,  27,  29,  35,  40,  43,  46,  49,  55,  58,
                                       61,  64,  67,  72,  77,  80,  85,  88,  93,  96,  99,  102, 108, 111,
                                       114, 121, 124, 127, 130, 133, 135, 139, 142, 149, 151, 154, 158, 160,
                                       163, 166, 169, 187, 189, 192, 195, 197, 200, 206, 212, 218, 232, 235,
                                       239, 242, 244, 248, 250, 255, 257, 259, 261, 263, 266, 269};

const char* const SOURCE = "in.q";
const char* const MODULE = "out.qx";

struct Outcome {
    int status = -1;
    bool has_module = false;
    std::vector<uint8_t> module;
    std::vector<std::string> strays;  // files other than the source and the module
};

[[noreturn]] void finding(const char* what, int status) {
    std::fprintf(stderr, "compile finding: %s (exit status %d)\n", what, status);
    std::abort();
}

std::string directory;  // the runs' working directory

std::vector<std::string> directory_entries() {
    std::vector<std::string> names;
    if (DIR* d = opendir(directory.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    return names;
}

void clear_directory() {
    for (const std::string& n : directory_entries()) unlink((directory + "/" + n).c_str());
}

Outcome compile_once(const uint8_t* data, size_t size, bool skip_by_lines) {
    clear_directory();
    {
        std::ofstream src(directory + "/" + SOURCE, std::ios::binary);
        src.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    qtav::CompileRequest request;
    request.arguments = {SOURCE, MODULE};
    request.working_directory = directory;
    request.write_files = true;
    request.skip_branches_by_tokens = !skip_by_lines;
    Outcome out;
    const std::set<int> fds = open_descriptors();
    qtav::CompileResult result = qtav::compile(request);
    out.status = result.status;
    if (getenv("QTAV_FUZZ_VERBOSE"))
        std::fwrite(result.standard_output.data(), 1, result.standard_output.size(), stdout);
    close_leaked_descriptors("compile", fds);
    for (const std::string& n : directory_entries()) {
        if (n == MODULE) {
            out.has_module = true;
            std::ifstream f(directory + "/" + MODULE, std::ios::binary);
            out.module.assign(std::istreambuf_iterator<char>(f), {});
        } else if (n != SOURCE) {
            out.strays.push_back(n);
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A directory in memory where there is one: every input writes files.
    directory = (access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/") + std::string("qtav-fuzz-XXXXXX");
    if (!mkdtemp(directory.data())) {
        std::perror("qtav fuzz: temporary directory");
        std::exit(1);
    }
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    close(null);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Outcome first = compile_once(data, size, true);
    int s = first.status;
    if (s != 0 && !MESSAGE_NUMBERS.count(s)) finding("exit status is no message number", s);
    if (!first.strays.empty()) finding(("stray file left: " + first.strays[0]).c_str(), s);
    if (s != 0 && first.has_module) finding("a failed run left a module file", s);
    if (s == 0) {
        if (!first.has_module) finding("a successful run wrote no module", s);
        try {
            qxdump::read_module(first.module);
        } catch (const qxdump::ReadError& e) {
            std::fprintf(stderr, "qxdump: %s\n", e.message.c_str());
            finding("the written module does not read back", s);
        }
    }
    Outcome second = compile_once(data, size, false);
    if (second.status != s) finding("the same input, skipped by tokens, gave another exit status", second.status);
    if (second.module != first.module) finding("the same input, skipped by tokens, gave other module bytes", s);
    clear_directory();
    return 0;
}
