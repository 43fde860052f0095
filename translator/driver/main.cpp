// qtav: translates one Q source file into one .qx module. The command line
// and the environment become one request; the run writes the files.
#include "platform/host.h"
#include "translator/api.h"

int main(int argc, char** argv) {
    qtav::platform::keep_memory_until_exit();
    qtav::platform::ignore_broken_pipes();
    qtav::CompileRequest request;
    request.program_word = argc > 0 ? argv[0] : "";
    request.arguments.emplace(argv + (argc > 0 ? 1 : 0), argv + argc);
    request.environment = qtav::platform::environment();
    request.write_files = true;
    request.standard_output_handle = 1;
    return qtav::compile(request).status & 0xFFFF;
}
