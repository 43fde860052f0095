; Constants and procedures shared by the example modules; they include this
; file with   include 'common.q'.

const
   TRUE  = 1
   FALSE = 0
   BLANK = ' '
   WORD_CHARS = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_'

-- Is the character c part of a word?
defproc is_word_char(c)
   return verify(c, WORD_CHARS) = 0

-- The text s without blanks on either side.
defproc trimmed(s)
   return strip(s, 'B', BLANK)

-- Pads s with blanks on the right to width n.
defproc padded(s, n)
   if length(s) >= n then
      return s
   endif
   return s || copies(BLANK, n - length(s))
