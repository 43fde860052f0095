// The names of the numbered messages, from the one message table
// (messages.def): compile_error(run, Msg::ExpectingThen). A message's value
// is its number, which is also the exit status of a run it ends.
#pragma once
#include <cstdint>

namespace qtav {

enum class Msg : uint16_t {
#define MESSAGE(number, name, ...) name = number,
#define UNUSED(number)
#include "translator/run/messages.def"
#undef MESSAGE
#undef UNUSED
};

constexpr int message_number(Msg message) { return static_cast<int>(message); }

}  // namespace qtav
