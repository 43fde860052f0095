// Fills in a manual page template with what the translator itself knows, read
// from the tables it is built with, so that the page cannot drift from the
// program:
//
//   gen_message_table TEMPLATE OUTPUT
//
// A template line that is exactly one of these is replaced by roff lines:
//   @MESSAGE_TABLE@    every message that can end a run, by number
//   @LOCATION_BLOCK@   the location lines that close an error
//   @USAGE_TEXT@       the usage text
// and @VERSION@ anywhere in a line becomes the translator's version.
//
// A message text that cannot be shown (a new kind of place, a control byte)
// stops the generator with a message instead of writing a wrong page.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "translator/run/version.h"

namespace {

enum class PieceKind { Text, Place, Number };

struct Piece {
    PieceKind kind;
    std::string_view text;   // Text
    std::string_view place;  // Place: the name of the run-time value
    int number;              // Number
};

struct Message {
    int number;
    std::string_view kinds;
    std::vector<Piece> pieces;
};

#define TEXT(t) Piece{PieceKind::Text, t, {}, 0}
#define PLACE(p) Piece{PieceKind::Place, {}, #p, 0}
#define NUMBER(n) Piece{PieceKind::Number, {}, {}, n}
const std::vector<Message> messages = {
#define MESSAGE(number, name, kinds, ...) Message{number, kinds, {__VA_ARGS__}},
#define UNUSED(number)
#include "translator/run/messages.def"
#undef MESSAGE
#undef UNUSED
};
#undef TEXT
#undef PLACE
#undef NUMBER

// Message 0 is the location block that closes the x and w messages; the
// messages between it and the usage text are pieces of the banner. Neither
// ends a run, so the table starts with the usage text.
constexpr int LOCATION_MESSAGE = 0;
constexpr int USAGE_MESSAGE = 13;
// The host keeps only the low 8 bits of an exit status.
constexpr int HOST_STATUS_MODULO = 256;

struct Failure {
    std::string message;
};

[[noreturn]] void fail(const std::string& message) { throw Failure{message}; }

const Message& message_numbered(int number) {
    for (const Message& m : messages)
        if (m.number == number) return m;
    fail("no message " + std::to_string(number));
}

// The word that stands for a run-time value in the page.
std::string_view placeholder(std::string_view place) {
    if (place == "FILE_NAME") return "file";
    if (place == "OUTPUT_NAME") return "output";
    if (place == "TOKEN_TEXT") return "token";
    if (place == "ERROR_LINE") return "line";
    if (place == "ERROR_COL") return "column";
    fail("no placeholder for the place " + std::string(place));
}

// Literal text for a roff text line (never at the line's start): characters
// that roff would turn into typographic ones are asked for by name, and every
// blank after the first of a run is kept as a fixed blank. A quoted text
// (`quoted`) hyphenates no word and keeps a blank next to its quotes fixed,
// so that no line break swallows it.
std::string roff_literal(std::string_view text, bool quoted = false) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool word_start = c != ' ' && (i == 0 || text[i - 1] == ' ');
        if (quoted && word_start) out += "\\%";
        switch (c) {
            case '\\': out += "\\e"; break;
            case '-': out += "\\-"; break;
            case '\'': out += "\\(aq"; break;
            case '`': out += "\\(ga"; break;
            case '"': out += "\\(dq"; break;
            case '^': out += "\\(ha"; break;
            case '~': out += "\\(ti"; break;
            case ' ': {
                bool in_run = i > 0 && text[i - 1] == ' ';
                bool at_quote = quoted && (i == 0 || i + 1 == text.size());
                out += in_run || at_quote ? "\\ " : " ";
                break;
            }
            default:
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned char>(c));
                    fail(std::string("a message holds the byte ") + hex + ", which the page cannot show");
                }
                out += c;
        }
    }
    return out;
}

std::string italic(std::string_view word) { return "\\fI" + std::string(word) + "\\fP"; }

// One message as a line of the table: literal runs in quotes, places as
// italic words, line breaks named.
std::string table_text(const Message& m) {
    std::string out;
    std::string literal;
    bool in_literal = false;
    auto close_literal = [&] {
        if (in_literal) out += "\\(dq" + roff_literal(literal, true) + "\\(dq";
        literal.clear();
        in_literal = false;
    };
    auto separate = [&] {
        if (!out.empty()) out += ' ';
    };
    for (const Piece& p : m.pieces) {
        if (p.kind == PieceKind::Place) {
            close_literal();
            separate();
            out += italic(placeholder(p.place));
            continue;
        }
        std::string text = p.kind == PieceKind::Number ? std::to_string(p.number) : std::string(p.text);
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c != '\r' && c != '\n') {
                if (!in_literal) separate();
                in_literal = true;
                literal += c;
                continue;
            }
            close_literal();
            separate();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                out += italic("CR LF");
                ++i;
            } else {
                out += italic(c == '\r' ? "CR" : "LF");
            }
        }
    }
    close_literal();
    return out;
}

