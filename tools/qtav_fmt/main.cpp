// qtav-fmt: formats Q sources, proving each change by compiling before and
// after.
#include <malloc.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tools/qtav_fmt/command_line.h"
#include "tools/qtav_fmt/file_writing.h"
#include "tools/qtav_fmt/fmt_settings.h"
#include "tools/qtav_fmt/proof.h"
#include "tools/qtav_fmt/unified_diff.h"

namespace {

using namespace qtav::fmt;

constexpr int EXIT_CHANGED_OR_REFUSED = 1;
constexpr int EXIT_USAGE = 2;

std::string current_directory() {
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? buf : ".";
}

std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    return current_directory() + "/" + path;
}

// The name the translator opens for a file: its command line adds ".q" to
// a name without an extension.
std::string opened_name(const std::string& base) {
    size_t dot = base.rfind('.');
    return dot == std::string::npos || dot == 0 ? base + ".q" : base;
}

void complain(const std::string& name, const std::string& what) {
    std::cerr << "qtav-fmt: " << name << ": " << what;
    if (what.empty() || what.back() != '\n') std::cerr << '\n';
}

// Formats one text. Returns false when it was refused; `changed` tells
// whether the proven text differs from the original.
bool format_one(const std::string& name, const std::string& path, const std::string& original,
                const Options& options, Outcome& outcome) {
    std::string problem;
    const LayoutSettings layout = settings_for(absolute(path), options.overrides, problem);
    if (!problem.empty()) complain(name, "the .editorconfig settings are not used: " + problem);
    // The run compiles the file itself, or the main file that includes it,
    // in that file's directory, as qtav run there would.
    const std::string full = absolute(options.main_file.empty() ? path : options.main_file);
    const size_t slash = full.rfind('/');
    CompileOptions compile;
    compile.working_directory = full.substr(0, slash == 0 ? 1 : slash);
    compile.file_name = opened_name(full.substr(slash + 1));
    compile.defines = options.defines;
    if (!options.main_file.empty()) compile.included_path = absolute(path);
    outcome = format_and_prove(original, layout, compile);
    if (outcome.verdict == Verdict::NotCompiled) {
        complain(name, "not formatted, it does not compile:\n" + outcome.message);
        return false;
    }
    if (outcome.verdict == Verdict::NotProven) {
        complain(name, "left as it was: " + outcome.message);
        return false;
    }
    return true;
}

int run_stdin(const Options& options) {
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const std::string path = options.stdin_name.empty() ? "stdin.q" : options.stdin_name;
    Outcome outcome;
    if (!format_one("<stdin>", path, text, options, outcome)) return EXIT_CHANGED_OR_REFUSED;
    const bool changed = outcome.verdict == Verdict::Formatted;
    if (options.diff) std::cout << unified_diff(text, changed ? outcome.formatted : text, path);
    if (options.check) {
        if (changed) std::cout << "<stdin>\n";
    } else if (!options.diff) {
        std::cout << (changed ? outcome.formatted : text);
    }
    std::cout.flush();
    if (!std::cout) return EXIT_CHANGED_OR_REFUSED;
    return options.check && changed ? EXIT_CHANGED_OR_REFUSED : 0;
}

int run_files(const Options& options) {
    int status = 0;
    for (const std::string& file : options.files) {
        if (file == "-") {
            int s = run_stdin(options);
            if (s != 0) status = s;
            continue;
        }
        std::string problem;
        std::optional<std::string> text = read_source(file, problem);
        if (!text) {
            complain(file, "cannot be read: " + problem);
            status = EXIT_CHANGED_OR_REFUSED;
            continue;
        }
        Outcome outcome;
        if (!format_one(file, file, *text, options, outcome)) {
            status = EXIT_CHANGED_OR_REFUSED;
            continue;
        }
        if (outcome.verdict != Verdict::Formatted) continue;
        if (options.diff) std::cout << unified_diff(*text, outcome.formatted, file);
        if (options.check) {
            if (!options.diff) std::cout << file << '\n';
            status = EXIT_CHANGED_OR_REFUSED;
        } else if (!options.diff && !replace_source(file, outcome.formatted, problem)) {
            complain(file, "cannot be rewritten: " + problem);
            status = EXIT_CHANGED_OR_REFUSED;
        }
    }
    std::cout.flush();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // A run holds a few texts and modules of a source's size and lives a
    // moment: the blocks freed by the first compilation serve the second
    // instead of going back to the system and being faulted in afresh.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    std::ios::sync_with_stdio(false);
    std::string problem;
    std::optional<Options> options = parse_command_line(std::vector<std::string>(argv + 1, argv + argc), problem);
    if (!options) {
        std::cerr << "qtav-fmt: " << problem << '\n' << USAGE;
        return EXIT_USAGE;
    }
    if (options->help) {
        std::cout << USAGE;
        return 0;
    }
    if (options->version) {
        std::cout << "qtav-fmt " << QTAV_FMT_VERSION << '\n';
        return 0;
    }
    if (options->files.empty()) options->files.push_back("-");
    return run_files(*options);
}
