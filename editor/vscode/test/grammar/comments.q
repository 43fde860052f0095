-- SYNTAX TEST "source.q" "comments"
; the first byte is a semicolon: the whole line is a comment
-- <- comment.line.semicolon.q punctuation.definition.comment.q
--                                   ^^^^^ comment.line.semicolon.q
   ; after a blank the semicolon ends a statement
-- ^ punctuation.terminator.statement.q - comment
x = 1 -- up to the line end /* and no block
--    ^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^ comment.line.double-dash.q
--  ^ constant.numeric.decimal.q - comment
y = 2 - 1
--    ^ keyword.operator.q - comment
a /* x /* y */ z */ b
--^^^^^^^^^^^^^^^^^ comment.block.q
--     ^^^^^^^ comment.block.q comment.block.q
--                  ^ - comment
a /* x /*/ b
--^^^^^^^^ comment.block.q
--         ^ - comment
a /* x /* y */* z */ w */ v
--            ^^^^^^ comment.block.q comment.block.q
--                   ^^^^ comment.block.q
--                        ^ - comment
b /**/ c /*/ d */ e
--^^^^ comment.block.q
--     ^ - comment
--       ^^^^^^^^ comment.block.q
--                ^ - comment
/* over
-- <-- comment.block.q
   lines /* nested
-- ^^^^^^^^^^^^^^^ comment.block.q
   */ still -- inside
-- ^^^^^^^^^^^^^^^^^^ comment.block.q - comment.line
*/ after
-- <-- comment.block.q
-- ^^^^^ - comment
