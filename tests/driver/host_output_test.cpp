// What qtav's own --help and --version do when standard output cannot take
// the text: a lost text must not pass for a success.
#include <gtest/gtest.h>

#include "tests/support/programs.h"

namespace qtav::testing {
namespace {

TEST(HostOutput, HelpAndVersionToAFullDeviceExit1WithAMessage) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        ProgramResult r = run_program({"/bin/sh", "-c", "exec \"$0\" \"$1\" >/dev/full", QTAV_BINARY, option});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "qtav: cannot write to standard output: No space left on device\n");
    }
}

}  // namespace
}  // namespace qtav::testing
