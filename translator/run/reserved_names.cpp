#include "translator/run/reserved_names.h"

namespace qtav {

constinit const ReservedName reserved_names[TOKEN_COUNT] = {
#define TOKEN(code, enum_name, text, kind, op, aux, word, arity) {text, kind, op, aux, word, arity},
#include "reserved_names.def"
#undef TOKEN
};

}  // namespace qtav
