#include "lsp/definition_index.h"

#include <algorithm>
#include <memory>

#include "lsp/text_lines.h"
#include "platform/files.h"
#include "translator/driver/compile_run.h"
#include "translator/run/messages.h"
#include "translator/run/reserved_names.h"
#include "translator/source/conditionals.h"
#include "translator/source/lexer.h"
#include "translator/source/source_input.h"

namespace qtav::lsp {

namespace {

constexpr std::string_view INDEX_NAME = "index.q";  // the run's name for the text
// What the end of the file says while every line counts as passed over
// (also at a line that starts with Ctrl-Z, where the file ends).
constexpr int FILE_END_WHILE_SKIPPING = message_number(Msg::MissingCompileIfOrEndif);

struct Token {
    int code;
    std::string text;
    Span span;
};

// The parser's view of the token stream: enough of the definition grammar
// to find names, parameter lists and values.
class DefinitionScanner {
public:
    DefinitionScanner(std::string_view text, DefinitionIndex& out) : lines_(text), out_(out) {}
    void feed(const Token& t, LexState& lex);
    void finish();

private:
    enum class State {
        StatementStart,
        Other,
        ProcName,
        Params,
        CommandNames,
        KeysetName,
        Keys,
        KeyRange,
        ConstName,
        ConstEquals,
        ConstValue,
        CdefineName,
        CdefineValue,
        Universals,
        IncludeName
    };
    void begin(const Token& t, DefinitionKind kind, std::string name, const Span& span);
    // A definition named by this token, then on to `next`; a token that is
    // no name ends the definition's grammar (false).
    bool begin_named(const Token& t, DefinitionKind kind, State next);
    void end_value(const Span& until);
    static bool entry_keyword(int code);
    static bool definition_keyword(int code);
    TextLines lines_;
    DefinitionIndex& out_;
    State state_ = State::StatementStart;
    int depth_ = 0;
    size_t value_of = 0;  // the definition whose value is being read
    Span value_start{};
    bool value_open = false;
    int keyword_line_ = 0;      // of the definition keyword being read
    std::vector<size_t> open_;  // definitions whose extent is still growing
};

// DEFMAIN and the event entries: definitions named by their keyword.
bool DefinitionScanner::entry_keyword(int code) {
    switch (code) {
        case TK_DEFMAIN:
        case TK_DEFINIT:
        case TK_DEFEXIT:
        case TK_DEFLOAD:
        case TK_DEFSELECT:
        case TK_DEFMODIFY: return true;
        default: return false;
    }
}

bool DefinitionScanner::definition_keyword(int code) {
    switch (code) {
        case TK_DEFPROC:
        case TK_DEFC:
        case TK_DEFKEYS:
        case TK_DEF:
        case TK_CONST:
        case TK_DEFINE:
        case TK_CDEFINE:
        case TK_SET:
        case TK_EA_COMMENT: return true;
        default: return entry_keyword(code);
    }
}

void DefinitionScanner::begin(const Token& t, DefinitionKind kind, std::string name, const Span& span) {
    Definition d{kind, std::move(name), {}, span, std::min(keyword_line_, t.span.line), t.span.line, t.span.end};
    out_.definitions.push_back(std::move(d));
    open_.push_back(out_.definitions.size() - 1);
}

bool DefinitionScanner::begin_named(const Token& t, DefinitionKind kind, State next) {
    if (t.code != TK_IDENTIFIER) {
        state_ = State::Other;
        return false;
    }
    begin(t, kind, t.text, t.span);
    state_ = next;
    return true;
}

void DefinitionScanner::end_value(const Span& until) {
    if (!value_open) return;
    value_open = false;
    std::string_view line = lines_.line(static_cast<size_t>(value_start.line));
    size_t from = static_cast<size_t>(value_start.end);
    size_t to = until.line == value_start.line ? static_cast<size_t>(until.start) : line.size();
    if (from > line.size()) from = line.size();
    if (to > line.size() || to < from) to = line.size();
    std::string_view v = line.substr(from, to - from);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    out_.definitions[value_of].detail = v;
}

void DefinitionScanner::feed(const Token& t, LexState& lex) {
    const int code = t.code;
    const bool statement_end = code == TK_END_OF_STATEMENT;
    if (statement_end || code == TK_END_OF_FILE) {
        if (state_ == State::ConstValue || state_ == State::CdefineValue) end_value(t.span);
        lex.defc_name_mode = false;
        state_ = State::StatementStart;
        return;
    }
    // Every top-level definition keyword ends the extent of the ones before.
    if (state_ == State::StatementStart && definition_keyword(code)) {
        for (size_t i : open_) {
            Definition& d = out_.definitions[i];
            if (t.span.line > d.first_line) {
                d.last_line = t.span.line - 1;
                d.last_column = static_cast<int>(lines_.line(static_cast<size_t>(d.last_line)).size());
            }
        }
        open_.clear();
    }
    auto extend = [&] {
        for (size_t i : open_) {
            Definition& d = out_.definitions[i];
            d.last_line = t.span.line;
            d.last_column = t.span.end;
        }
    };
    extend();
    const bool name = code == TK_IDENTIFIER;
    switch (state_) {
        case State::StatementStart:
        case State::Other:
            state_ = State::Other;
            // A definition begun by a later name starts at its keyword.
            keyword_line_ = t.span.line;
            if (entry_keyword(code)) {
                begin(t, DefinitionKind::Entry, t.text, t.span);
            } else if (code >= 32) {
                switch (code) {
                    case TK_DEFPROC: state_ = State::ProcName; break;
                    case TK_DEFC:
                        state_ = State::CommandNames;
                        lex.defc_name_mode = true;
                        break;
                    case TK_DEFKEYS: state_ = State::KeysetName; break;
                    case TK_DEF: state_ = State::Keys; break;
                    case TK_CONST:
                    case TK_DEFINE: state_ = State::ConstName; break;
                    case TK_CDEFINE: state_ = State::CdefineName; break;
                    case TK_UNIVERSAL: state_ = State::Universals; break;
                    case TK_INCLUDE:
                    case TK_TRYINCLUDE: state_ = State::IncludeName; break;
                    default: break;
                }
            }
            return;
        case State::ProcName:
            if (begin_named(t, DefinitionKind::Procedure, State::Params)) depth_ = 0;
            return;
        case State::Params: {
            std::string& detail = out_.definitions[open_.back()].detail;
            if (code == TK_LEFT_PAREN && depth_ == 0) {
                depth_ = 1;
                detail.assign(1, '(');
                return;
            }
            if (depth_ == 0) {
                state_ = State::Other;
                return;
            }
            if (code == TK_RIGHT_PAREN) {
                detail += ")";
                state_ = State::Other;
                return;
            }
            if (code == TK_COMMA) {
                detail += ", ";
                return;
            }
            if (!detail.empty() && detail.back() != '(' && detail.back() != ' ') detail += ' ';
            detail += t.text;
            return;
        }
        case State::CommandNames:
            if (name || code >= 32) {
                begin(t, DefinitionKind::Command, t.text, t.span);
            } else if (code != TK_COMMA) {
                lex.defc_name_mode = false;
                state_ = State::Other;
            }
            return;
        case State::KeysetName:
            if (name) {
                begin(t, DefinitionKind::Keyset, t.text, t.span);
            }
            state_ = State::Other;
            return;
        case State::Keys:
            if (code >= 32 && (token_kind(code) & KEY)) {
                begin(t, DefinitionKind::Key, t.text, t.span);
            } else if (code == TK_STRING) {
                begin(t, DefinitionKind::Key, "'" + t.text + "'", t.span);
                state_ = State::KeyRange;
            } else if (code != TK_COMMA) {
                state_ = State::Other;
            }
            return;
        case State::KeyRange:
            if (code == TK_MINUS) return;
            if (code == TK_STRING) {
                Definition& d = out_.definitions.back();
                d.name += "-'" + t.text + "'";
                d.name_span.end = t.span.end;
                state_ = State::Keys;
                return;
            }
            state_ = code == TK_COMMA ? State::Keys : State::Other;
            return;
        case State::ConstName: begin_named(t, DefinitionKind::Constant, State::ConstEquals); return;
        case State::ConstEquals:
            if (code != TK_EQUAL) {
                state_ = State::Other;
                return;
            }
            value_of = out_.definitions.size() - 1;
            value_start = t.span;
            value_open = true;
            depth_ = 0;
            state_ = State::ConstValue;
            return;
        case State::ConstValue:
            if (code == TK_LEFT_PAREN) ++depth_;
            if (code == TK_RIGHT_PAREN && depth_ > 0) --depth_;
            if (code == TK_COMMA && depth_ == 0) {
                end_value(t.span);
                state_ = State::ConstName;
            }
            return;
        case State::CdefineName:
            if (begin_named(t, DefinitionKind::Constant, State::CdefineValue)) {
                value_of = out_.definitions.size() - 1;
                value_start = t.span;
                value_open = true;
            }
            return;
        case State::CdefineValue: return;
        case State::Universals:
            if (name) {
                Definition d{DefinitionKind::Universal, t.text, {}, t.span, t.span.line, t.span.line, t.span.end};
                out_.definitions.push_back(std::move(d));
            } else if (code != TK_COMMA) {
                state_ = State::Other;
            }
            return;
        case State::IncludeName:
            if (code == TK_STRING) {
                Definition d{DefinitionKind::Include, t.text,      t.text,    t.span,
                             keyword_line_,           t.span.line, t.span.end};
                out_.definitions.push_back(std::move(d));
            }
            state_ = State::Other;
            return;
    }
}

void DefinitionScanner::finish() {
    if (value_open) end_value({static_cast<int>(lines_.count()), 0, 0});
}

// The first column of a token that ends at `end_column`: the name's length
// back for names, else the first byte after the previous token that is no
// blank.
int token_start(const Token& t, std::string_view line, int end_column, int previous_end) {
    if (t.code == TK_IDENTIFIER || t.code >= 32) {
        int start = end_column - static_cast<int>(t.text.size());
        if (start >= 0) return start;
    }
    int start = previous_end;
    while (start < end_column && start < static_cast<int>(line.size()) &&
           (line[start] == ' ' || line[start] == '\t'))
        ++start;
    return start < end_column ? start : std::max(0, end_column - 1);
}

}  // namespace

const Definition* DefinitionIndex::find(std::string_view upper_name) const {
    for (const Definition& d : definitions) {
        if (d.kind == DefinitionKind::Include || d.kind == DefinitionKind::Entry || d.kind == DefinitionKind::Key)
            continue;
        if (upper_case(d.name) == upper_name) return &d;
    }
    return nullptr;
}

DefinitionIndex index_definitions(std::string_view text) {
    DefinitionIndex index;
    auto run = std::make_unique<CompileRun>();
    run->embedding.in_memory = true;
    run->embedding.output = [](int, std::string_view) {};
    run->embedding.source_text = [text](std::string_view name) -> std::optional<std::string_view> {
        if (name == INDEX_NAME) return text;
        return std::nullopt;
    };
    const std::string name(INDEX_NAME);
    const char* argv[] = {"qtav", "--", name.c_str()};
    TextLines lines(text);
    DefinitionScanner scanner(text, index);
    try {
        connect_language_calls(*run);
        parse_command_line(*run, 3, argv);
        reset_conditionals(*run);
    } catch (const CompileError&) {
        return index;
    }
    // The main file opens at the NUL of an empty driver text.
    run->driver.prelude.assign(1, '\0');
    SourceInput& in = run->source;
    in.memory_start = run->driver.prelude.data();
    in.memory_end = in.memory_start + 1;
    in.current.cursor = in.current.line_start = in.memory_start;
    run->lex.skipping = true;
    run->lex.compile_keyword_active = false;
    int previous_line = -1, previous_end = 0;
    // Each token moves the cursor on; an error (a '$' name that is no
    // constant, a stray '#') is stepped over. The end of the file, or an
    // error that does not move on, ends the scan.
    const size_t limit = text.size() + 16;
    const char* last_cursor = nullptr;
    for (size_t steps = 0; steps < limit; ++steps) {
        Token t{};
        try {
            t.code = next_token(*run);
        } catch (const CompileError& e) {
            if (e.number == FILE_END_WHILE_SKIPPING || !in.main_opened || in.current.cursor == last_cursor ||
                in.current.handle < 0 || (in.file_complete && in.current.cursor > in.data_end))
                break;
            last_cursor = in.current.cursor;
            continue;
        }
        last_cursor = in.current.cursor;
        if (t.code == TK_END_OF_FILE) break;
        SourceState& s = in.current;
        if (text_region(*run, s.cursor) != TextRegion::Window) continue;
        // The place in the editor's lines: from the byte offset of the
        // cursor, since the lexer also ends a line at a NUL byte.
        long long offset = s.window_offset + (s.cursor - in.window);
        offset = std::clamp<long long>(offset, 0, static_cast<long long>(text.size()));
        auto [at_line, at_column] = lines.position(static_cast<size_t>(offset));
        int line = static_cast<int>(at_line);
        int end = static_cast<int>(at_column);
        if (t.code != TK_END_OF_STATEMENT) {
            t.text.assign(run->lex.token.view());
            if (line != previous_line) previous_end = 0;
            std::string_view l = lines.line(static_cast<size_t>(std::max(line, 0)));
            t.span = {line, token_start(t, l, end, previous_end), end};
            if (t.code == TK_IDENTIFIER || t.code >= 32) {
                // The lexer upper-cases names; show them as written.
                size_t from = static_cast<size_t>(t.span.start);
                if (from + t.text.size() <= l.size()) t.text.assign(l.substr(from, t.text.size()));
            }
            previous_line = line;
            previous_end = end;
        } else {
            t.span = {line, end, end};
        }
        scanner.feed(t, run->lex);
    }
    scanner.finish();
    if (in.current.handle >= 0) platform::close_file(in.current.handle);
    return index;
}

}  // namespace qtav::lsp
