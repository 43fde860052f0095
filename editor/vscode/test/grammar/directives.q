-- SYNTAX TEST "source.q" "compile-time directives, substitution and #define"
compile if $DEBUG > 1 -- a note
-- <------- meta.preprocessor.conditional.q keyword.control.directive.q
--      ^^ meta.preprocessor.conditional.q keyword.control.directive.q
--         ^ meta.substitution.q punctuation.definition.variable.q
--          ^^^^^ meta.substitution.q variable.other.constant.q
--                  ^ constant.numeric.decimal.q
--                    ^^^^^^^^^ comment.line.double-dash.q
  Compiler_Msg Debug build: 'tracing' -- all of it
--^^^^^^^^^^^^ keyword.control.directive.q
--             ^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^ string.unquoted.message.q - comment string.quoted
COMPILE ELSEIF $ limit
-- <-------------- meta.preprocessor.conditional.q
--      ^^^^^^ keyword.control.directive.q
--               ^^^^^ variable.other.constant.q
compile   else
--        ^^^^ keyword.control.directive.q
compile endif
--      ^^^^^ keyword.control.directive.q
  #define LIMIT 10
--^ keyword.control.directive.define.q
-- ^^^^^^ keyword.control.directive.define.q
--              ^^ constant.numeric.decimal.q
  # DEFINE TWO = 2
--^^^^^^^^ meta.preprocessor.define.q
x = compiled + my_compile + #
--  ^^^^^^^^ - keyword
--             ^^^^^^^^^^ - keyword
--                          ^ invalid.illegal.character.q
