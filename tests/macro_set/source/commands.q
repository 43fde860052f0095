; commands.q: the commands of the macro set, typed on the editor's
; command line.

-- "save_all" (or "sa") saves every changed file of the ring.
defc save_all, sa
   getfileid start
   n = 0
   loop
      if .modify then
         'save'
         n = n + 1
      endif
      nextfile
      getfileid fid
      if fid = start then
         leave
      endif
   endloop
   sayerror n 'files saved'

-- "save_as name" (or "as name") saves the file under another name.
defc save_as, as
   parse arg name .
   if name = '' then
      sayerror 'Usage: save_as filename'
      return
   endif
   'save' name
   return name

-- "words" shows how many words the current line has.
defc words_here
   getline line
   sayerror 'Words:' count_words(line)

-- "wrap n" joins the lines of the paragraph at the cursor and breaks them
-- again at column n (default 72).
defc wrap
   parse arg width .
   if width = '' then
      width = 72
   elseif not isnum(width) then
      sayerror 'Usage: wrap [width]'
      return
   endif
   first = .line
   last = first_blank_line(first)
   if last = 0 then
      last = .last
   else
      last = last - 1
   endif
   text = ''
   for i = first to last
      getline line, i
      text = text strip(line)
   endfor
   do i = first to last
      deleteline first
   end
   .line = first - 1
   while text <> '' do
      rest = split_at(text, piece, width + 1)
      if length(piece) > width then
         cut = lastpos(' ', piece)
         if cut = 0 then
            cut = width
         endif
         rest = substr(piece, cut + 1) || rest
         piece = substr(piece, 1, cut - 1)
      endif
      insertline strip(piece, 'T'), .line + 1
      down
      text = strip(rest, 'L')
   endwhile

-- "dates" rewrites every date written day.month.year in the current line
-- as year-month-day.
defc dates
   getline line
   result = ''
   sep = BLANK
   do forever
      p = pos('.', line)
      if p = 0 then
         leave
      endif
      parse value line with head (sep) day '.' month '.' year +4 tail
      if length(year) <> 4 then
         result = result || substr(line, 1, p)
         line = substr(line, p + 1)
         iterate
      endif
      result = result || head year'-'month'-'day
      line = tail
   end
   replaceline result || line

-- "columns" shows the text of columns 10 to 19 and the rest after
-- the first blank from column 30 on.
defc columns
   getline line
   parse value line with 10 middle 20 -10 . 30 ' ' rest
   sayerror '['middle'] ['rest']'

-- "numbered from step" numbers the lines from line from in steps of step.
defc numbered
   parse arg from step .
   if from = '' then from = 1 endif
   if step = '' then step = 1 endif
   k = 0
   for i = from to .last by step
      getline line, i
      k = k + 1
      replaceline padded(k, 4) line, i
   endfor

-- "upper" upper-cases the marked lines; a character mark is refused.
defc upper
   if marktype() = '' then
      sayerror 'Mark the lines first'
   elseif marktype() = 'CHAR' then
      sayerror 'Line or block marks only'
   else
      getmark first, last
      for i = first to last
         getline line, i
         replaceline upcase(line), i
      endfor
      unmark
   endif

-- "swapcase" swaps the case of the word under the cursor.
defc swapcase
   w = word_at_cursor(from_col, to_col)
   if w == '' then
      return
   endif
   out = ''
   for i = 1 to length(w)
      c = substr(w, i, 1)
      if c == upcase(c) then
         out = out || lowcase(c)
      else
         out = out || upcase(c)
      endif
   endfor
   getline line
   replaceline substr(line, 1, from_col - 1) || out || substr(line, to_col + 1)

-- "findfile name" makes the file whose name contains name current.
defc findfile
   fid = find_in_ring(arg(1))
   if fid = '' then
      sayerror 'No such file in the ring:' arg(1)
   else
      fid.line = 1
      fid.col = 1
      sayerror 'Now in' fid.filename
   endif

-- "box" draws a frame of the chosen style around the current line.
defc box
   getline line
   width = length(line) + 4
   insertline framed('', width), .line
   replaceline framed(line, width), .line + 1
   insertline framed('', width), .line + 2

-- "settings" switches the editor settings that have no argument list.
defc settings
   parse arg what setting .
   what = upcase(what)
   if what = 'TWO' then
      two_spaces = setting
   elseif what = 'CENTER' then
      center_search = setting
   elseif what = 'JOIN' then
      join_after_wrap = setting
   endif
   sayerror 'two_spaces' two_spaces', center_search' center_search', join_after_wrap' join_after_wrap

-- "dir" lists the current directory into a new file, without a window.
defc dir
   quiet_shell 'dir >' directory() || '\dir.lst'
   'edit' directory() || '\dir.lst'

-- "status" shows where the cursor is; the text of the message is shared
-- with the F12 key.
defc status
   include 'status_line.q'
   sayerror status

-- "plainkeys" and "mykeys" choose the keyset of the window.
defc plainkeys
   keys edit_keys
defc mykeys
   universal last_command
   keys my_keys
   last_command = 'mykeys'

-- "peekword" shows a word of memory, as a test of the wide codes.
defc peekword
   parse arg sel_part ofs_part .
   sayerror c2x(peek32(sel_part, ofs_part, 4))
   poke32 sel_part, ofs_part, atol(0)

-- "attrs" puts a colour attribute on the current line: the second
-- argument left out.
defc attrs
   insert_attribute 1,, 1, 1, .col, .line

compile if TRACE_LEVEL
-- Only in the debug build: "trace_on" and "trace_off".
defc trace_on
   universal tracing
   tracing = TRUE
   call trace('trace_on', 'on')
defc trace_off
   universal tracing
   tracing = FALSE
compile endif
