" Vim compiler file
" Compiler:	qtav, the translator of Q sources (*.q) into .qx modules
"
" :make [options] translates the current file; for example :make /V or
" :make /DDEBUG=1. The program is "qtav" on the PATH unless g:qtav_program
" names another one (set it before the compiler is loaded).

if exists("current_compiler")
  finish
endif
let current_compiler = "qtav"

if exists(":CompilerSet") != 2
  command -nargs=* CompilerSet setlocal <args>
endif

let s:cpo_save = &cpo
set cpo&vim

" Options come first; "--" ends them, since an absolute path also begins
" with "/". '%' and '#' in the program's path must not be expanded by :make.
let s:program = escape(shellescape(get(g:, 'qtav_program', 'qtav')), '%#')
execute 'CompilerSet makeprg=' . escape(s:program . ' $* -- %:S', ' \|"')

" What qtav writes. Every line ends with CR LF, and Vim keeps the CR, so the
" patterns allow a CR before the line end. First the banner: the title line,
" a line naming the rights holder (whatever its wording) and " compiling ...".
" Under /V come "compiling <file>" lines and statistics, and COMPILER_MSG
" lines are "  Msg:  <text>". The one error of a run is its message text,
" normally followed by
"	the source line
"	the caret line: blanks or tabs, then "^" (empty for column 0)
"	filename=<file>, a blank
"	line= <n>, a blank
"	col= <n>
" "Comment not terminated" has the last three lines only; a message whose
" column lies beyond 255 gets "?" in place of all five; some messages
" (a file that cannot be opened, a bad option) have no location at all.
"
" The block after a message is read as a chain: each of its patterns starts
" the search for the next line at itself (%>), so a source line that happens
" to look like a location line is still taken as the source line.
let s:eol = '%\%%(%\r%\)%\@<!%\r%\='   " after %m: the CR is not part of the text
let s:efm = [
      \ '%C%>%\%%(%\s%#^%\=%\r%\=%$%\)%\@!%.%#',
      \ '%C%>%\s%#^%\=%\r%\=',
      \ '%C%>filename=%f %\r%\=',
      \ '%C%>line= %l %\r%\=',
      \ '%Z%>col= %c%\r%\=',
      \ '%C%>filename= %\r%\=',
      \ '%C%>line= %\d%\+ %\r%\=',
      \ '%Z%>col= %\d%\+%\r%\=',
      \ '%-A%>The ''Q'' Language Translator %.%#',
      \ '%-Z%.%#',
      \ '%-G %.%#',
      \ '%-Gcompiling %.%#',
      \ '%-Gqtav: %.%#',
      \ '%-G%\s%#%\r%\=',
      \ '%-G%\d%\+  %.%#',
      \ '%W%\%%(Error in apply_patch%\)%\@=%m',
      \ '%E%>%\%%(Comment not terminated%\r%\=%$%\)%\@=%m' . s:eol,
      \ '%C%>filename=%f %\r%\=',
      \ '%C%>line= %l %\r%\=',
      \ '%Z%>col= %c%\r%\=',
      \ '%C%>filename= %\r%\=',
      \ '%C%>line= %\d%\+ %\r%\=',
      \ '%Z%>col= %\d%\+%\r%\=',
      \ '%E%m?%\r%\=',
      \ '%E%m' . s:eol,
      \ ]
" The chains, by line:
"   1-5   source line (any line not shaped like a caret line), caret line,
"         then the location; a source line of blanks, or empty, is taken by
"         the caret pattern, which may follow itself
"   6-8   a location with an empty file name (an error in a /D text): it
"         is no place in any file, so line and column are not taken
"   9-10  the banner's title line and the line after it
"   11-15 blank-led lines (" compiling ...", statistics, COMPILER_MSG),
"         verbose file lines, the lines qtav adds on standard error
"         ("qtav: invalid option '/X'"), empty lines, /S pool lines
"   16    the jump-chain diagnostic, a warning without a place
"   17-23 the message with a location but no source line, as in 3-8
"   24    a message followed by "?": its column is beyond 255
"   25    any other message; the lines after it go to 1-8
execute 'CompilerSet errorformat=' . escape(join(s:efm, ','), ' \|"')

" qtav names an included file as the source spelt it, and Q sources often
" separate directories with '\'. Where such a name is no file here but the
" name with '/' is, the entry is pointed at that file (before :make jumps).
function! s:SlashedNames(location) abort
  if get(b:, 'current_compiler', get(g:, 'current_compiler', '')) !=# 'qtav'
    return
  endif
  let entries = a:location ? getloclist(0) : getqflist()
  let changed = 0
  for entry in entries
    let name = entry.bufnr ? bufname(entry.bufnr) : ''
    if name !~# '\\' || filereadable(name) || !filereadable(tr(name, '\', '/'))
      continue
    endif
    let entry.filename = tr(name, '\', '/')
    unlet entry.bufnr
    let changed = 1
  endfor
  if changed
    if a:location
      call setloclist(0, entries, 'r')
    else
      call setqflist(entries, 'r')
    endif
  endif
endfunction

augroup qtav_compiler
  autocmd!
  autocmd QuickFixCmdPost make call s:SlashedNames(0)
  autocmd QuickFixCmdPost lmake call s:SlashedNames(1)
augroup END

let &cpo = s:cpo_save
unlet s:cpo_save s:program s:efm s:eol
