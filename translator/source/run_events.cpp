#include "translator/source/run_events.h"

#include "translator/diagnostics/text_bounds.h"

namespace qtav {

namespace {

// The byte offset in the current file of a pointer into the window; -1 for
// one into another text.
long long file_offset(CompileRun& run, const char* p) {
    if (!p || text_region(run, p) != TextRegion::Window) return -1;
    return run.source.current.window_offset + (p - run.source.window);
}

}  // namespace

void record_event_at(CompileRun& run, EventType type, std::string_view kind, std::string_view name,
                     std::string_view text, int number, SourceSpan span) {
    run.events.events->push_back({type, std::string(kind), std::string(name), std::string(text), number, span, {}});
}

void record_event(CompileRun& run, EventType type, std::string_view kind, std::string_view name,
                  std::string_view text, int number) {
    record_event_at(run, type, kind, name, text, number, run.events.token);
}

std::string token_as_written(CompileRun& run) {
    const char* start = run.lex.token_start;
    const char* end = run.source.current.cursor;
    const int code = run.lex.token.code;
    const bool name = code == TK_IDENTIFIER || code >= 32;
    if (name && start && end > start && file_offset(run, start) >= 0 &&
        end - start == static_cast<long>(run.lex.token.length))
        return std::string(start, end);
    return std::string(run.lex.token.view());
}

void note_token(CompileRun& run, int code) {
    EventLog& log = run.events;
    log.previous_token = log.token;
    const long long begin = file_offset(run, run.lex.token_start);
    const long long end = file_offset(run, run.source.current.cursor);
    log.token = begin >= 0 && end >= begin ? SourceSpan{run.source.current.event_file, begin, end} : SourceSpan{};
    // The end of the input is a token of no bytes: it has no record. A
    // token lies on one line of the window, so its length fits.
    if (log.tokens && code != TK_END_OF_FILE)
        log.tokens->push_back({log.token.begin, static_cast<uint32_t>(log.token.end - log.token.begin),
                               static_cast<int16_t>(log.token.file), static_cast<uint16_t>(code)});
}

void note_file_opened(CompileRun& run) {
    SourceState& s = run.source.current;
    const std::string path = run.embedding.host_path(s.file_name);
    std::vector<std::string>& files = *run.events.files;
    s.event_file = -1;
    for (size_t i = 0; i < files.size() && s.event_file < 0; ++i)
        if (files[i] == path) s.event_file = static_cast<int16_t>(i);
    if (s.event_file < 0) {
        s.event_file = static_cast<int16_t>(files.size());
        files.push_back(path);
    }
    if (run.source.include_depth > 0) {
        record_event_at(run, EventType::IncludeOpened, {}, path, run.events.include_name, 0,
                        run.events.include_keyword);
        run.events.events->back().body = run.events.include_name_span;
    }
}

void note_file_closed(CompileRun& run) {
    const SourceState& s = run.source.current;
    record_event_at(run, EventType::IncludeClosed, {}, run.embedding.host_path(s.file_name), {}, 0,
                    SourceSpan{s.event_file, -1, -1});
}

void begin_definition_events(CompileRun& run) {
    run.events.definition_keyword = run.events.token;
    run.events.definition_first_event = -1;
}

void name_definition(CompileRun& run, std::string_view kind) {
    name_definition_as(run, kind, token_as_written(run), run.events.token);
}

void name_definition_as(CompileRun& run, std::string_view kind, std::string_view name, SourceSpan span) {
    EventLog& log = run.events;
    if (log.definition_first_event < 0) log.definition_first_event = static_cast<long long>(log.events->size());
    record_event_at(run, EventType::DefinitionBegun, kind, name, {}, 0, span);
}

void note_parameter(CompileRun& run, std::string_view written) {
    EventLog& log = run.events;
    if (log.definition_first_event < 0) return;
    std::string& list = (*log.events)[static_cast<size_t>(log.definition_first_event)].text;
    if (written.empty()) {  // the list opens, or closes
        list += list.empty() ? "(" : ")";
        return;
    }
    if (list.size() > 1) list += ", ";
    list += written;
}

void end_definition_events(CompileRun& run) {
    EventLog& log = run.events;
    if (log.definition_first_event < 0) return;
    const SourceSpan keyword = log.definition_keyword;
    SourceSpan body{keyword.file, keyword.begin, -1};
    if (log.previous_token.file == keyword.file && log.previous_token.end >= keyword.begin)
        body.end = log.previous_token.end;
    const size_t last = log.events->size();
    for (size_t i = static_cast<size_t>(log.definition_first_event); i < last; ++i) {
        const Event& begun = (*log.events)[i];
        if (begun.type != EventType::DefinitionBegun) continue;
        Event ended{EventType::DefinitionEnded, begun.kind, begun.name, begun.text, 0, begun.span, body};
        log.events->push_back(std::move(ended));
    }
    log.definition_first_event = -1;
}

}  // namespace qtav
