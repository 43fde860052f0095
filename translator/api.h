// The translator as a library: one request in, one result out. This is the
// one header a program that runs compilations inside itself includes (the
// command line, the language server, qxdump, the fuzz targets); the tables
// of the language and of the module format (run/reserved_names.h,
// run/messages.h, run/module_records.h, codegen/instructions.h) may be
// included beside it, nothing else of translator/.
//
// A run touches no process-wide state: it changes no working directory,
// reads no environment variable (the request carries the values), resolves
// relative names against the request's working directory, and leaves no
// file descriptor open, whatever its outcome. Two requests may run at once
// in two threads.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "translator/run/event_records.h"

namespace qtav {

struct CompileRequest {
    // A command line as qtav reads its own (the words after the program's
    // name). Without one, the fields from main_file to check_only make it:
    // the /D texts, /S /T /V, then "--", the main file and the output.
    std::optional<std::vector<std::string>> arguments;
    std::string main_file;             // as typed: ".q" is added to a name without a '.'
    std::string output_file;           // empty: the main file's name with ".qx"
    std::vector<std::string> defines;  // /D texts, "NAME=value" or "NAME"
    bool list_pool = false;            // /S
    bool line_records = false;         // /T
    bool verbose = false;              // /V
    // Nothing is built past the check: no module bytes, no depfile text.
    bool check_only = false;

    // Relative names (sources, outputs) are taken from this directory; an
    // empty one is the process's own working directory.
    std::string working_directory;
    // The include search lists; nothing: the value in `environment`, if any.
    std::optional<std::string> tavpath, dpath;
    // Every other variable the run may read, by name: the one /P names,
    // QTAV_FORMAT and QTAV_DEPFILE. The command line passes its whole
    // environment here.
    std::vector<std::pair<std::string, std::string>> environment;
    // The directory searched last for an include; empty: the directory of
    // the running program, asked of the host when a search first needs it.
    std::string program_directory;
    // The first word of the command line (messages and the fallback for the
    // program's path).
    std::string program_word = "qtav";

    // The text held for a source the run is about to open, by its host path
    // (working directory joined); nothing: the file on disk.
    std::function<std::optional<std::string>(std::string_view host_path)> source_text;
    // The same without a copy: the bytes are the caller's and stay as they
    // are until the call returns. Asked first; where it gives nothing,
    // `source_text` is asked.
    std::function<std::optional<std::string_view>(std::string_view host_path)> source_view;

    // The command line's form: the module, the /E error file and the
    // depfile are written to the host as the run goes, atomically, and
    // standard output goes to the descriptor below. Otherwise nothing is
    // written anywhere and their bytes come back in the result.
    bool write_files = false;
    // Where standard output goes as it is written (the command line: 1);
    // -1: it is collected in the result.
    int standard_output_handle = -1;

    // The run's events (definitions, constants, universals, locals, pooled
    // texts, link entries, includes) in the result, in the order the
    // translator meets them; with tokens, every token the lexer hands the
    // parser too, as compact records in a list of their own.
    bool want_events = false;
    bool want_tokens = false;

    // A check of the translator itself: false COMPILE IF branches read token
    // by token rather than passed line by line (the result is the same).
    bool skip_branches_by_tokens = false;
};

// A place in a source: the file as a host path, its line (1-based) and
// column (as the location block gives them), the width of the token the
// message is about (0 when it is not a name, number or symbol), and the
// byte offset in the file (-1 when unknown).
struct SourcePlace {
    std::string path;
    int line = 0;
    int column = 0;
    int width = 0;
    long long offset = -1;
};

// One file of the include chain at the end of the run and the INCLUDE
// statement in it that opened the next: its place, and the byte offset
// just past the directive.
struct IncludeStep {
    SourcePlace statement;
    long long directive_end = -1;
};

// A COMPILER_MSG line (or any other write to standard output once the main
// file is open), with the place of the source then being read.
struct CompilerNote {
    std::string path;
    int line = 0;
    std::string text;  // without its line end
};

struct ModuleAttribute {
    std::string name;  // without the host's "user." prefix
    std::vector<uint8_t> value;
};

struct CompileResult {
    int status = 0;               // 0, or the number of the message that ended the run
    std::string standard_output;  // when the request gave no descriptor
    std::string standard_error;   // the --format=gnu lines
    std::string error_file_name;  // the last /E, when one was given
    std::string error_file;       // what the run wrote to its /E files

