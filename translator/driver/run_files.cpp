#include "translator/driver/run_files.h"

#include "platform/error_file.h"
#include "platform/module_file.h"
#include "translator/driver/compile_run.h"
#include "translator/run/diagnostics.h"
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
    for (const SourceRead& s : run.files.sources) {
        rule += ' ';
        rule += make_escaped(s.name);
    }
    return rule + "\n";
}

void write_depfile(CompileRun& run) {
    const std::string& depfile = run.files.depfile_name;
    std::string module = platform::host_name(run.driver.output_name);
    if (run.embedding.in_memory) {
        run.embedding.depfile_text = dependency_rule(run, module);
        return;
    }
    if (depfile.empty()) return;
    // The messages name the file they are about.
    auto fail = [&](Msg message) {
        run.driver.output_name = depfile;
        compile_error(run, message);
    };
    // Nor may the rule replace a source, the error file or the module (a
    // device such as /dev/null may take both).
    const std::string target = run.embedding.host_path(depfile);
    auto depfile_id = platform::file_identity(target);
    if (depfile_id && !platform::names_device_or_fifo(target) &&
        (is_protected_file(run, *depfile_id) ||
         depfile_id == platform::file_identity(run.embedding.host_path(module))))
        fail(Msg::OutputNotCreated);
    bool expressible = fits_rule(module);
    for (const SourceRead& s : run.files.sources) expressible = expressible && fits_rule(s.name);
    if (!expressible) fail(Msg::OutputNotWritten);
    std::string rule = dependency_rule(run, module);
    ModuleFile file;
    if (!create_module_file(file, target)) fail(Msg::OutputNotCreated);
    if (!write_module_file(file, rule.data(), rule.size()) || !close_module_file(file)) fail(Msg::OutputNotWritten);
    if (!rename_module_file(file)) fail(Msg::OutputNotCreated);
}

void finish_error_outputs(CompileRun& run) {
    // A failing write is ignored, as every failing message write is.
    for (platform::ErrorFile& f : run.files.error_files) platform::finish_error_file(f);
    run.files.error_files.clear();
}

}  // namespace qtav
