// qtav: translates one Q source file into one .qx module. The command line
// and the environment become one request; the run writes the files.
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "translator/api.h"

namespace {

// The variables a run may read: the search lists, this system's own
// settings (QTAV_...) and the one each /P word names, upper-cased as the
// option takes it. Any word of that shape counts, option or not: a variable
// taken in vain costs only its copy, while a whole environment copied into
// every request is most of the start-up of a small run.
std::vector<std::string> variables_named(int argc, char** argv) {
    std::vector<std::string> names = {"TAVPATH", "DPATH"};
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (word.size() < 2 || word[0] != '/' || (word[1] != 'P' && word[1] != 'p')) continue;
        std::string name(word.substr(2));
        for (char& c : name)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    qtav::platform::keep_memory_until_exit();
    qtav::platform::ignore_broken_pipes();
    qtav::CompileRequest request;
    request.program_word = argc > 0 ? argv[0] : "";
    request.arguments.emplace(argv + (argc > 0 ? 1 : 0), argv + argc);
    const std::vector<std::string> names = variables_named(argc, argv);
    request.environment = qtav::platform::environment([&names](std::string_view name) {
        if (name.substr(0, 5) == "QTAV_") return true;
        for (const std::string& n : names)
            if (n == name) return true;
        return false;
    });
    request.write_files = true;
    request.standard_output_handle = 1;
    return qtav::compile(request).status & 0xFFFF;
}
