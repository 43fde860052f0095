// Fields a run writes before it reads them (the operand stack, the token
// and operand texts) start unset. A run whose record begins on stale bytes
// must write the same messages and build the same module as one whose
// record begins on zeros; a field read before it is written shows here.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "translator/diagnostics/diagnostics.h"
#include "translator/driver/compile_run.h"

namespace qtav {
namespace {

struct Outcome {
    int status = -1;
    std::vector<std::pair<int, std::string>> writes;
    std::vector<uint8_t> module;
};

// One embedded compilation on a record constructed over bytes of `fill`.
Outcome compile_over(unsigned char fill, const std::map<std::string, std::string>& held,
                     const std::vector<const char*>& words) {
    void* storage = ::operator new (sizeof(CompileRun), std::align_val_t{alignof(CompileRun)});
    std::memset(storage, fill, sizeof(CompileRun));
    // Default-initialised: what has no initialiser keeps the fill.
    CompileRun* run = new (storage) CompileRun;
    Outcome out;
    run->embedding.in_memory = true;
    run->driver.message_handle = EMBEDDED_MESSAGE_HANDLE;
    run->embedding.source_text = [&held](std::string_view name) -> std::optional<std::string_view> {
        auto it = held.find(std::string(name));
        if (it == held.end()) return std::nullopt;
        return std::string_view(it->second);
    };
    run->embedding.output = [&out](int handle, std::string_view bytes) { out.writes.emplace_back(handle, bytes); };
    try {
        out.status = compile_run(*run, static_cast<int>(words.size()), words.data());
    } catch (const CompileError& e) {
        out.status = e.number;
    }
    if (run->image.bytes) out.module.assign(run->image.bytes, run->image.bytes + run->image.module_offset);
    run->~CompileRun();
    ::operator delete (storage, std::align_val_t{alignof(CompileRun)});
    return out;
}

std::string example(const char* name) {
    std::ifstream in(std::string(QTAV_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void expect_alike(const std::map<std::string, std::string>& held, std::vector<const char*> words, int status) {
    Outcome zeros = compile_over(0x00, held, words);
    EXPECT_EQ(zeros.status, status);
    for (unsigned char fill : {0xA5, 0xFF}) {
        Outcome stale = compile_over(fill, held, words);
        EXPECT_EQ(stale.status, zeros.status) << "fill " << int(fill);
        EXPECT_EQ(stale.writes, zeros.writes) << "fill " << int(fill);
        EXPECT_EQ(stale.module, zeros.module) << "fill " << int(fill);
    }
}

TEST(StaleRecord, ExampleModulesAreBuiltAlike) {
    const std::map<std::string, std::string> held = {
        {"commands.q", example("commands.q")}, {"common.q", example("common.q")}, {"keys.q", example("keys.q")}};
    expect_alike(held, {"qtav", "/V", "--", "commands.q"}, 0);
    expect_alike(held, {"qtav", "/S", "/T", "--", "keys.q"}, 0);
}

TEST(StaleRecord, ExpressionsConditionsAndOptionsAlike) {
    // Constants folded and not, variables, nested calls and parentheses
    // fill the operand stack several levels deep.
    const std::map<std::string, std::string> held = {
        {"e.q",
         "const k = 2 * (3 + 4) || 'x'\n"
         "compile if defined(LIMIT) and LIMIT > 5\n"
         "const big = 1\n"
         "compile else\n"
         "const big = 0\n"
         "compile endif\n"
         "defproc f(a, b)\n"
         "  return (a + (b * (a - (b + 1)))) || k || substr('abc', a, b)\n"
         "defmain\n"
         "  x = f(1, 2) + length(k) * big\n"
         "  if x = 'y' and not (x < 3 or x >= 4) then sayerror x || 'z' endif\n"},
        {"bad.q", "defmain\n  y = 1\n  x = (1 + (2 * (y - 3)\n"},
    };
    expect_alike(held, {"qtav", "/DLIMIT=7", "--", "e.q"}, 0);
    expect_alike(held, {"qtav", "--", "bad.q"}, 46);  // "Expecting ')'", with its excerpt
}

}  // namespace
}  // namespace qtav
