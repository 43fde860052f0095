// qtav: translates one Q source file into one .qx module.
#include "platform/host.h"
#include "translator/driver/compile_run.h"

int main(int argc, char** argv) {
    qtav::platform::keep_memory_until_exit();
    qtav::platform::ignore_broken_pipes();
    return qtav::compile_run(argc, argv) & 0xFFFF;
}
