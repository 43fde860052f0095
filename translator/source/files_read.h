// The sources a run has read, and the rule that no file the run reads is
// ever replaced by what it writes: not by the error file (message 40, the
// error file left as it was), not by the module or the dependency file
// (message 212).
#pragma once
#include <string_view>

#include "platform/files.h"

namespace qtav {

struct CompileRun;

// A source file has just been opened on `handle`: it is recorded, and when
// it is one of the error files the run ends with message 40, no error file
// touched.
void note_source_opened(CompileRun& run, int handle, std::string_view name);
// Whether the file is one the run has read, or one of its error files.
bool is_protected_file(const CompileRun& run, const platform::FileIdentity& id);
// Message 212 when `name` designates a file the run read or an error file.
void guard_output_name(CompileRun& run, std::string_view name);

}  // namespace qtav
