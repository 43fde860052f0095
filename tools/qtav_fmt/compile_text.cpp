#include "tools/qtav_fmt/compile_text.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "translator/api.h"

namespace qtav::fmt {

namespace {

// A path without "." and ".." steps or doubled separators, to compare.
std::string normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace

CompiledText compile_text(const std::string& text, const CompileOptions& options) {
    CompileRequest request;
    request.main_file = options.file_name.empty() ? "stdin.q" : options.file_name;
    request.working_directory = options.working_directory;
    request.defines = options.defines;
    // Include files are found as qtav finds them run from the shell.
    request.tavpath = options.tavpath ? options.tavpath : variable("TAVPATH");
    request.dpath = options.dpath ? options.dpath : variable("DPATH");
    // The text is held for the main file, or for the included file, by the
    // path the run opens it by.
    const std::string& dir = options.working_directory;
    const std::string held = normal(options.included_path.empty()
                                        ? (dir.empty() ? request.main_file : dir + "/" + request.main_file)
                                        : options.included_path);
    bool held_read = false;
    request.source_view = [&](std::string_view path) -> std::optional<std::string_view> {
        if (normal(std::string(path)) != held) return std::nullopt;
        held_read = true;
        return std::string_view(text);
    };
    CompileResult result = compile(request);
    CompiledText out;
    out.status = result.status;
    if (result.status == 0 && !held_read) {
        // A proof through a main file that never reads the text proves nothing.
        out.status = NOT_INCLUDED;
        out.message = request.main_file + " compiles without reading " + options.included_path;
        return out;
    }
    if (result.status != 0) {
        out.message = result.message_text;
        if (result.has_place)
            out.message = result.place.path + ":" + std::to_string(result.place.line) + ":" +
                          std::to_string(result.place.column) + ": " + out.message;
        out.message += " (message " + std::to_string(result.message_number) + ")";
        return out;
    }
    out.module = std::move(result.module);
    // The attributes belong to the module file as much as its bytes.
    for (const ModuleAttribute& a : result.attributes) {
        out.attributes.insert(out.attributes.end(), a.name.begin(), a.name.end());
        out.attributes.push_back(0);
        out.attributes.insert(out.attributes.end(), a.value.begin(), a.value.end());
    }
    return out;
}

}  // namespace qtav::fmt
