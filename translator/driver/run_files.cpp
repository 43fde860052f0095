#include "translator/driver/run_files.h"

#include <cerrno>
#include <cstring>

#include "platform/error_file.h"
#include "platform/module_file.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/diagnostics/message_writer.h"
#include "translator/driver/compile_run.h"
#include "translator/source/files_read.h"

namespace qtav {

namespace {

// A file name cannot hold a line end in a make rule.
bool fits_rule(std::string_view path) { return path.find_first_of("\r\n") == std::string_view::npos; }

}  // namespace

std::string make_escaped(std::string_view path) {
    std::string out;
    for (char c : path) {
        switch (c) {
            case ' ':
            case '\t':
            case '#':
            case '*':
            case '[': out += '\\'; break;
            case '$': out += '$'; break;
            default: break;
        }
        out += c;
    }
    return out;
}

void open_error_output(CompileRun& run, const char* name) {
    if (run.embedding.in_memory && name) {
        // The messages are kept for the embedding program.
        run.embedding.error_file_name = name;
        run.driver.message_handle = EMBEDDED_ERROR_FILE_HANDLE;
        return;
    }
    platform::ErrorFile file;
    if (!name || !platform::open_error_file(file, run.embedding.host_path(name))) {
        run.driver.message_handle = STDOUT_HANDLE;
        compile_error(run, Msg::ErrorFileNotOpened);
    }
    run.driver.message_handle = file.fd;
    run.files.error_files.push_back(std::move(file));
}

std::string dependency_rule(const CompileRun& run, std::string_view module) {
    std::string rule = make_escaped(module) + ":";
    // --depfile-absolute: a build tool that reads the rule elsewhere than
    // where the run read its sources gets names that do not depend on it.
    std::string base;
    if (run.driver.absolute_depfile) {
        base = run.embedding.working_directory.empty() ? platform::working_directory()
                                                       : run.embedding.working_directory;
        if (base.empty() || base.back() != '/') base += '/';
    }
    for (const SourceRead& s : run.files.sources) {
        rule += ' ';
        rule += make_escaped(s.name.starts_with('/') ? s.name : base + s.name);
    }
    return rule + "\n";
}

void place_outputs(CompileRun& run) {
    if (run.embedding.in_memory) {
        run.embedding.depfile_text = dependency_rule(run, platform::host_name(run.driver.output_name));
        return;
    }
    ModuleFile depfile;
    if (!run.files.depfile_name.empty()) write_depfile(run, depfile);
    ModuleFile* failed = nullptr;
    if (depfile.temp_name.empty() && !depfile.direct) {
        if (!rename_module_file(run.files.module)) failed = &run.files.module;
    } else {
        failed = rename_module_files(run.files.module, depfile);
    }
    if (failed == &depfile) run.driver.output_name = run.files.depfile_name;
    if (failed) compile_error(run, Msg::OutputNotCreated);
}

void write_depfile(CompileRun& run, ModuleFile& file) {
    const std::string& depfile = run.files.depfile_name;
    std::string module = platform::host_name(run.driver.output_name);
    // The messages name the file they are about.
    auto fail = [&](Msg message) {
        run.driver.output_name = depfile;
        compile_error(run, message);
    };
    // Nor may the rule replace a source, the error file or the module (a
    // device such as /dev/null may take both). The module is not in place
    // yet: its name is compared where it has no file.
    const std::string target = run.embedding.host_path(depfile);
    auto depfile_id = platform::file_identity(target);
    if (!platform::names_device_or_fifo(target) && ((depfile_id && is_protected_file(run, *depfile_id)) ||
                                                    same_output_place(target, run.embedding.host_path(module))))
        fail(Msg::OutputNotCreated);
    bool expressible = fits_rule(module);
    for (const SourceRead& s : run.files.sources) expressible = expressible && fits_rule(s.name);
    if (!expressible) fail(Msg::OutputNotWritten);
    std::string rule = dependency_rule(run, module);
    if (!create_module_file(file, target)) fail(Msg::OutputNotCreated);
    if (!write_module_file(file, rule.data(), rule.size()) || !close_module_file(file)) fail(Msg::OutputNotWritten);
}

void finish_error_outputs(CompileRun& run) {
    // The run's outcome stays as it is; the user is told that the messages
    // were lost.
    for (platform::ErrorFile& f : run.files.error_files)
        if (!platform::finish_error_file(f))
            write_host_note(run, "cannot write the error file " + escaped_line_ends(f.host_name) + ": " +
                                     std::strerror(f.error ? f.error : EIO));
    run.files.error_files.clear();
}

}  // namespace qtav
