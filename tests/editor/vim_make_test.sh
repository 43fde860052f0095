#!/bin/sh
# :make with the Vim compiler plugin for qtav, run headless on small sources
# whose errors lie at places worked out by hand.
#
#   vim_make_test.sh VIMFILES QTAV
#
# VIMFILES is a Vim runtime directory holding the Q support (the build's
# vimfiles/ or an installed .../vim/vimfiles), QTAV the translator to run.
# Exit status 0 when every case passes, 1 on a failure, 77 without vim.
set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 VIMFILES QTAV" >&2
    exit 2
fi
command -v vim >/dev/null 2>&1 || { echo "vim not found: skipped"; exit 77; }
vimfiles=$(cd "$1" && pwd) || exit 2
case $2 in
    /*) qtav=$2 ;;
    *) qtav=$(pwd)/$2 ;;
esac
[ -x "$qtav" ] || { echo "not an executable: $qtav" >&2; exit 2; }

work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT INT TERM

# The Vim side: :make, then one line per quickfix entry
#   valid|file|line|col|type|text
# and the place :make jumped to.
cat >"$work/report.vim" <<'EOF'
let s:lines = []
call cursor(1, 1)
try
  execute 'silent make' g:case_args
catch
  call add(s:lines, 'EXCEPTION ' . v:exception)
endtry
for s:e in getqflist()
  call add(s:lines, printf('%d|%s|%d|%d|%s|%s', s:e.valid, s:e.bufnr ? bufname(s:e.bufnr) : '',
        \ s:e.lnum, s:e.col, s:e.type, s:e.text))
endfor
call add(s:lines, printf('at %s:%d:%d', bufname('%'), line('.'), col('.')))
call writefile(s:lines, g:case_report)
qall!
EOF

failures=0

# run_case NAME FILE MAKE_ARGS EXPECTED
# Runs :make MAKE_ARGS on FILE in the case's directory $work/NAME (which the
# caller has filled) and compares the report with EXPECTED.
run_case() {
    name=$1 file=$2 args=$3 expected=$4
    dir=$work/$name
    (
        cd "$dir" &&
        vim -es -N -u NONE -i NONE \
            --cmd "set rtp^=$(printf '%s' "$vimfiles" | sed 's/[ ,\\]/\\&/g')" \
            --cmd 'filetype plugin on' \
            --cmd "let g:qtav_program = '$(printf '%s' "$qtav" | sed "s/'/''/g")'" \
            --cmd "let g:case_args = '$args'" \
            --cmd "let g:case_report = '$work/$name.report'" \
            -c "edit $(printf '%s' "$file" | sed 's/[ %#]/\\&/g')" \
            -S "$work/report.vim" </dev/null >"$work/$name.vimout" 2>&1
    )
    printf '%s\n' "$expected" >"$work/$name.expected"
    if [ -f "$work/$name.report" ] && cmp -s "$work/$name.expected" "$work/$name.report"; then
        echo "ok   $name"
    else
        echo "FAIL $name"
        echo "  expected:"; sed 's/^/    /' "$work/$name.expected"
        echo "  got:"; [ -f "$work/$name.report" ] && sed 's/^/    /' "$work/$name.report"
        echo "  vim output:"; sed 's/^/    /' "$work/$name.vimout"
        failures=$((failures + 1))
    fi
}

# fixture NAME FILE TEXT: writes FILE into the case directory; TEXT spells
# out its line ends (\r\n or \n) and tabs, so each fixture has exactly the
# bytes it needs.
fixture() {
    mkdir -p "$work/$1" "$(dirname "$work/$1/$2")"
    printf '%b' "$3" >"$work/$1/$2"
}

# The error lies in an included file: '!' is an illegal byte, the 23rd of
# line 2 of part.q, and the message points at the last byte read.
fixture include main.q '; main file\r\ninclude '"'"'part.q'"'"'\r\ndefc z = sayerror '"'"'z'"'"'\r\n'
fixture include part.q '-- helper\r\ndefc t = sayerror '"'"'a'"'"' ! '"'"'b'"'"'\r\n'
run_case include main.q '' \
'1|part.q|2|23|E|Illegal character
at part.q:2:23'

# The include names its file with a '\' and qtav opens it as spelt, so the
# location names "sub\part.q"; the entry must lead to sub/part.q.
fixture backslash main.q 'include '"'"'sub\\part.q'"'"'\r\n'
fixture backslash sub/part.q 'defc t = sayerror '"'"'a'"'"' ! '"'"'b'"'"'\r\n'
run_case backslash main.q '' \
'1|sub/part.q|1|23|E|Illegal character
at sub/part.q:1:23'

# A blank in the file name; a tab in the line (byte 24 is the '!'); the
# caret line holds that tab.
fixture blank 'my prog.q' '-- two lines before\r\n\r\n\tdefc s = sayerror '"'"'a'"'"' ! '"'"'b'"'"'\r\n'
run_case blank 'my prog.q' '' \
'1|my prog.q|3|24|E|Illegal character
at my prog.q:3:24'

# An absolute path begins with '/', like an option; "--" keeps it a file
# name. Vim runs in a sibling directory, so the path stays absolute.
fixture absolute src/abs.q 'defc t = sayerror '"'"'a'"'"' ! '"'"'b'"'"'\r\n'
mkdir -p "$work/absolute/cwd"
run_case absolute/cwd "$work/absolute/src/abs.q" '' \
"1|$work/absolute/src/abs.q|1|23|E|Illegal character
at $work/absolute/src/abs.q:1:23"

# Lines ending in LF alone give the same place.
fixture lf_only lf.q 'defc t = sayerror '"'"'a'"'"' ! '"'"'b'"'"'\n'
run_case lf_only lf.q '' \
'1|lf.q|1|23|E|Illegal character
at lf.q:1:23'

# A source line shaped like a location line is still the source line: the
# error is the name "filename" at the top level (column 8 of line 1).
fixture decoy decoy.q 'filename=elsewhere.q \r\n'
run_case decoy decoy.q '' \
'1|decoy.q|1|8|E|Expecting DEFinition primitive
at decoy.q:1:8'

# An unterminated comment has no source line, only the location of its
# start: the '/' at column 3 of line 2 (the nested comment is closed).
fixture comment open.q 'defc o = sayerror '"'"'o'"'"'\r\n  /* never closed\r\n/* nested */ still open\r\n'
run_case comment open.q '' \
'1|open.q|2|3|E|Comment not terminated
at open.q:2:3'

