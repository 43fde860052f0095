// The light scan of a source that need not compile: the lexer alone, with
// every line read as a false COMPILE IF branch is read, so that no error but
// the end of the text ends it. COMPILE IF groups are followed as the
// translator follows them, their conditions read against the constants the
// caller knows; no other directive is obeyed.
#include <algorithm>
#include <memory>
#include <vector>

#include "translator/api.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/driver/compile_run.h"
#include "translator/source/conditionals.h"
#include "translator/source/lexer.h"
#include "translator/source/source_input.h"
#include "translator/symbols/symbol_table.h"

namespace qtav {

namespace {

constexpr std::string_view SCAN_NAME = "scan.q";  // the run's name for the text
// What the end of the file says while every line counts as passed over
// (also at a line that starts with Ctrl-Z, where the file ends).
constexpr int FILE_END_WHILE_SKIPPING = message_number(Msg::MissingCompileIfOrEndif);

// Sets the run up to read `text` as its main file, from the first byte.
bool start_scan(CompileRun& run, std::string_view text) {
    run.embedding.in_memory = true;
    run.embedding.output = [](int, std::string_view) {};
    run.embedding.source_text = [text](std::string_view name) -> std::optional<std::string_view> {
        if (name == SCAN_NAME) return text;
        return std::nullopt;
    };
    const std::string name(SCAN_NAME);
    const char* argv[] = {"qtav", "--", name.c_str()};
    try {
        connect_language_calls(run);
        parse_command_line(run, 3, argv);
        reset_conditionals(run);
    } catch (const CompileError&) {
        return false;
    }
    // The main file opens at the NUL of an empty driver text.
    run.driver.prelude.assign(1, '\0');
    SourceInput& in = run.source;
    in.memory_start = run.driver.prelude.data();
    in.memory_end = in.memory_start + 1;
    in.current.cursor = in.current.line_start = in.memory_start;
    run.lex.skipping = true;
    run.lex.compile_keyword_active = false;
    return true;
}

// One COMPILE IF group: whether its enclosing text is read, whether one of
// its branches has been, and whether the current one is.
struct ScanGroup {
    bool outer_read;
    bool taken;
    bool read;
};

// The constants known at the scan's place, in the order they become known.
struct KnownConstants {
    std::vector<ScanConstant> list;
    size_t next = 0;

