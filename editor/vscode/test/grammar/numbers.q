-- SYNTAX TEST "source.q" "numbers"
x = 12 + 1.5E-3 + 2e+7 + 0x1F + 0XffFFffFF + .5 * (.25e2)
--  ^^ constant.numeric.decimal.q
--       ^^^^^^ constant.numeric.decimal.q
--                ^^^^ constant.numeric.decimal.q
--                       ^^^^ constant.numeric.hex.q
--                              ^^^^^^^^^^ constant.numeric.hex.q
--        ^^ constant.numeric.decimal.q
--                                                 ^^^^^ constant.numeric.decimal.q
x = a.5 + a1 + b_2.5 + x12y
--   ^ punctuation.accessor.q
--    ^ constant.numeric.decimal.q
--        ^^ - constant.numeric
--                ^^ constant.numeric.decimal.q
--                     ^^^^ - constant.numeric
