// Recording a run's events, for a request that asks for them: each part of
// the translator notes what it does where it does it, with the place of the
// current token. Nothing is noted for a run that records none.
#pragma once
#include <string>
#include <string_view>

#include "translator/run/event_records.h"
#include "translator/run/run_state.h"

namespace qtav {

inline bool recording(const CompileRun& run) { return run.events.events != nullptr; }

// Appends an event at the current token's place (or at `span`).
void record_event(CompileRun& run, EventType type, std::string_view kind, std::string_view name,
                  std::string_view text = {}, int number = 0);
void record_event_at(CompileRun& run, EventType type, std::string_view kind, std::string_view name,
                     std::string_view text, int number, SourceSpan span);
// The current token's bytes as the source spells them (names are
// upper-cased by the lexer), or its text where it comes from no file.
std::string token_as_written(CompileRun& run);

// The lexer has handed the parser a token: its place, and its event when
// tokens are recorded.
void note_token(CompileRun& run, int code);
// A source file was opened (an INCLUDE when it is not the main file), or
// the current one ended.
void note_file_opened(CompileRun& run);
void note_file_closed(CompileRun& run);

// A definition begins at its keyword (the current token); each name it
// defines is noted as it is read; at its end every name gets its body.
void begin_definition_events(CompileRun& run);
void name_definition(CompileRun& run, std::string_view kind);
void name_definition_as(CompileRun& run, std::string_view kind, std::string_view name, SourceSpan span);
// A parameter of the procedure being named, as written: its text becomes
// the definition's "(a, var b)".
void note_parameter(CompileRun& run, std::string_view written);
void end_definition_events(CompileRun& run);

}  // namespace qtav
