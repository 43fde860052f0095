// The light scan of a source that need not compile: the lexer alone, with
// every line read as a false COMPILE IF branch is read, so that no
// directive is obeyed and no error but the end of the text ends it.
#include <memory>

#include "translator/api.h"
#include "translator/diagnostics/diagnostics.h"
#include "translator/driver/compile_run.h"
#include "translator/source/conditionals.h"
#include "translator/source/lexer.h"
#include "translator/source/source_input.h"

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

}  // namespace

void scan_tokens(std::string_view text, const std::function<bool(const ScannedToken&)>& each) {
    auto run = std::make_unique<CompileRun>();
    if (!start_scan(*run, text)) return;
    SourceInput& in = run->source;
    // Each token moves the cursor on; an error (a '$' name that is no
    // constant, a stray '#') is stepped over. The end of the file, or an
    // error that does not move on, ends the scan.
    const size_t limit = text.size() + 16;
    const char* last_cursor = nullptr;
    for (size_t steps = 0; steps < limit; ++steps) {
        uint16_t code;
        try {
            code = next_token(*run);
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
        if (text_region(*run, s.cursor) != TextRegion::Window) continue;
        ScannedToken t{code, run->lex.token.view(), s.window_offset + (s.cursor - in.window)};
        run->lex.defc_name_mode = each(t);
    }
    close_run_files(*run);
}

}  // namespace qtav
