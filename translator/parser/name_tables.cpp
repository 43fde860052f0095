// The name tables consulted by the expression parser besides the reserved
// names: field names, settings and the editor messages of SAYERROR.
#include <cstdint>
#include <string_view>

#include "translator/parser/expressions.h"
#include "translator/run/reserved_names.h"

namespace qtav {

namespace {

struct FieldName {
    std::string_view name;
    uint8_t number;
};

constexpr FieldName field_names[] = {
#define FIELD(name, number) {name, number},
#include "field_names.def"
#undef FIELD
};

// Each row gives its token without the TK_ prefix, which the macro pastes on.
constexpr Setting settings[] = {
#define SETTING(token, read_code, assign_code) {TK_##token, read_code, assign_code},
#include "settings.def"
#undef SETTING
};

struct EditorMessage {
    int32_t number;
    std::string_view text;
};

constexpr EditorMessage editor_messages[] = {
#define EDITOR_MESSAGE(number, text) {number, text},
#include "sayerror_messages.def"
#undef EDITOR_MESSAGE
};

// Row counts of the three included tables: adding or removing a row stops the build until the
// number here is changed too.
static_assert(sizeof field_names / sizeof field_names[0] == 57);
static_assert(sizeof settings / sizeof settings[0] == 6);
static_assert(sizeof editor_messages / sizeof editor_messages[0] == 71);

}  // namespace

// Scans in table order and compares exactly, so a lower-case name is not found; the caller passes
// upper case.
int field_number(std::string_view name) {
    for (const FieldName& f : field_names)
        if (f.name == name) return f.number;
    return -1;
}

// The pointer leads into the constant table, so it stays valid for the whole run and nobody frees
// it.
const Setting* find_setting(int token) {
    for (const Setting& s : settings)
        if (s.token == token) return &s;
    return nullptr;
}

// When nothing matches, number keeps whatever the caller had in it; only the return value tells.
bool editor_message_number(std::string_view upper_text, int32_t& number) {
    for (const EditorMessage& m : editor_messages) {
        if (m.text == upper_text) {
            number = m.number;
            return true;
        }
    }
    return false;
}

// Compares text, not numeric value: "00", "0.0" and a single blank all count as true.
bool is_true(std::string_view text) { return !(text.empty() || text == "0"); }

}  // namespace qtav
