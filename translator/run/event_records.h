// The events of a run, for a program that asks for them: what the
// translator defines, numbers, pools and links, and the files it reads, each
// with its place in the source, in the order they happen; and apart from
// them, the tokens it reads.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qtav {

enum class EventType : uint8_t {
    DefinitionBegun,    // kind, name, text: a procedure's parameters; span: the name
    DefinitionEnded,    // the same, and body: the definition from its keyword
    ConstantDefined,    // name, text: the value; span: the name; body: the value as written
    UniversalDeclared,  // name; span: the name
    LocalNumbered,      // name, number: the local's number; span: the name
    TextPooled,         // text, number: the pool offset; span: the token
    LinkEntryMade,      // name, number: the entry's index, kind: its kind
    IncludeOpened,      // name: the file opened, text: the name given; span: INCLUDE; body: the name
    IncludeClosed,      // name: the file closed
    NameUsed,           // kind: what the name resolved to (see below), name, number: a variable's
                        // number; span: the name. Also a parameter as it is declared.
};

// What a NameUsed event's name resolved to.
constexpr const char* USED_CONSTANT = "CONSTANT";
constexpr const char* USED_UNIVERSAL = "UNIVERSAL";
constexpr const char* USED_LOCAL = "LOCAL";
constexpr const char* USED_PARAMETER = "PARAMETER";
constexpr const char* USED_PROCEDURE = "PROCEDURE";
constexpr const char* USED_KEYSET = "KEYSET";

// A span of bytes in one source: the index of its file in
// CompileResult::event_files (-1: the prelude or a /D text) and the byte
// offsets [begin, end).
struct SourceSpan {
    int file = -1;
    long long begin = -1, end = -1;
};

struct Event {
    EventType type;
    std::string kind;  // DEFPROC, DEFC, ...; a link entry's kind number as text
    std::string name;
    std::string text;
    int number = 0;
    SourceSpan span;
    SourceSpan body;
};

// A token the lexer handed the parser (END_OF_FILE excepted): its code
// (run/reserved_names.h), the index of its file as in SourceSpan (-1: the
// prelude, a /D text or a `$` substitution, with no bytes) and its bytes
// [begin, begin + length). A large source has hundreds of thousands, so
// they are kept apart from the events, small and without texts, in the
// order the lexer reads them.
struct TokenRecord {
    long long begin = -1;
    uint32_t length = 0;
    int16_t file = -1;
    uint16_t code = 0;

    long long end() const { return begin + length; }
};

// Where a run that records its events keeps them (nothing: it records
// none), with what the recording needs between two events.
struct EventLog {
    std::vector<Event>* events = nullptr;
    std::vector<std::string>* files = nullptr;   // by SourceSpan::file
    std::vector<TokenRecord>* tokens = nullptr;  // nothing: no tokens recorded
    // The current token and the one before it, as spans.
    SourceSpan token, previous_token;
    // The definition being compiled: the start of its keyword and its first
    // DefinitionBegun event (-1: none yet).
    SourceSpan definition_keyword;
    // The INCLUDE being compiled: its keyword, the name it gives and the
    // span of that name's expression.
    SourceSpan include_keyword;
    std::string include_name;
    SourceSpan include_name_span;
    long long definition_first_event = -1;
};

}  // namespace qtav