    // The message that ended the run.
    int message_number = 0;
    std::string message_text;       // on one line, without its excerpt
    bool has_place = false;         // the message ends with a location block
    bool in_define_option = false;  // the place lies in a /D text
    SourcePlace place;
    std::vector<IncludeStep> include_chain;  // outermost first

    std::vector<CompilerNote> notes;
    std::vector<std::string> files_read;  // host paths, in the order first opened

    std::string output_file;
    std::vector<uint8_t> module;
    std::vector<ModuleAttribute> attributes;
    std::string depfile_text;  // the make rule "MODULE: SOURCES..."

    std::vector<std::string> event_files;
    std::vector<Event> events;
    std::vector<TokenRecord> tokens;  // in the lexer's order; files as in the events
};

CompileResult compile(const CompileRequest& request);

// A token of the light scan: its code (run/reserved_names.h), its text as
// the lexer holds it (names upper-cased), the byte offset in the text just
// past it and that of its first byte (-1 when unknown). A token of the text
// a '$' name substitutes has both offsets -1.
struct ScannedToken {
    uint16_t code;
    std::string_view text;
    long long end;
    long long begin = -1;
};
// A constant the light scan knows from the byte offset `from` of the text
// on (0: from its start), for the conditions of COMPILE IF: what a run's
// ConstantDefined events say (the prelude's and the /D texts' at 0).
struct ScanConstant {
    std::string name;
    std::string value;
    long long from = 0;
};
// The light scan of a text that need not compile (what follows an error):
// the lexer reads it as it reads a false COMPILE IF branch, stepping over
// the errors it still reports and obeying only COMPILE IF, ELSEIF, ELSE and
// ENDIF: their conditions are read against `constants`, and the tokens of
// the branches not taken are passed over as the translator passes them.
// `each` is called for every other token, and says whether the names that
// follow are read as DEFC reads its command names. The tokens of the
// substituted text of a '$' name come too, without a place.
void scan_tokens(std::string_view text, const std::vector<ScanConstant>& constants,
                 const std::function<bool(const ScannedToken&)>& each);
// The same scan with every branch of every COMPILE IF group read, whatever
// its condition, and the directives read as tokens: for a caller that looks
// for each place a name is spelt, compiled or not.
void scan_every_branch(std::string_view text, const std::function<bool(const ScannedToken&)>& each);

// What every run pools and links before it reads its main file: the seeded
// variables, the prelude, and the texts the parser keeps at hand. A module
// begins its string area and its link table with these; a program that
// models the order of the rest starts from here.
struct RunStart {
    std::vector<std::string> texts;       // in the order pooled
    std::vector<std::string> link_names;  // of link entries 1, 2, ... in order
};
RunStart run_start();

// The translator's version text, as its banner and QVERSION give it.
std::string_view translator_version();

// The name qtav's include search finds for `name`, as a host path; nothing
// when it finds none (the request's working directory, search lists and
// program directory apply).
std::optional<std::string> find_include(const CompileRequest& request, std::string_view name);

// A Q source laid out for the window the translator reads a file through:
// it stops with message 18 ("Line too long") when more than MAX_LINE bytes
// of a line lie between the window's last line end and its last byte
// (run/source_window.h), and the next window starts at that line end. A
// writer of Q source whose long lines fall across a window end moves them
// on with blanks at the end of the line before such a line, which compile
// to nothing and leave every line where it was.
struct WindowLayout {
    std::string text;
    // Lines that no blanks can keep inside a window: longer than a whole
    // window holds after its first line end.
    int unreadable = 0;
};

// `text` with blanks added so that the translator reads every line of it.
// LF ends a line; a CR before it is a byte of its line, and the blanks go
// before that CR. A text whose lines all read comes back as it is.
WindowLayout fit_lines_to_windows(std::string_view text);
// The same for a text handed over, which comes back without a copy where
// its lines all read.
WindowLayout fit_owned_lines_to_windows(std::string text);

}  // namespace qtav
