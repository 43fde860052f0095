#include "lsp/definition_index.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>

#include "lsp/document_store.h"
#include "lsp/statement_ends.h"
#include "lsp/text_lines.h"
#include "translator/api.h"
#include "translator/run/reserved_names.h"

namespace qtav::lsp {

namespace {

struct Token {
    int code;
    std::string text;
    Span span;
    long long begin = -1, end = -1;  // byte offsets in the text
};

// The parser's view of the token stream: the definition grammar, enough
// of it to find names, parameter lists and values, and the statement
// grammar of the bodies (StatementReader) to know where each ends.
class DefinitionScanner {
public:
    DefinitionScanner(std::string_view text, DefinitionIndex& out) : text_(text), lines_(text), out_(out) {}
    void feed(const Token& t);
    // Whether the names that follow are DEFC's command names.
    bool in_command_names() const { return state_ == State::CommandNames || state_ == State::CommandComma; }
    void finish();

private:
    enum class State {
        StatementStart,  // the definitions' loop: a definition keyword begins one
        Other,           // after an error: on to the next definition keyword
        ProcName,
        Params,
        CommandNames,
        CommandComma,
        KeysetName,
        KeysetWords,  // DEFKEYS's NEW, CLEAR ... (any name)
        Keys,
        KeyRange,
        KeyRangeEnd,
        BodyEqual,  // the '=' a body may begin with
        Body,
        ConstName,
        ConstEquals,
        ConstValue,
        ConstNext,  // after a CONST's value: ',' or a name defines another
        CdefineName,
        CdefineFirst,  // the token after the name: a value, or the line end
        CdefineValue,
        SetName,  // SET's setting, its '=' and its number
        SetValue,
        CommentValue,  // EA_COMMENT's value
        IncludeName,
        IncludeValue,
    };
    void begin(const Token& t, DefinitionKind kind, std::string name, const Span& span);
    // A definition named by this token, then on to `next`; a token that is
    // no name ends the definition's grammar (false).
    bool begin_named(const Token& t, DefinitionKind kind, State next);
    void begin_body(bool returns_value, State first);
    void begin_value(const Token& t, State next);
    void end_value();
    void definition_start(const Token& t);
    void body_token(const Token& t);
    static bool entry_keyword(int code);
    static bool definition_keyword(int code);
    void extend(const Token& t);
    void add_include(const Token& t);
    std::string_view text_;
    TextLines lines_;
    DefinitionIndex& out_;
    State state_ = State::StatementStart;
    int depth_ = 0;
    size_t value_of = 0;                           // the definition whose value is being read
    long long value_begin_ = -1, value_end_ = -1;  // its first token's first byte, its last token's end
    bool value_open = false;
    ExpressionEnd value_;
    int keyword_line_ = 0;       // of the definition keyword being read
    bool key_expected_ = false;  // in a DEF's keys: at the start or after a ','
    std::optional<StatementReader> body_;
    bool include_keyword_ = false;  // the body's last token was INCLUDE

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
        case TK_EA_COMMENT:
        case TK_INCLUDE:
        case TK_TRYINCLUDE: return true;
        default: return entry_keyword(code);
    }
}

void DefinitionScanner::begin(const Token& t, DefinitionKind kind, std::string name, const Span& span) {
    // A keyword from a substituted text has no line: the name's is taken.
    const int first = keyword_line_ < 0 ? t.span.line : std::min(keyword_line_, t.span.line);
    Definition d{kind, std::move(name), {}, span, first, t.span.line, t.span.end};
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

void DefinitionScanner::begin_body(bool returns_value, State first) {
    body_.emplace(returns_value);
    state_ = first;
}

// A constant's value begins with this token.
void DefinitionScanner::begin_value(const Token& t, State next) {
    value_of = out_.definitions.size() - 1;
    value_begin_ = t.begin;
    value_end_ = t.end;
    value_open = true;
    value_ = ExpressionEnd();
    value_.feed(t.code);
    state_ = next;
}

// The value as written: from its first token to the end of its last.
void DefinitionScanner::end_value() {
    if (!value_open) return;
    value_open = false;
    std::string& detail = out_.definitions[value_of].detail;
    detail.clear();
    if (value_begin_ >= 0 && value_end_ >= value_begin_ && static_cast<size_t>(value_end_) <= text_.size())
        detail.assign(
            text_.substr(static_cast<size_t>(value_begin_), static_cast<size_t>(value_end_ - value_begin_)));
}

void DefinitionScanner::extend(const Token& t) {
    if (t.span.line < 0) return;
    for (size_t i : open_) {
        Definition& d = out_.definitions[i];
        d.last_line = t.span.line;
        d.last_column = t.span.end;
    }
}

// A token of a body: the statement grammar says whether the body goes on.
void DefinitionScanner::body_token(const Token& t) {
    if (!body_->feed(t.code)) {
        body_.reset();
        state_ = State::StatementStart;
        feed(t);
        return;
    }
    if (t.code == TK_END_OF_STATEMENT) return;
    extend(t);
    // INCLUDE stands in a body only at a statement's start.
    if (include_keyword_ && t.code == TK_STRING) add_include(t);
    include_keyword_ = t.code == TK_INCLUDE;
    if (include_keyword_) keyword_line_ = t.span.line;
    if (body_->declared_universal()) {
        Definition d{DefinitionKind::Universal, t.text, {}, t.span, t.span.line, t.span.line, t.span.end};
        out_.definitions.push_back(std::move(d));
    }
}

// definitions := { definition }: what a keyword begins.
void DefinitionScanner::definition_start(const Token& t) {
    const int code = t.code;
    if (!definition_keyword(code)) {
        state_ = State::Other;
        return;
    }
    // Every definition keyword ends the extent of the ones before.
    for (size_t i : open_) {
        Definition& d = out_.definitions[i];
        if (t.span.line > d.first_line) {
            d.last_line = t.span.line - 1;
            d.last_column = static_cast<int>(lines_.line(static_cast<size_t>(d.last_line)).size());
        }
    }
    open_.clear();
    // A definition begun by a later name starts at its keyword.
    keyword_line_ = t.span.line;
    if (entry_keyword(code)) {
        begin(t, DefinitionKind::Entry, t.text, t.span);
        begin_body(code == TK_DEFLOAD, State::Body);
        return;
    }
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
        case TK_SET: state_ = State::SetName; break;
        case TK_EA_COMMENT:
            value_ = ExpressionEnd();
            state_ = State::CommentValue;
            break;
        case TK_INCLUDE: state_ = State::IncludeName; break;
        default:  // TRYINCLUDE
            value_ = ExpressionEnd();
            state_ = State::IncludeValue;
            break;
    }
}

void DefinitionScanner::feed(const Token& t) {
    const int code = t.code;
    const bool statement_end = code == TK_END_OF_STATEMENT;
    if (code == TK_END_OF_FILE) {
        end_value();
        return;
    }
    if (state_ != State::Body && state_ != State::StatementStart && state_ != State::Other && !statement_end)
        extend(t);
    const bool name = code == TK_IDENTIFIER;
    switch (state_) {
        case State::StatementStart:
        case State::Other:
            if (!statement_end) definition_start(t);
            return;
        case State::Body: body_token(t); return;
        case State::BodyEqual:
            state_ = State::Body;
            if (code != TK_EQUAL) body_token(t);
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
            if (depth_ == 0) {  // no parameters: the token begins the body
                begin_body(true, State::BodyEqual);
                feed(t);
                return;
            }
            if (statement_end) return;  // the list reads on over line ends
            if (code == TK_RIGHT_PAREN) {
                detail += ")";
                begin_body(true, State::BodyEqual);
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
            begin_body(true, State::BodyEqual);
            feed(t);
            return;
        case State::KeysetName:
            if (name) begin(t, DefinitionKind::Keyset, t.text, t.span);
            state_ = name ? State::KeysetWords : State::Other;
            return;
        case State::KeysetWords:
            if (name || code == TK_OVERLAY) return;
            state_ = State::StatementStart;
            feed(t);
            return;
        // keys := key { ',' key }: one line end may stand before each key
        case State::Keys:
            if (statement_end && key_expected_) return;
            if (code == TK_COMMA && !key_expected_) {
                key_expected_ = true;
                return;
            }
            if (!key_expected_) {  // no ',' after a key: the body begins
                begin_body(false, State::BodyEqual);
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
        case State::KeyRange:  // '-' after a character key makes it a range
            state_ = code == TK_MINUS ? State::KeyRangeEnd : State::Keys;
            if (code != TK_MINUS) feed(t);
            return;
        case State::KeyRangeEnd:
            state_ = State::Keys;
            if (code == TK_STRING) {
                Definition& d = out_.definitions.back();
                d.name += "-'" + t.text + "'";
                d.name_span.end = t.span.end;
                return;
            }
            feed(t);
            return;
        // constants := (CONST | DEFINE) {line end} name '=' value { [','] name '=' value }
        case State::ConstName:
            if (statement_end) return;
            keyword_line_ = t.span.line;  // each constant of a CONST starts at its name
            if (!name) {
                // A CONST that names nothing more: the token starts a definition.
                state_ = State::StatementStart;
                feed(t);
                return;
            }
            begin_named(t, DefinitionKind::Constant, State::ConstEquals);
            return;
        case State::ConstEquals: state_ = code == TK_EQUAL ? State::ConstValue : State::Other; return;
        case State::ConstValue:
            if (!value_open) {
                begin_value(t, State::ConstValue);
                return;
            }
            if (value_.feed(code)) {
                if (!statement_end) value_end_ = t.end;
                return;
            }
            end_value();
            state_ = State::ConstNext;
            feed(t);
            return;
        case State::ConstNext:
            if (statement_end) return;
            if (code == TK_COMMA) {
                state_ = State::ConstName;
                return;
            }
            state_ = name ? State::ConstName : State::StatementStart;
            feed(t);
            return;
        // CDEFINE {line end} name [value]
        case State::CdefineName:
            if (statement_end) return;
            keyword_line_ = t.span.line;  // a constant starts at its name
            if (!name) {
                // A CDEFINE that names nothing: the token starts a definition.
                state_ = State::StatementStart;
                feed(t);
                return;
            }
            begin_named(t, DefinitionKind::Constant, State::CdefineFirst);
            return;
        case State::CdefineFirst:
            if (statement_end) {
                state_ = State::StatementStart;
                return;
            }
            begin_value(t, State::CdefineValue);
            return;
        case State::CdefineValue:
            if (value_.feed(code)) {
                if (!statement_end) value_end_ = t.end;
                return;
            }
            end_value();
            state_ = State::StatementStart;
            feed(t);
            return;
        // SET name ['='] NUMBER
        case State::SetName: state_ = State::SetValue; return;
        case State::SetValue:
            if (code != TK_EQUAL) state_ = State::StatementStart;
            return;
        case State::CommentValue:
        case State::IncludeValue:
            if (value_.feed(code)) return;
            state_ = State::StatementStart;
            feed(t);
            return;
        case State::IncludeName:
            // A TRYINCLUDE's file may be missing, which only opening it
            // tells: the scan lists INCLUDE alone.
            if (code == TK_STRING) add_include(t);
            value_ = ExpressionEnd();
            value_.feed(code);
            state_ = State::IncludeValue;
            return;
    }
}

void DefinitionScanner::add_include(const Token& t) {
    Definition d{DefinitionKind::Include, t.text, t.text, t.span, keyword_line_, t.span.line, t.span.end};
    out_.definitions.push_back(std::move(d));
}

void DefinitionScanner::finish() { end_value(); }

}  // namespace

// `upper_name` must already be in upper case; stored names keep the spelling of the source and are
// converted for the comparison. The first of several equal names wins, and the pointer holds only
// while `definitions` is unchanged.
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
    auto clamp = [&](long long offset) {
        return std::clamp<long long>(offset, 0, static_cast<long long>(text.size()));
    };
    scan_tokens(text, constants, [&](const ScannedToken& scanned) {
        if (scanned.end < 0) {  // from a substituted text: no place, and no definition is named by it
            scanner.feed(Token{scanned.code, std::string(scanned.text), {-1, 0, 0}});
            return scanner.in_command_names();
        }
        Token t{scanned.code, {}, {}, clamp(scanned.begin < 0 ? scanned.end : scanned.begin), clamp(scanned.end)};
        // The place in the editor's lines, from the byte offsets (the lexer
        // also ends a line at a NUL byte), as the events' places are made.
        auto [line, start] = lines.position(static_cast<size_t>(t.begin));
        auto [end_line, end] = lines.position(static_cast<size_t>(t.end));
        t.span = {static_cast<int>(line), static_cast<int>(start),
                  static_cast<int>(end_line == line ? end : start)};
        if (t.code == TK_IDENTIFIER || t.code >= 32) {
            // The lexer upper-cases names; show them as written.
            t.text.assign(text.substr(static_cast<size_t>(t.begin), static_cast<size_t>(t.end - t.begin)));
        } else {
            t.text.assign(scanned.text);
        }
        scanner.feed(t);
        return scanner.in_command_names();
    });
    scanner.finish();
    std::erase_if(index.definitions, [](const Definition& d) { return d.name_span.line < 0; });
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
