// The layout scanner: a source cut into lines, and each line into the
// pieces the layout rules move blanks between. It follows the translator's
// own reading of bytes closely enough never to cut one of its tokens in two;
// where it is unsure it marks the line to be left as written.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qtav::fmt {

enum class PieceKind {
    Word,        // a name, reserved or not (in a DEFC name list with '?' and '*')
    Number,      // digits and the letters, dots and signs that follow them
    String,      // a quoted or escaped text, with every part that continues it
    Operator,    // an operator or punctuation byte sequence, '(' ')' ',' ';' '.'
    Comment,     // "--" to the line end, or a block comment that ends on the line
    Message,     // the text of a COMPILER_MSG line after the word
    Dollar,      // '$': the name after it and the blanks around both are kept
    Other,       // a byte the translator does not accept outside strings
};

struct Piece {
    PieceKind kind;
    std::string_view text;
    std::string_view gap;  // the blanks and tabs before it on the line
    int reserved = -1;     // token code of a reserved Word, else -1
    char op = 0;           // the byte of a one-byte Operator, else 0
};

struct Line {
    std::string_view text;        // without its line end
    std::string_view ending;      // "\n", "\r\n" or "" (the last line)
    std::vector<Piece> pieces;    // empty for a blank line
    bool verbatim = false;        // left byte for byte, its start too
    bool semicolon_comment = false;  // ';' in its first byte: a comment line
    bool opens_comment = false;   // a block comment runs on past its end
};

// The reading state that runs from one line into the next.
struct ScanState {
    int comment_depth = 0;       // inside a block comment begun on an earlier line
    bool hex_continues = false;  // a "0x" whose digits follow on the next line
    bool file_ended = false;     // a Ctrl-Z began a line, or a NUL or CR stood in one: the rest is left as it is
};

// Cuts a text into lines, one at a time; the views point into the text. A
// copy reads on from the same place without moving the original.
class LayoutScanner {
public:
    explicit LayoutScanner(std::string_view text) : text_(text) {}
    // The next line into `line` (its pieces replaced); false at the end.
    bool next(Line& line);

private:
    // Whether `c` stands in [from, end), `from` never less than in the call
    // before: the place of its next occurrence is kept, so the text is
    // searched for it once, not once a line.
    bool occurs_in(char c, size_t& next_at, size_t from, size_t end) const;

    std::string_view text_;
    size_t at_ = 0;
    ScanState state_;
    // The next CR, NUL and Ctrl-Z at or after the line read last (npos: none).
    size_t next_cr_ = 0, next_nul_ = 0, next_ctrl_z_ = 0;
    bool searched_ = false;
};

// The token code of a reserved name (any case), or -1.
int reserved_code(std::string_view word);

}  // namespace qtav::fmt
