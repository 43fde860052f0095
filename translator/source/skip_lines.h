// The line-level fast path of a false COMPILE IF branch.
#pragma once

namespace qtav {

struct CompileRun;

// Called by the branch skipper where a statement has just ended: passes the
// lines ahead whose tokens can neither end the branch nor do anything else
// while skipping, without reading their tokens. It stops, leaving the
// cursor for the lexer, before a line that needs the lexer (one that starts
// with COMPILE, or holds ';', '$', '#', "/*" or "0x"), at the line end
// before a comment line or a Ctrl-Z line, and at a NUL (a window end).
void pass_plain_lines(CompileRun& run);

}  // namespace qtav
