// The files a run reads and writes, seen from the host: the sources it has
// opened (by name as opened and by identity), the error files of /E, the
// check that keeps an output from replacing a file the run reads, and the
// dependency rule written for build tools.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/error_file.h"
#include "platform/files.h"

namespace qtav {

struct CompileRun;

struct SourceRead {
    std::string name;  // as opened, spelt as the host spells it
    platform::FileIdentity identity;
};

struct RunFiles {
    std::vector<SourceRead> sources;          // in the order first opened
    std::vector<platform::ErrorFile> error_files;  // every /E of the command line
    std::string depfile_name;                 // --depfile / QTAV_DEPFILE, empty for none
};

// /E: opens the file as the new message output (message 40 when it cannot).
void open_error_output(CompileRun& run, const char* name);
// Writes to a handle that is an error file; -2 when `handle` is none.
int write_error_output(CompileRun& run, int handle, const void* bytes, int count);
// A source file has just been opened on `handle`: it is recorded, and when
// it is one of the error files the run ends with message 40, the error
// file untouched.
void note_source_opened(CompileRun& run, int handle, std::string_view name);
// Message 212 when `name` designates a file the run read or an error file.
void guard_output_name(CompileRun& run, std::string_view name);
// After a successful run: the rule "MODULE: SOURCES..." into the
// dependency file, atomically; 212 or 218 naming that file on failure.
void write_depfile(CompileRun& run);
// The end of the run, whatever its outcome: every error file receives what
// was written to it.
void finish_error_outputs(CompileRun& run);
// The make-syntax form of one path: blanks, '#', '*' and '[' after a
// backslash, '$' doubled.
std::string make_escaped(std::string_view path);

}  // namespace qtav
