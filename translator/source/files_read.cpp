/*
 * Keeps the run's list of opened sources by file identity, so one file reached under two names
 * counts once. note_source_opened fills the list, and the output checks consult it together with
 * the held error files. They therefore know only the sources noted before they are called.
 */
#include "translator/source/files_read.h"

#include "platform/error_file.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/run/run_state.h"

namespace qtav {

namespace {

// Messages go back to standard output and no error file is touched.
[[noreturn]] void refuse_error_files(CompileRun& run) {
    for (platform::ErrorFile& f : run.files.error_files) platform::abandon_error_file(f);
    run.files.error_files.clear();
    // Has to come before compile_error, which does not return.
    run.driver.message_handle = STDOUT_HANDLE;
    compile_error(run, Msg::ErrorFileNotOpened);
}

bool is_error_file(const CompileRun& run, const platform::FileIdentity& id) {
    for (const platform::ErrorFile& f : run.files.error_files)
        if (f.held && f.identity && *f.identity == id) return true;
    return false;
}

bool was_read(const CompileRun& run, const platform::FileIdentity& id) {
    for (const SourceRead& s : run.files.sources)
        if (s.identity == id) return true;
    return false;
}

}  // namespace

void note_source_opened(CompileRun& run, int handle, std::string_view name,
                        std::optional<platform::FileIdentity> id) {
    if (!id) id = platform::file_identity(handle);
    // A source without an identity is neither recorded nor compared with the error files.
    if (!id) return;
    if (is_error_file(run, *id)) refuse_error_files(run);
    // A file included twice keeps the name of its first opening.
    if (!was_read(run, *id)) run.files.sources.push_back({platform::host_name(name), *id});
}

bool is_protected_file(const CompileRun& run, const platform::FileIdentity& id) {
    return was_read(run, id) || is_error_file(run, id);
}

void guard_output_identity(CompileRun& run, const std::optional<platform::FileIdentity>& id) {
    // An empty id passes without an error.
    if (id && is_protected_file(run, *id)) compile_error(run, Msg::OutputNotCreated);
}

}  // namespace qtav
