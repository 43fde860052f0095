/*
 * Turns the words of a command line into an Options value in one pass from left to right. Each
 * word is either a file or an option, and an option that takes a value may use up the following
 * word too. The first word that cannot be accepted ends the pass: the reason goes into the
 * caller's string and no options are returned. Limits on numbers are checked here, while the names
 * of keyword cases are left to the settings code, so both places agree on them.
 */
#include "tools/qtav_fmt/command_line.h"

#include <charconv>
#include <string_view>

namespace qtav::fmt {

const char USAGE[] =
    "usage: qtav-fmt [options] [FILE...]\n"
    "Rewrites Q sources in their canonical layout, in place, after proving that\n"
    "each compiles to the same module as before. Without FILE, or with -, it\n"
    "reads standard input and writes standard output.\n"
    "  --check              list the files that would change (exit 1); write nothing\n"
    "  --diff               print the changes as a unified diff; write nothing\n"
    "  -D, --define N=V     compile with the constant N defined as V, as qtav /DN=V\n"
    "  --indent N|tab       indentation: N blanks per level, or one tab\n"
    "  --max-line-length N  wrap longer lines (0: no wrapping)\n"
    "  --keyword-case lower|upper|keep\n"
    "                       the case of reserved names\n"
    "  --stdin-name PATH    the file standard input holds (settings, includes)\n"
    "  --main FILE          prove through FILE, which includes the files formatted\n"
    "  --help, --version\n";

namespace {

// A number from 0 to `high` that fills the whole text. "12x" fails because parsing stops before
// the x; an empty text, a leading blank or a number too large for int fails through the error
// code.
std::optional<int> whole_number(std::string_view text, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > high) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Options> parse_command_line(const std::vector<std::string>& words, std::string& problem) {
    Options o;
    bool options_end = false;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string word = words[i];
        // A lone "-" has to be caught here, before the option tests, as it stands for standard
        // input. After "--" even a word like "--check" is a file name.
        if (options_end || word == "-" || word.empty() || word[0] != '-') {
            o.files.push_back(word);
            continue;
        }
        if (word == "--") {
            options_end = true;
            continue;
        }
        // --name=value and --name value are the same.
        std::optional<std::string> inline_value;
        // Split at the first '=' only, so "--define=X=1" gives the value "X=1". Words with a
        // single dash stay whole: the '=' in "-DX=1" belongs to the definition.
        if (size_t eq = word.find('='); word.rfind("--", 0) == 0 && eq != std::string::npos) {
            inline_value = word.substr(eq + 1);
            word = word.substr(0, eq);
        }
        // Taking the next word advances the loop's own index, so that word is not read again as an
        // option or a file. Call it at most once per option.
        auto value = [&]() -> std::optional<std::string> {
            if (inline_value) return inline_value;
            if (i + 1 < words.size()) return words[++i];
            return std::nullopt;
        };
        // Its nullopt is returned straight from the parser, so the message and the failure stay
        // together.
        auto needs_value = [&](const char* name) {
            problem = std::string(name) + " needs a value";
            return std::nullopt;
        };
        if (word == "--check") {
            o.check = true;
        } else if (word == "--diff") {
            o.diff = true;
        } else if (word == "--help" || word == "-h") {
            o.help = true;
        } else if (word == "--version") {
            o.version = true;
        } else if (word == "-D" || word == "--define" || (word.rfind("-D", 0) == 0 && word.size() > 2)) {
            // "-DX=1" carries its text in the same word; "-D" alone and "--define" fetch it. The
            // test of the second character keeps "--define", also longer than two, out of the
            // first case.
            std::optional<std::string> v = word.size() > 2 && word[1] == 'D' ? word.substr(2) : value();
            if (!v || v->empty()) return needs_value("--define");
            o.defines.push_back(*v);
        } else if (word == "--indent") {
            std::optional<std::string> v = value();
            if (!v) return needs_value("--indent");
            if (*v == "tab") {
                // Only the style is set here; the indent size stays with the file's own settings.
                o.overrides.indent_with_tabs = true;
            } else if (auto n = whole_number(*v, 16); n && *n > 0) {
                o.overrides.indent_with_tabs = false;
                o.overrides.indent_size = *n;
            } else {
                problem = "--indent takes a number from 1 to 16 or \"tab\", not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (word == "--max-line-length") {
            std::optional<std::string> v = value();
            if (!v) return needs_value("--max-line-length");
            auto n = whole_number(*v, 10000);
            // 0 passes because it turns wrapping off; 1 to 19 are refused, so 19 fails and 20 is
            // taken.
            if (!n || (*n > 0 && *n < 20)) {
                problem = "--max-line-length takes 0 or a number from 20 to 10000, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.overrides.max_line_length = *n;
        } else if (word == "--keyword-case") {
            std::optional<std::string> v = value();
            if (!v) return needs_value("--keyword-case");
            o.overrides.keyword_case = keyword_case_named(*v);
            if (!o.overrides.keyword_case) {
                problem = "--keyword-case takes lower, upper or keep, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (word == "--main") {
            std::optional<std::string> v = value();
            if (!v || v->empty()) return needs_value("--main");
            o.main_file = *v;
        } else if (word == "--stdin-name") {
            std::optional<std::string> v = value();
            // Unlike --main, an empty value is accepted here.
            if (!v) return needs_value("--stdin-name");
            o.stdin_name = *v;
        } else {
            problem = "unknown option " + word;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace qtav::fmt
