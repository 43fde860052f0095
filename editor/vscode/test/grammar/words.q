-- SYNTAX TEST "source.q" "names, fields and operators"
defc Hello = sayerror 'x' /* */ ; .line = 1
-- <---- keyword.control.q
--           ^^^^^^^^ support.function.statement.q
--                                ^ punctuation.accessor.q
--                                 ^^^^ variable.other.field.q
def c_x = down  -- a key, DOWN a procedure
-- <--- keyword.control.q
--  ^^^ constant.language.key.q
--        ^^^^ support.function.statement.q
  if length(s) > 2 and not x.col then endif
--^^ keyword.other.q
--   ^^^^^^ support.function.builtin.q
--         ^ punctuation.section.parens.begin.q
--             ^ keyword.operator.q
--                 ^^^ keyword.operator.word.q
--                     ^^^ keyword.other.q
--                           ^^^ variable.other.field.q
--                               ^^^^ keyword.other.q
--                                    ^^^^^ keyword.control.q
  x = center_search + TwoSpaces ; include 'a.q'
--    ^^^^^^^^^^^^^ support.variable.setting.q
--                    ^^^^^^^^^ support.variable.setting.q
--                                ^^^^^^^ keyword.control.import.q
  lengthy = my_length + length2 + col + line_count
--^^^^^^^ - support
--          ^^^^^^^^^ - support
--                      ^^^^^^^ - support
--                                ^^^ - variable.other.field
--                                      ^^^^^^^^^^ - variable.other.field
  x = a<<=b // c /== d ** e <> f || g
--     ^^^ keyword.operator.q
--          ^^ keyword.operator.q
--               ^^^ keyword.operator.q
--                     ^^ keyword.operator.q
--                          ^^ keyword.operator.q
--                               ^^ keyword.operator.q
  x = a ! b [ c ] ~ d @ e
--      ^ invalid.illegal.character.q
--          ^ invalid.illegal.character.q
--                ^ invalid.illegal.character.q
--                    ^ invalid.illegal.character.q
