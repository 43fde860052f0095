-- Tokens of a substituted text count for the grammar: the '+' at the line
-- end is followed by the substituted 2, and D's value ends with it.
const C = 2
const D = 1 + $C
const E = 1 + $C + 3
const K = 'defproc'
$K p(a)
  x = 1
