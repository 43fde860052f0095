; Commands and procedures: variables, loops and the control statements.
;
; Compile with   qtav commands.q
include 'common.q'

-- "count_words" counts the words of the current line and shows the number.
defc count_words, cw
   getline line
   n = 0
   inword = FALSE
   for i = 1 to length(line)
      c = substr(line, i, 1)
      if is_word_char(c) then
         if not inword then
            n = n + 1
            inword = TRUE
         endif
      else
         inword = FALSE
      endif
   endfor
   sayerror 'Words:' n

-- "strip_lines" removes trailing blanks from every line of the file.
defc strip_lines
   .line = 1
   loop
      getline text
      replaceline strip(text, 'T')
      if .line >= .last then
         leave
      endif
      down
   endloop
   sayerror 'Trailing blanks removed'

-- "goto_line n" moves the cursor to line n; without n it asks nothing and
-- says how to use it.
defc goto_line
   parse arg target rest
   if target = '' then
      sayerror 'Usage: goto_line number'
      return
   elseif rest <> '' then
      sayerror 'Only one number, please'
      return
   endif
   .line = target
   .col = 1

-- "fill_mark c" fills the marked text with the character c.
defc fill_with
   parse arg c
   if marktype() = '' then
      sayerror 'Nothing is marked'
   else
      fill_mark padded(c, 1)
   endif

-- "upcase_words" upper-cases every word of the current line whose first
-- letter is already upper case.
defc upcase_words
   getline line
   result = ''
   i = 1
   while i <= words(line) do
      w = word(line, i)
      if substr(w, 1, 1) == upcase(substr(w, 1, 1)) then
         w = upcase(w)
      endif
      result = result w
      i = i + 1
   endwhile
   replaceline trimmed(result)

-- A procedure with a parameter passed by reference: it writes the line
-- number and column of the cursor into the caller's variables.
defproc cursor_position(var l, var c)
   l = .line
   c = .col

defc where
   call cursor_position(l, c)
   sayerror 'Line' l', column' c
