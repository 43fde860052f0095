/*
 * Takes the "--" words of the command line in a pass of its own, before parse_command_line handles
 * the rest. One table serves both the matching of words and the help text. A request for help or
 * the version ends the run with an exit status; otherwise the results are left as settings in
 * run.driver and run.files, and the run goes on. Both passes must agree on which words belong
 * here: parse_command_line skips what is_host_option accepts, without checking it again.
 */
#include "translator/driver/host_options.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/host.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/diagnostics/message_writer.h"
#include "translator/driver/compile_run.h"
#include "translator/run/version.h"

namespace qtav {

namespace {

enum class HostOptionCode { Help, Version, Format, Depfile, DepfileAbsolute, Quiet };

struct HostOption {
    HostOptionCode code;
    std::string_view name;  // with its '=' when it takes a value
    std::string_view help;
};

// Table order is the order of the help lines. A second line inside a help text carries its own
// indent of 21 columns, because write_help pads the first line alone.
constexpr HostOption HOST_OPTIONS[] = {
    {HostOptionCode::Help, "--help", "show this text and exit"},
    {HostOptionCode::Version, "--version", "show the version and exit"},
    {HostOptionCode::Format, "--format=",
     "gnu: also write each error to standard error as FILE:LINE:COL: error: TEXT [Qnnn]\n"
     "                     (qtav: error: TEXT [Qnnn] without a place); plain: do not (the default)"},
    {HostOptionCode::Depfile,
     "--depfile=", "after a successful run, write the make rule MODULE: SOURCE INCLUDES... to FILE"},
    {HostOptionCode::DepfileAbsolute, "--depfile-absolute",
     "name every source in that rule by its absolute path (for a build run elsewhere)"},
    {HostOptionCode::Quiet, "--quiet", "leave out the banner when the run succeeds and writes no other message"},
};

constexpr std::string_view USAGE_LINES =
    "usage: qtav [options] [--] InputFile[.q] [OutputFile[.qx]]\n"
    "Translates a Q source file and the files it includes into a .qx module.\n"
    "\n"
    "Options of the translator (a letter after '/', either case):\n"
    "  /Dname[=value]   define a compile-time constant\n"
    "  /E file          write the messages into file instead of standard output\n"
    "  /Pvariable       take the include search list from variable instead of TAVPATH\n"
    "  /S               list the string pool after the module is written\n"
    "  /T               record source lines in the module\n"
    "  /V               announce each file read and show the module's sizes\n"
    "  --               end the options: every later word is a file name\n"
    "A word that begins with '/' and whose first component is an existing\n"
    "directory of the root (/tmp/out.qx, /home/me/set.q) is a file name.\n"
    "\n"
    "Options of this system:\n";

constexpr std::string_view ENVIRONMENT_LINES =
    "\n"
    "Environment: TAVPATH and DPATH (include search lists); QTAV_FORMAT and\n"
    "QTAV_DEPFILE (defaults for --format and --depfile); QTAV_QUIET=1 (--quiet).\n";

// The help and version texts go to standard output; a write that fails is
// said on standard error and ends the run with status 1, so that a caller
// never takes a lost text for a success.
int write_out(CompileRun& run, std::string_view text) {
    // The embedding's callback returns nothing, so this path reports success.
    if (run.embedding.output) {
        run.embedding.output(STDOUT_HANDLE, text);
        return 0;
    }
    return platform::write_standard_output("qtav", text) ? 0 : 1;
}

int write_help(CompileRun& run) {
    std::string text(USAGE_LINES);
    for (const HostOption& o : HOST_OPTIONS) {
        std::string name(o.name);
        if (name.back() == '=') name += o.code == HostOptionCode::Format ? "gnu|plain" : "FILE";
        text += "  " + name;
        // Pads the name to 19 columns: "--quiet" (7) gets 12 spaces, "--format=gnu|plain" (18)
        // gets 1. The test keeps the unsigned subtraction from wrapping for a longer name.
        text.append(name.size() < 19 ? 19 - name.size() : 1, ' ');
        text += std::string(o.help) + "\n";
    }
    text += ENVIRONMENT_LINES;
    return write_out(run, text);
}

const HostOption* find_host_option(std::string_view word) {
    for (const HostOption& o : HOST_OPTIONS) {
        bool takes_value = o.name.back() == '=';
        // The '=' is part of the prefix, so "--depfile" alone matches nothing and "--format="
        // matches with an empty value. Names without '=' must match whole: "--quiet=1" is unknown.
        if (takes_value ? word.starts_with(o.name) : word == o.name) return &o;
    }
    return nullptr;
}

// False for a value the option does not know.
bool set_format(CompileRun& run, std::string_view value) {
    if (value == "gnu")
        run.driver.gnu_format = true;
    else if (value == "plain")
        run.driver.gnu_format = false;
    else
        return false;
    return true;
}

// Whether word i is an option of the translator that takes the next word
// (/E), which is then no host option whatever it looks like.
bool takes_next_word(std::string_view word) {
    // Must pick the same words as the 'E' case of parse_command_line, or the two passes would
    // disagree about the word after it. Where /etc is a directory, "/etc" is a file name and takes
    // no next word.
    return word.size() >= 2 && word[0] == '/' && (word[1] == 'E' || word[1] == 'e') &&
           !platform::names_root_directory(word);
}

}  // namespace

void invalid_option(CompileRun& run, std::string_view word) {
    // The note goes first, since compile_error does not return.
    write_host_note(run, "invalid option '" + escaped_line_ends(word) + "'");
    compile_error(run, Msg::InvalidOption);
}

// The length test leaves out the bare "--", which ends the options.
bool is_host_option(std::string_view word) { return word.size() > 2 && word.starts_with("--"); }

// Returns the exit status when the run is already complete, nullopt when it should continue.
std::optional<int> read_host_options(CompileRun& run, int argc, const char* const* argv) {
    std::vector<std::string_view> words;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (word == "--") break;
        if (takes_next_word(word)) {
            // In "/E --help" the second word names the message file.
            ++i;
            continue;
        }
        if (is_host_option(word)) words.push_back(word);
    }
    // --help and --version win over everything else on the line.
    for (std::string_view word : words) {
        // Unknown words are passed over here, so "--bogus --help" still shows the help. Of --help
        // and --version, the first on the line wins.
        const HostOption* o = find_host_option(word);
        if (o && o->code == HostOptionCode::Help) return write_help(run);
        if (o && o->code == HostOptionCode::Version)
            return write_out(run, "qtav " + std::string(VERSION_TEXT) + "\n");
    }
    // Environment defaults are set before the words are applied, so the command line overrides
    // them. An unknown QTAV_FORMAT value leaves the format as it was.
    if (auto format = run.embedding.variable("QTAV_FORMAT")) set_format(run, *format);
    if (auto depfile = run.embedding.variable("QTAV_DEPFILE")) run.files.depfile_name = *depfile;
    if (auto quiet = run.embedding.variable("QTAV_QUIET")) run.driver.quiet = *quiet == "1";
    for (std::string_view word : words) {
        const HostOption* o = find_host_option(word);
        std::string_view value = o ? word.substr(o->name.size()) : std::string_view{};
        // The dereference below relies on invalid_option never returning.
        if (!o) invalid_option(run, word);
        switch (o->code) {
            case HostOptionCode::Format:
                if (!set_format(run, value)) invalid_option(run, word);
                break;
            case HostOptionCode::Depfile:
                if (value.empty()) invalid_option(run, word);
                run.files.depfile_name = value;
                break;
            case HostOptionCode::DepfileAbsolute: run.driver.absolute_depfile = true; break;
            case HostOptionCode::Quiet: run.driver.quiet = true; break;
            // Help and Version have already returned from the loop above.
            default: break;
        }
    }
    return std::nullopt;
}

}  // namespace qtav