    explicit KnownConstants(const std::vector<ScanConstant>& constants) : list(constants) {
        std::stable_sort(list.begin(), list.end(),
                         [](const ScanConstant& a, const ScanConstant& b) { return a.from < b.from; });
    }
    // Defines every constant known before `offset`; a DEFINE of a name
    // again gives it its new value.
    void define_before(CompileRun& run, long long offset) {
        for (; next < list.size() && list[next].from <= offset; ++next) {
            std::string name = list[next].name;
            for (char& c : name)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            const uint16_t bucket = name_bucket(name);
            Symbol* found = find_symbol(run, name, bucket);
            if (!found)
                create_symbol(run, SymbolKind::Constant, false, name, bucket, list[next].value)->ref = 1;
            else if (found->kind == SymbolKind::Constant)
                found->value = list[next].value;
        }
    }
};

// The condition after IF or ELSEIF, read as the translator reads it; one
// that does not read (an error) does not hold. The scan goes on skipping.
bool scan_condition_holds(CompileRun& run) {
    bool holds = false;
    run.lex.skipping = false;
    try {
        holds = run.calls.condition_holds(run);
    } catch (const CompileError&) {
        run.expr.operand_top = 0;
        run.expr.condition_mode = false;
    }
    run.lex.skipping = true;
    run.lex.compile_keyword_active = false;
    return holds;
}

// COMPILE and its word, read: the groups change as the translator's do.
void scan_directive(CompileRun& run, std::vector<ScanGroup>& groups) {
    const int word = next_token(run);
    const bool reading = groups.empty() || groups.back().read;
    switch (word) {
        case TK_IF: {
            const bool holds = reading && scan_condition_holds(run);
            groups.push_back({reading, holds || !reading, holds});
            return;
        }
        case TK_ELSEIF:
            if (groups.empty()) return;
            if (groups.back().outer_read && !groups.back().taken && scan_condition_holds(run)) {
                groups.back().taken = groups.back().read = true;
            } else {
                groups.back().read = false;
            }
            return;
        case TK_ELSE:
            // A second ELSE of a group whose branches were all false is read too.
            if (!groups.empty()) groups.back().read = groups.back().outer_read && !groups.back().taken;
            return;
        case TK_ENDIF:
            if (!groups.empty()) groups.pop_back();
            return;
        default: return;
    }
}

// The scan itself; `follow_groups` false reads every branch of every COMPILE
// IF group, and the directives themselves as tokens.
void scan(std::string_view text, const std::vector<ScanConstant>& constants, bool follow_groups,
          const std::function<bool(const ScannedToken&)>& each) {
    auto run = std::make_unique<CompileRun>();
    if (!start_scan(*run, text)) return;
    SourceInput& in = run->source;
    // Each token moves the cursor on; an error (a '$' name that is no
    // constant, a stray '#') is stepped over. The end of the file, or an
    // error that does not move on, ends the scan.
    const size_t limit = text.size() + 16;
    const char* last_cursor = nullptr;
    KnownConstants known(constants);
    known.define_before(*run, 0);
    std::vector<ScanGroup> groups;
    int previous = TK_END_OF_STATEMENT;
    auto offset_of = [&](const SourceState& s) { return s.window_offset + (s.cursor - in.window); };
    for (size_t steps = 0; steps < limit; ++steps) {
        uint16_t code;
        try {
            if (text_region(*run, in.current.cursor) == TextRegion::Window)
                known.define_before(*run, offset_of(in.current));
            code = next_token(*run);
            // COMPILE is a directive wherever the text is read, and at the
            // start of a statement in a branch passed over.
            const bool reading = !follow_groups || groups.empty() || groups.back().read;
            if (follow_groups && code == TK_COMPILE && (reading || previous == TK_END_OF_STATEMENT)) {
                scan_directive(*run, groups);
                previous = run->lex.token.code;
                last_cursor = in.current.cursor;
                continue;
            }
            previous = code;
            if (!reading && code != TK_END_OF_FILE) {
                last_cursor = in.current.cursor;
                continue;
            }
        } catch (const CompileError& e) {
            if (e.number == FILE_END_WHILE_SKIPPING || !in.main_opened || in.current.cursor == last_cursor ||
                in.current.handle < 0 || (in.file_complete && in.current.cursor > in.data_end))
                break;
            last_cursor = in.current.cursor;
            continue;
        }
        last_cursor = in.current.cursor;
        if (code == TK_END_OF_FILE) break;
        const SourceState& s = in.current;
        const TextRegion region = text_region(*run, s.cursor);
        if (region == TextRegion::Substitution && follow_groups) {
            // A token of a constant's substituted text: its code counts for
            // the grammar, but it has no place in the text.
            run->lex.defc_name_mode = each(ScannedToken{code, run->lex.token.view(), -1, -1});
            continue;
        }
        if (region != TextRegion::Window) continue;
        const char* first = run->lex.token_start;
        const long long begin =
            first && text_region(*run, first) == TextRegion::Window ? s.window_offset + (first - in.window) : -1;
        ScannedToken t{code, run->lex.token.view(), offset_of(s), begin};
        run->lex.defc_name_mode = each(t);
    }
    close_run_files(*run);
}

}  // namespace

void scan_tokens(std::string_view text, const std::vector<ScanConstant>& constants,
                 const std::function<bool(const ScannedToken&)>& each) {
    scan(text, constants, true, each);
}

void scan_every_branch(std::string_view text, const std::function<bool(const ScannedToken&)>& each) {
    scan(text, {}, false, each);
}

}  // namespace qtav
