-- SYNTAX TEST "source.q" "strings and escapes"
x = 'it''s' || "say ""hi""" -- end
--  ^^^^^^^ string.quoted.single.q
--     ^^ string.quoted.single.q constant.character.escape.quote.q
--          ^^ keyword.operator.q - string
--             ^^^^^^^^^^^^ string.quoted.double.q
--                  ^^ constant.character.escape.quote.q
--                          ^^^^^^ comment.line.double-dash.q
x = '-- no comment /* none' b
--  ^^^^^^^^^^^^^^^^^^^^^^^ string.quoted.single.q - comment
--                          ^ - string
x = "it's" 'say "hi"'
--  ^^^^^^ string.quoted.double.q - constant.character.escape
--         ^^^^^^^^^^ string.quoted.single.q - constant.character.escape
x = 'a'\13\10'b' \x1F \t\N \65
--  ^^^ string.quoted.single.q
--     ^^^ constant.character.escape.q
--        ^^^ constant.character.escape.q
--           ^^^ string.quoted.single.q
--               ^^^^ constant.character.escape.q
--                    ^^ constant.character.escape.q
--                      ^^ constant.character.escape.q
--                         ^^^ constant.character.escape.q
x = \q \x
--  ^^ invalid.illegal.escape.q
--     ^^ invalid.illegal.escape.q
z = 'not closed -- on this line
--  ^^^^^^^^^^^^^^^^^^^^^^^^^^^ invalid.illegal.unterminated-string.q
z = "not ""closed""
--  ^^^^^^^^^^^^^^^ invalid.illegal.unterminated-string.q
y = 1
-- <- - string invalid