# A column beyond 255 prints "?" in place of source line and location:
# 21 bytes, 240 blanks, then the '!' as byte 262.
wide=$(printf '%240s' '')
fixture wide wide.q "defc w = sayerror 'a'${wide}! 'b'\\r\\n"
run_case wide wide.q '' \
'1||0|0|E|Illegal character
at wide.q:1:1'

# Messages without any location: a bad option (passed by :make, before the
# "--" that ends the options) and a file that does not exist.
fixture option fine.q 'defc f = sayerror '"'"'f'"'"'\r\n'
run_case option fine.q '/X' \
'1||0|0|E|Invalid option
at fine.q:1:1'

# An error in a /D text ('!' in the text "X 1!" that the option becomes)
# has an empty file name and line 0: a message without a place.
fixture define fine.q 'defc f = sayerror '"'"'f'"'"'\r\n'
run_case define fine.q '/DX=1!' \
'1||0|0|E|Illegal character
at fine.q:1:1'

mkdir -p "$work/missing"
run_case missing absent.q '' \
'1||0|0|E|Unable to open input file: absent.q
at absent.q:1:1'

# A successful run under /V (file lines, statistics) and /S (the pool
# listing) with a COMPILER_MSG
# line gives no entry at all.
fixture success fine.q 'compiler_msg all is well\r\ndefc f = sayerror '"'"'f'"'"'\r\n'
run_case success fine.q '/V /S' \
'at fine.q:1:1'

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "all cases passed"
