#!/bin/sh
# The Vim support for Q files loads cleanly and highlights a sample source
# as the lexer reads it.
#
#   vim_syntax_test.sh VIMFILES
#
# Exit status 0 when every check passes, 1 on a failure, 77 without vim.
set -u

if [ $# -ne 1 ]; then
    echo "usage: $0 VIMFILES" >&2
    exit 2
fi
command -v vim >/dev/null 2>&1 || { echo "vim not found: skipped"; exit 77; }
vimfiles=$(cd "$1" && pwd) || exit 2
here=$(cd "$(dirname "$0")" && pwd) || exit 2

work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT INT TERM
cp "$here/sample.q" "$work/sample.q"

cat >"$work/check.vim" <<'VIM'
let s:fail = []
if v:errmsg !=# ''
  call add(s:fail, 'error while loading: ' . v:errmsg)
endif
if &filetype !=# 'q' || get(b:, 'current_syntax', '') !=# 'q'
  call add(s:fail, printf('filetype %s, syntax %s', &filetype, get(b:, 'current_syntax', '')))
endif
if &l:commentstring !=# '-- %s' || &l:makeprg !~# 'qtav'
  call add(s:fail, printf('commentstring %s, makeprg %s', &l:commentstring, &l:makeprg))
endif

" line, the text at which to look, the group expected there
let s:checks = [
      \ [1, ';', 'qSemicolonComment'],
      \ [1, 'whole', 'qSemicolonComment'],
      \ [2, 'defc', 'qStatement'],
      \ [2, 'sayerror', 'qProcedure'],
      \ [2, "''s", 'qString'],
      \ [2, "s' ", 'qString'],
      \ [2, 'inner', 'qNestedComment'],
      \ [2, 'still', 'qBlockComment'],
      \ [3, 'c_x', 'qKeyName'],
      \ [3, 'down', 'qProcedure'],
      \ [3, '-- C_X', 'qDashComment'],
      \ [3, 'C_X is', 'qDashComment'],
      \ [4, 'length', 'qFunction'],
      \ [4, '\65', 'qEscape'],
      \ [4, '66', 'qEscape'],
      \ [4, '; y', 'qDelimiter'],
      \ [4, '0x1F', 'qNumber'],
      \ [4, 'E-3', 'qNumber'],
      \ [4, 'and', 'qOperatorWord'],
      \ [4, 'Display', 'qProcedure'],
      \ [5, 'compile', 'qPreCondit'],
      \ [5, 'if', 'qPreCondit'],
      \ [5, '$DEBUG', 'qSubstitution'],
      \ [6, 'compiler_msg', 'qPreProc'],
      \ [6, 'debug', 'qMessageText'],
      \ [7, 'endif', 'qPreCondit'],
      \ [8, '#define', 'qPreProc'],
      \ [8, 'define', 'qPreProc'],
      \ [9, ';', 'qDelimiter'],
      \ [9, 'after', ''],
      \ [10, 'if', 'qKeyword'],
      \ [10, 'endif', 'qStatement'],
      \ [11, "'not", 'qStringError'],
      \ ]
for [s:lnum, s:text, s:want] in s:checks
  let s:col = stridx(getline(s:lnum), s:text) + 1
  let s:got = s:col ? synIDattr(synID(s:lnum, s:col, 1), 'name') : '(text not found)'
  if s:got !=# s:want
    call add(s:fail, printf('line %d at "%s": %s, expected %s', s:lnum, s:text, s:got, s:want))
  endif
endfor

" The ftplugin's undo leaves the buffer's own settings behind.
execute b:undo_ftplugin
if &l:makeprg !=# &g:makeprg || &l:errorformat !=# &g:errorformat || exists('b:current_compiler')
  call add(s:fail, 'b:undo_ftplugin left compiler settings')
endif

call writefile(s:fail, g:report)
qall!
VIM

vim -es -N -u NONE -i NONE \
    --cmd "set rtp^=$(printf '%s' "$vimfiles" | sed 's/[ ,\\]/\\&/g')" \
    --cmd 'filetype plugin on' --cmd 'syntax on' \
    --cmd "let g:report = '$work/report'" \
    -c "edit $(printf '%s' "$work/sample.q" | sed 's/[ %#]/\\&/g')" -S "$work/check.vim" </dev/null >"$work/vimout" 2>&1

if [ ! -f "$work/report" ]; then
    echo "FAIL: vim wrote no report"
    cat "$work/vimout"
    exit 1
fi
if [ -s "$work/report" ]; then
    echo "FAIL:"
    sed 's/^/  /' "$work/report"
    exit 1
fi
echo "all checks passed"
