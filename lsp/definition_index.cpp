#include "lsp/definition_index.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>

#include "lsp/document_store.h"
#include "lsp/text_lines.h"
#include "translator/api.h"
#include "translator/run/reserved_names.h"

namespace qtav::lsp {

namespace {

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
    void feed(const Token& t);
    // Whether the names that follow are DEFC's command names.
    bool in_command_names() const { return state_ == State::CommandNames || state_ == State::CommandComma; }
    void finish();

private:
    enum class State {
        StatementStart,
        Other,
        ProcName,
        Params,
        CommandNames,
        CommandComma,
        KeysetName,
        Keys,
        KeyRange,
        ConstName,
        ConstEquals,
        ConstValue,
        ConstNext,  // after a CONST's value: the next line may name another
        CdefineName,
        CdefineValue,
        Universals,     // a universal's name follows
        UniversalNext,  // after one: ',' or another UNIVERSAL goes on
        IncludeName
    };
    void begin(const Token& t, DefinitionKind kind, std::string name, const Span& span);
    // A definition named by this token, then on to `next`; a token that is
    // no name ends the definition's grammar (false).
    bool begin_named(const Token& t, DefinitionKind kind, State next);
    void end_value(const Span& until);
    static bool entry_keyword(int code);
    static bool definition_keyword(int code);
    static bool ignored_setting(int code);
    bool in_block_end(const Token& t);
    TextLines lines_;
    DefinitionIndex& out_;
    State state_ = State::StatementStart;
    int depth_ = 0;
    size_t value_of = 0;  // the definition whose value is being read
    Span value_start{}, value_end{};  // the token before the value, the value's last
    bool value_open = false;
    int keyword_line_ = 0;      // of the definition keyword being read
    int blocks_ = 0;            // IFs and loops open in the body
    bool key_expected_ = false;  // in a DEF's keys: at the start or after a ','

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

// The setting names a UNIVERSAL line accepts and ignores.
bool DefinitionScanner::ignored_setting(int code) {
    return code == TK_CENTER_SEARCH || code == TK_CENTERSEARCH || code == TK_JOIN_AFTER_WRAP ||
           code == TK_JOINAFTERWRAP || code == TK_TWO_SPACES || code == TK_TWOSPACES;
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

// A body's IF and loops: the word that ends the last branch of an IF is
// read past whatever it is, so a definition keyword there begins nothing;
// true when the token was such a word.
bool DefinitionScanner::in_block_end(const Token& t) {
    if (state_ != State::StatementStart && state_ != State::Other) return false;
    const int code = t.code;
    if (state_ == State::StatementStart &&
        (code == TK_IF || code == TK_WHILE || code == TK_LOOP || code == TK_DO || code == TK_FOR)) {
        blocks_++;
        return false;
    }
    if (blocks_ == 0 || code < 32 || !(token_kind(code) & ENDS_STATEMENTS) || code == TK_ELSE || code == TK_ELSEIF)
        return false;
    --blocks_;
    for (size_t i : open_) {
        out_.definitions[i].last_line = t.span.line;
        out_.definitions[i].last_column = t.span.end;
    }
    state_ = State::Other;
    return true;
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
    // The value ends with its last token (a NUL the lexer ends the line at
    // is no part of it).
    if (value_end.line == value_start.line && value_end.end > value_start.end)
        to = std::min(to, static_cast<size_t>(value_end.end));
    if (from > line.size()) from = line.size();
    if (to > line.size() || to < from) to = line.size();
    std::string_view v = line.substr(from, to - from);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    out_.definitions[value_of].detail = v;
}

void DefinitionScanner::feed(const Token& t) {
    const int code = t.code;
    const bool statement_end = code == TK_END_OF_STATEMENT;
    if (statement_end || code == TK_END_OF_FILE) {
        if (state_ == State::ConstValue || state_ == State::CdefineValue) end_value(t.span);
        // CONST and DEFINE read on over line ends: after a ',' to the next
        // name, after a value to a line that starts with a name.
        // A parameter list reads on over line ends too.
        if (statement_end && state_ == State::Params && depth_ > 0) return;
        // So do a UNIVERSAL line and a DEF's keys after a ','.
        if (statement_end && (state_ == State::Universals || (state_ == State::Keys && key_expected_))) return;
        const bool constants_go_on =
            state_ == State::ConstName || state_ == State::ConstValue || state_ == State::ConstNext;
        state_ = statement_end && constants_go_on
                     ? (state_ == State::ConstName ? State::ConstName : State::ConstNext)
                     : State::StatementStart;
        return;
    }
    if (state_ == State::ConstNext) state_ = code == TK_IDENTIFIER ? State::ConstName : State::StatementStart;
    if (in_block_end(t)) return;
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
                    case TK_DEFC: state_ = State::CommandNames; break;
                    case TK_DEFKEYS: state_ = State::KeysetName; break;
                    case TK_DEF:
                        state_ = State::Keys;
                        key_expected_ = true;
                        break;
                    case TK_CONST:
                    case TK_DEFINE: state_ = State::ConstName; break;
                    case TK_CDEFINE: state_ = State::CdefineName; break;
                    case TK_UNIVERSAL: state_ = State::Universals; break;
                    // A TRYINCLUDE's file may be missing, which only opening
                    // it tells: the scan lists INCLUDE alone.
                    case TK_INCLUDE: state_ = State::IncludeName; break;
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
            // Written with ", " between the parameters, as the translator
            // reads them: the ',' may be left out.
            if (code == TK_COMMA) return;
            const bool name_of_var = !detail.empty() && detail.back() == ' ';
            if (!name_of_var && detail.size() > 1) detail += ", ";
            detail += t.text;
            if (code == TK_VAR) detail += ' ';
            return;
        }
        case State::CommandNames:
            if (name || code >= 32) {
                begin(t, DefinitionKind::Command, t.text, t.span);
                state_ = State::CommandComma;
            } else {
                state_ = State::Other;
            }
            return;
        case State::CommandComma:  // another name follows a ',' only
            if (code == TK_COMMA) {
                state_ = State::CommandNames;
                return;
            }
            // Anything else starts the body: a keyword there is read as one.
            state_ = State::Other;
            feed(t);
            return;
        case State::KeysetName:
            if (name) {
                begin(t, DefinitionKind::Keyset, t.text, t.span);
            }
            state_ = State::Other;
            return;
        case State::Keys:
            if (code == TK_COMMA) {
                key_expected_ = true;
                return;
            }
            if (!key_expected_) {  // a key after another with no ',' starts the body
                state_ = State::Other;
                feed(t);
                return;
            }
            key_expected_ = false;
            if (code >= 32 && (token_kind(code) & KEY)) {
                begin(t, DefinitionKind::Key, t.text, t.span);
            } else if (code == TK_STRING) {
                begin(t, DefinitionKind::Key, "'" + t.text + "'", t.span);
                state_ = State::KeyRange;
            } else {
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
            key_expected_ = code == TK_COMMA;
            state_ = key_expected_ ? State::Keys : State::Other;
            return;
        case State::ConstName:
            keyword_line_ = t.span.line;  // each constant of a CONST starts at its name
            if (code != TK_IDENTIFIER) {
                // A CONST that names nothing more: the token starts a statement.
                state_ = State::StatementStart;
                feed(t);
                return;
            }
            begin_named(t, DefinitionKind::Constant, State::ConstEquals);
            return;
        case State::ConstEquals:
            if (code != TK_EQUAL) {
                state_ = State::Other;
                return;
            }
            value_of = out_.definitions.size() - 1;
            value_start = value_end = t.span;
            value_open = true;
            depth_ = 0;
            state_ = State::ConstValue;
            return;
        case State::ConstValue:
            if (!(code == TK_COMMA && depth_ == 0)) value_end = t.span;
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
                value_start = value_end = t.span;
                value_open = true;
            }
            return;
        case State::CdefineValue: value_end = t.span; return;
        case State::ConstNext: return;
        case State::Universals:
            if (name) {
                Definition d{DefinitionKind::Universal, t.text, {}, t.span, t.span.line, t.span.line, t.span.end};
                out_.definitions.push_back(std::move(d));
                state_ = State::UniversalNext;
            } else if (!ignored_setting(code)) {
                state_ = State::Other;
            } else {
                state_ = State::UniversalNext;
            }
            return;
        case State::UniversalNext:
            // A name after another with no ',' between starts the body's
            // statements; UNIVERSAL on the same line declares more.
            if (code == TK_COMMA || code == TK_UNIVERSAL) {
                state_ = State::Universals;
                return;
            }
            state_ = State::Other;
            feed(t);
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

DefinitionIndex scan_definitions(std::string_view text, const std::vector<ScanConstant>& constants) {
    DefinitionIndex index;
    TextLines lines(text);
    DefinitionScanner scanner(text, index);
    int previous_line = -1, previous_end = 0;
    scan_tokens(text, constants, [&](const ScannedToken& scanned) {
        Token t{scanned.code, {}, {}};
        // The place in the editor's lines: from the byte offset of the
        // cursor, since the lexer also ends a line at a NUL byte.
        long long offset = std::clamp<long long>(scanned.end, 0, static_cast<long long>(text.size()));
        auto [at_line, at_column] = lines.position(static_cast<size_t>(offset));
        int line = static_cast<int>(at_line);
        int end = static_cast<int>(at_column);
        if (t.code != TK_END_OF_STATEMENT) {
            t.text.assign(scanned.text);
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
        scanner.feed(t);
        return scanner.in_command_names();
    });
    scanner.finish();
    return index;
}

namespace {

bool before(const Definition& a, const Definition& b) {
    return std::pair(a.name_span.line, a.name_span.start) < std::pair(b.name_span.line, b.name_span.start);
}


constexpr std::string_view INDEX_NAME = "index.q";  // the run's name for a text without a path

std::optional<DefinitionKind> kind_of(std::string_view keyword) {
    if (keyword == "DEFPROC") return DefinitionKind::Procedure;
    if (keyword == "DEFC") return DefinitionKind::Command;
    if (keyword == "DEFKEYS") return DefinitionKind::Keyset;
    if (keyword == "DEF") return DefinitionKind::Key;
    if (keyword.starts_with("DEF")) return DefinitionKind::Entry;  // DEFMAIN, DEFINIT, ...
    return std::nullopt;
}

}  // namespace

EventDefinitions definitions_from_events(std::string_view text, const std::string& path) {
    CompileRequest request;
    const size_t cut = path.rfind('/');
    request.working_directory = cut == std::string::npos ? "/" : (cut == 0 ? "/" : path.substr(0, cut));
    request.main_file = cut == std::string::npos ? std::string(INDEX_NAME) : path.substr(cut + 1);
    const std::string main_path = normal_path(request.main_file, request.working_directory);
    request.check_only = true;
    request.want_events = true;
    request.source_text = [&](std::string_view name) -> std::optional<std::string> {
        if (normal_path(std::string(name), request.working_directory) == main_path) return std::string(text);
        return std::nullopt;
    };
    const CompileResult result = compile(request);
    TextLines lines(text);
    auto at = [&](long long offset) {
        auto [line, column] = lines.position(static_cast<size_t>(std::clamp<long long>(offset, 0, text.size())));
        return std::pair<int, int>{static_cast<int>(line), static_cast<int>(column)};
    };
    auto span_of = [&](const SourceSpan& s) {
        auto [line, start] = at(s.begin);
        auto [end_line, end] = at(s.end);
        return Span{line, start, end_line == line ? end : start};
    };
    auto bytes = [&](const SourceSpan& s) {
        if (s.begin < 0 || s.end < s.begin || static_cast<size_t>(s.end) > text.size()) return std::string();
        return std::string(text.substr(static_cast<size_t>(s.begin), static_cast<size_t>(s.end - s.begin)));
    };
    EventDefinitions out;
    long long covered = 0;
    // Where the main file's text stands when an event of another file (an
    // include, the prelude) happens: a constant is known from there on.
    long long main_offset = 0;
    for (const Event& e : result.events) {
        if (e.span.file == 0 && e.span.end >= 0) main_offset = e.span.end;
        if (e.type == EventType::ConstantDefined) {
            long long from = main_offset;
            if (e.span.file == 0 && e.body.file == 0 && e.body.end >= 0) from = e.body.end;
            out.constants.push_back({e.name, e.text, from});
        }
        if (e.span.file != 0 || e.span.begin < 0) continue;  // the main file is the first opened
        Definition d{DefinitionKind::Constant, e.name, {}, span_of(e.span), 0, 0, 0};
        d.first_line = d.last_line = d.name_span.line;
        d.last_column = d.name_span.end;
        long long end = e.span.end;
        switch (e.type) {
            case EventType::DefinitionEnded: {
                auto kind = kind_of(e.kind);
                if (!kind) continue;
                d.kind = *kind;
                d.detail = e.text;
                if (e.body.file == 0 && e.body.begin >= 0) d.first_line = at(e.body.begin).first;
                if (e.body.file == 0 && e.body.end >= 0) {
                    std::tie(d.last_line, d.last_column) = at(e.body.end);
                    end = e.body.end;
                }
                break;
            }
            case EventType::ConstantDefined:
                d.detail = bytes(e.body);
                if (e.body.file == 0 && e.body.end >= 0) end = e.body.end;
                break;
            case EventType::UniversalDeclared: d.kind = DefinitionKind::Universal; break;
            case EventType::IncludeOpened:
                d.kind = DefinitionKind::Include;
                d.name = d.detail = e.text;
                if (e.body.file == 0) d.name_span = span_of(e.body);
                break;
            default: continue;
        }
        covered = std::max(covered, end);
        out.index.definitions.push_back(std::move(d));
    }
    out.covered = result.status == 0 ? text.size() : static_cast<size_t>(std::max<long long>(covered, 0));
    std::stable_sort(out.index.definitions.begin(), out.index.definitions.end(), before);
    return out;
}


DefinitionIndex index_definitions(std::string_view text, const std::string& path) {
    EventDefinitions events = definitions_from_events(text, path);
    DefinitionIndex index = std::move(events.index);
    if (events.covered < text.size()) {
        // After the first error the events stop: the light scan lists what
        // follows.
        TextLines lines(text);
        auto [line, column] = lines.position(events.covered);
        const std::pair<int, int> from{static_cast<int>(line), static_cast<int>(column)};
        for (Definition& d : scan_definitions(text, events.constants).definitions)
            if (std::pair(d.name_span.line, d.name_span.start) >= from) index.definitions.push_back(std::move(d));
    }
    std::stable_sort(index.definitions.begin(), index.definitions.end(), before);
    return index;
}

}  // namespace qtav::lsp
