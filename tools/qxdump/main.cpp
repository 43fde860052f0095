// qxdump FILE.qx: lists a compiled module part by part.
// qxdump --source FILE.qx [-o FILE.q]: writes it back as Q source.
#include <iostream>
#include <sstream>
#include <string_view>

#include "platform/host.h"
#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/source_command.h"
#include "translator/api.h"

namespace {

// Turns the command line into one action, carries it out and returns its exit status.
// read_command_line settles everything before any file is opened; main then prints a fixed text,
// recovers source, or reads the module and lists it. Results go through write_or_report or into
// the file given with -o, while complaints go to standard error, so a redirected listing holds no
// messages.
constexpr std::string_view kUsage = "usage: qxdump FILE.qx\n";
// Starts with spaces because it is printed right behind kUsage, which makes the two usage lines
// align. A wrong command line prints kUsage alone.
constexpr std::string_view kHelp =
    "       qxdump --source FILE.qx [-o FILE.q]\n"
    "List a compiled Q module (.qx) part by part on standard output, or with\n"
    "--source write it back as Q source that compiles to the same module.\n"
    "\n"
    "  --source   write the module as Q source\n"
    "  -o FILE    with --source: write the source to FILE, not to standard output\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n"
    "  --         every later word is the file name\n"
    "\n"
    "Exit status: 0 listed, 1 unreadable or damaged module or failed output,\n"
    "2 wrong command line.\n";

// Exit statuses, as the manual page lists them.
constexpr int kListed = 0;
constexpr int kFailed = 1;
constexpr int kWrongCommandLine = 2;

// What the command line asks for.
struct CommandLine {
    enum class Action { List, Source, Help, Version, Wrong } action = Action::List;
    std::string file;
    std::string output;  // --source: the file to write, when has_output
    // Stays empty when no module was named at all; main then prints only the usage line.
    std::string wrong;   // why the command line is wrong; empty: nothing named
    bool has_output = false;
};

// Words beginning with "--" are options until a word "--"; exactly one
// other word, the module, must be given. --help and --version win over
// anything else on the line.
CommandLine read_command_line(int argc, char** argv) {
    CommandLine line;
    bool options_end = false;
    int files = 0;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (!options_end && word == "--") {
            options_end = true;
        } else if (!options_end && word.starts_with("--")) {
            // Returning at once drops whatever was gathered so far, including an earlier
            // complaint. A word that -o takes as its file name does not get here: "-o --help"
            // names a file.
            if (word == "--help") return {CommandLine::Action::Help, {}, {}, {}};
            if (word == "--version") return {CommandLine::Action::Version, {}, {}, {}};
            if (word == "--source") {
                line.action = CommandLine::Action::Source;
                continue;
            }
            // Only the first complaint is kept, here and below, so the message names the leftmost
            // mistake.
            if (line.wrong.empty()) line.wrong = "unknown option " + std::string(word);
        } else if (!options_end && word == "-o") {
            // A second -o leaves its file word unread, so the next turn counts that word as a
            // module. The complaint recorded here comes first and still stands.
            if (i + 1 >= argc || line.has_output) {
                if (line.wrong.empty()) line.wrong = "-o wants one file name";
            } else if (*argv[++i] == '\0') {
                if (line.wrong.empty()) line.wrong = "-o wants a file name, not an empty word";
            } else {
                line.output = argv[i];
                line.has_output = true;
            }
        } else if (++files == 1) {
            line.file = word;
        }
    }
    if (line.wrong.empty() && files > 1) line.wrong = "more than one module named";
    // Can be checked only after the loop, since --source may stand behind -o.
    if (line.wrong.empty() && line.has_output && line.action != CommandLine::Action::Source)
        line.wrong = "-o goes with --source";
    if (!line.wrong.empty() || files == 0) line.action = CommandLine::Action::Wrong;
    return line;
}

int write_or_report(std::string_view text) {
    return qtav::platform::write_standard_output("qxdump", text) ? kListed : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line = read_command_line(argc, argv);
    switch (line.action) {
        case CommandLine::Action::Help: return write_or_report(std::string(kUsage) + std::string(kHelp));
        case CommandLine::Action::Version:
            return write_or_report("qxdump (qtav) " + std::string(qtav::translator_version()) + "\n");
        case CommandLine::Action::Wrong:
            if (!line.wrong.empty()) std::cerr << "qxdump: " << line.wrong << "\n";
            std::cerr << kUsage;
            return kWrongCommandLine;
        case CommandLine::Action::Source: {
            // The status found here becomes the exit status unless it is kListed; only then is
            // anything written, and the write decides.
            qxdump::RecoveredFile recovered = qxdump::recover_source_file(line.file);
            int status = recovered.status;
            if (status == kListed)
                status = line.has_output ? qxdump::write_source_file(line.file, line.output, recovered.text)
                                         : write_or_report(recovered.text);
            // Printed whatever the status, so notes on a successful recovery are shown too.
            for (const std::string& message : recovered.messages) std::cerr << message << "\n";
            return status;
        }
        case CommandLine::Action::List: break;
    }
    const std::string& path = line.file;
    try {
        qxdump::Module module = qxdump::read_module(qxdump::read_file(path));
        // The listing is built in memory first, so a ReadError from the module or its attributes
        // leaves standard output empty.
        std::ostringstream listing;
        qxdump::print_module(module, qxdump::read_attributes(path), listing);
        return write_or_report(listing.str());
    } catch (const qxdump::ReadError& e) {
        std::cerr << "qxdump: " << path << ": " << e.message << "\n";
        return kFailed;
    }
}