std::string_view closing_note(const Message& m) {
    if (m.kinds.empty()) return "";
    switch (m.kinds.back()) {
        case 'x': return " \\%(excerpt)";
        case 'w': return " \\%(location)";
        default: return "";
    }
}

void write_message_table(std::ostream& out) {
    const Message& usage = message_numbered(USAGE_MESSAGE);
    // One line each, ragged right: justification would widen the blanks
    // inside the quoted texts.
    out << ".sp\n.PD 0\n.na\n.TP 12\n.B " << usage.number << "\nthe usage text (above)\n";
    for (const Message& m : messages) {
        if (m.number <= USAGE_MESSAGE) continue;
        out << ".TP 12\n";
        int host_status = m.number % HOST_STATUS_MODULO;
        if (host_status != m.number)
            out << ".BR " << m.number << " \" (" << host_status << ")\"\n";
        else
            out << ".B " << m.number << "\n";
        out << table_text(m) << closing_note(m) << "\n";
    }
    out << ".ad\n.PD\n";
}

// The text pieces and places of a message, cut into its output lines at
// every line break (CR LF, or LF alone); a CR alone cannot be shown.
std::vector<std::string> display_lines(const Message& m) {
    std::vector<std::string> lines(1);
    for (const Piece& p : m.pieces) {
        if (p.kind == PieceKind::Place) {
            lines.back() += italic(placeholder(p.place));
            continue;
        }
        std::string text = p.kind == PieceKind::Number ? std::to_string(p.number) : std::string(p.text);
        std::string run;
        auto flush = [&] {
            lines.back() += roff_literal(run);
            run.clear();
        };
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // the LF breaks the line
            if (c == '\n') {
                flush();
                lines.emplace_back();
                continue;
            }
            run += c;
        }
        flush();
    }
    // The leading line breaks only set the text apart from what came before.
    while (lines.size() > 1 && lines.front().empty()) lines.erase(lines.begin());
    return lines;
}

void write_display(std::ostream& out, const Message& m) {
    out << ".PP\n.RS\n.nf\n";
    for (const std::string& line : display_lines(m)) {
        // A text line may not start like a request, and an empty one would
        // be a blank line in the source of the page.
        if (line.empty() || line[0] == '.' || line[0] == '\'') out << "\\&";
        if (!line.empty() && line.back() == ' ')
            out << line.substr(0, line.size() - 1) << "\\ \\&\n";  // keep the trailing blank visible to roff
        else
            out << line << "\n";
    }
    out << ".fi\n.RE\n";
}

std::string replace_all(std::string line, std::string_view key, std::string_view value) {
    for (size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + value.size()))
        line.replace(at, key.size(), value);
    return line;
}

std::string fill_template(std::istream& in) {
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        if (line == "@MESSAGE_TABLE@")
            write_message_table(out);
        else if (line == "@LOCATION_BLOCK@")
            write_display(out, message_numbered(LOCATION_MESSAGE));
        else if (line == "@USAGE_TEXT@")
            write_display(out, message_numbered(USAGE_MESSAGE));
        else
            out << replace_all(line, "@VERSION@", qtav::VERSION_TEXT) << "\n";
    }
    // A key that is not alone on its line would reach the page as it is.
    std::string page = out.str();
    for (std::string_view key : {"@MESSAGE_TABLE@", "@LOCATION_BLOCK@", "@USAGE_TEXT@"})
        if (page.find(key) != std::string::npos) fail(std::string(key) + " must stand alone on its line");
    return page;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gen_message_table TEMPLATE OUTPUT\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) fail(std::string("cannot read ") + argv[1]);
        std::string page = fill_template(in);
        // Written only once complete, so that a failure leaves no half page.
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << page;
        out.close();
        if (!out) fail(std::string("cannot write ") + argv[2]);
    } catch (const Failure& f) {
        std::cerr << "gen_message_table: " << f.message << "\n";
        return 1;
    }
    return 0;
}
