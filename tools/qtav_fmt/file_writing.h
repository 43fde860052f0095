// Reading a source and putting its formatted text in its place.
#pragma once
#include <optional>
#include <string>

namespace qtav::fmt {

// The whole file; nothing when it cannot be read (`problem` says why).
std::optional<std::string> read_source(const std::string& path, std::string& problem);
// Replaces the file's contents atomically: a new file beside it with the
// same permission bits (and owner, where allowed) is renamed over it, so a
// reader sees the old text or the new, never a part. A symbolic link keeps
// pointing at the file it names. False, with `problem`, when it cannot.
bool replace_source(const std::string& path, const std::string& text, std::string& problem);

}  // namespace qtav::fmt
