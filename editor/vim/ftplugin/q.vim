" Vim filetype plugin
" Language:	Q, the macro language of the TAV editor (*.q)

if exists("b:did_ftplugin")
  finish
endif
let b:did_ftplugin = 1

let s:cpo_save = &cpo
set cpo&vim

" '--' starts a comment that runs to the line end.
setlocal comments=:-- commentstring=--\ %s
setlocal formatoptions-=t formatoptions+=croql

let b:undo_ftplugin = "setlocal comments< commentstring< formatoptions<"

" :make translates the file with qtav (set g:q_no_compiler to keep the
" compiler of your own choice).
if !get(g:, 'q_no_compiler', 0)
  compiler qtav
  let b:undo_ftplugin .= " makeprg< errorformat< | unlet! b:current_compiler"
endif

let &cpo = s:cpo_save
unlet s:cpo_save
