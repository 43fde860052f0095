// Recovery of a body's statements from its instructions: expressions from
// the stack code, control structures from the jump shapes the parser emits
// (IF/ELSEIF/ELSE, WHILE, LOOP, FOR, LEAVE, ITERATE, RETURN), PARSE
// templates from their parsing instructions.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/recovered_code.h"

namespace qxdump {

// What the body's definition makes of RETURN and of the body's end.
struct BodyFrame {
    uint16_t return_opcode = 0;  // return, return_value_proc or return_value_command
    uint16_t empty_text = 0;     // pool offset of the empty text
};

// The statements of `body` (its end, the closing return, left out). A body
// whose code no parser shape explains is a ReadError naming the place.
std::vector<Statement> recover_statements(const Body& body, const BodyFrame& frame,
                                          const std::map<uint16_t, std::string>& texts);

}  // namespace qxdump
