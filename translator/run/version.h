// The translator's version, shown in the banner, given to sources as the
// constant QVERSION and used as the package version.
#pragma once
#include <string_view>

namespace qtav {

inline constexpr std::string_view VERSION_TEXT = "6.03b";

}  // namespace qtav
