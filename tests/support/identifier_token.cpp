/*
 * Fills the current token of a run by hand, so that code reading it can be driven without a source
 * text.
 */
#include "tests/support/identifier_token.h"

#include <cstring>

namespace qtav::testing {

void set_identifier(CompileRun& run, std::string_view name) {
    Token& t = run.lex.token;
    t.code = TK_IDENTIFIER;
    t.length = static_cast<uint16_t>(name.size());
    std::memcpy(t.text, name.data(), name.size());
    uint16_t sum = 0;
    // "AB" gives 65 + 66 = 131; the unsigned cast keeps codes above 127 from counting as negative.
    for (char c : name) sum = static_cast<uint16_t>(sum + static_cast<unsigned char>(c));
    t.hash = sum;
    t.bucket = static_cast<uint16_t>(sum % SYMBOL_BUCKET_COUNT);
}

}  // namespace qtav::testing
