// The sources a run has read, and the rule that no file the run reads is
// ever replaced by what it writes: not by the error file (message 40, the
// error file left as it was), not by the module or the dependency file
// (message 212).
#pragma once
#include <optional>
#include <string_view>

#include "platform/files.h"

namespace qtav {

struct CompileRun;

// A source file has just been opened on `handle` (`id` when the opening
// told it, else it is asked here): it is recorded, and when it is one of
// the error files the run ends with message 40, no error file touched.
void note_source_opened(CompileRun& run, int handle, std::string_view name,
                        std::optional<platform::FileIdentity> id = std::nullopt);
// Whether the file is one the run has read, or one of its error files.
bool is_protected_file(const CompileRun& run, const platform::FileIdentity& id);
// Message 212 when the output name designates (`id`, nothing when the name
// does not exist) a file the run read or an error file.
void guard_output_identity(CompileRun& run, const std::optional<platform::FileIdentity>& id);

}  // namespace qtav
