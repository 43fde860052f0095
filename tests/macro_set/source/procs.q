; procs.q: procedures the commands and keys share.

-- split_at(text, var head, col): the part of text before column col goes
-- into the caller's variable head; the rest is returned.
defproc split_at(text, var head, col)
   head = substr(text, 1, col - 1)
   return substr(text, col)

-- The number of the first empty line from line from on, or 0.
defproc first_blank_line(from)
   for i = from to .last
      getline line, i
      if line = '' then
         return i
      endif
   endfor
   return 0

-- Is c a character of a word?
defproc is_word_char(c)
   return verify(c, WORD_CHARS) = 0

-- The word under the cursor, and in the caller's variables the columns
-- where it starts and ends. The search for the edges uses two loops of
-- different forms on purpose.
defproc word_at_cursor(var first, var last)
   getline line
   first = .col
   last = .col
   if not is_word_char(substr(line, first, 1)) then
      return ''
   endif
   while first > 1 do
      if not is_word_char(substr(line, first - 1, 1)) then
         leave
      endif
      first = first - 1
   endwhile
   do while last < length(line)
      if not is_word_char(substr(line, last + 1, 1)) then
         leave
      endif
      last = last + 1
   end
   return substr(line, first, last - first + 1)

-- Pads s with blanks on the right to width n (never shortens it).
defproc padded(s, n)
   if length(s) >= n then
      return s
   endif
   return s || copies(BLANK, n - length(s))

-- Centres s in a field of width n, framed by the frame characters of
-- the style chosen in settings.q.
defproc framed(s, n)
   inner = n - 2
   return substr(FRAME, 1, 1) || centre(s, inner) || substr(FRAME, 3, 1)

-- Searches the ring of files for a file whose name contains name and
-- makes it the current file; returns its fileid, or '' when there is none.
-- Two passes: first the exact name, then any file containing it.
defproc find_in_ring(name)
   getfileid start
   for pass = 1 to 2
      for i = 1 to filesinring()
         if pass = 1 then
            found = upcase(.filename) == upcase(name)
         else
            found = pos(upcase(name), upcase(.filename)) > 0
         endif
         if found then
            getfileid fid
            return fid
         endif
         nextfile
      endfor
   endfor
   activatefile start
   return ''

-- Writes a trace line in the debug build; empty in the release build.
defproc trace(where, what)
compile if TRACE_LEVEL >= 2
   universal trace_count
   trace_count = trace_count + 1
   sayerror trace_count':' where '-' what
compile elseif TRACE_LEVEL
   sayerror where '-' what
compile endif

-- Counts the words of a line; uses a procedure defined further on.
defproc count_words(text)
   n = 0
   i = 1
   loop
      i = next_word_start(text, i)
      if i = 0 then
         leave
      endif
      n = n + 1
      i = i + 1
   endloop
   return n

-- The column of the next word start at or after col, or 0.
defproc next_word_start(text, col)
   universal *
   while col <= length(text) do
      if is_word_char(substr(text, col, 1)) then
         if col = 1 then
            return col
         endif
         if not is_word_char(substr(text, col - 1, 1)) then
            return col
         endif
      endif
      col = col + 1
   endwhile
   return 0
