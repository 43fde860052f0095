#!/bin/sh
# Neovim, headless, with the shipped snippet: a Q file with an error gets
# its diagnostic at the right place, go to definition reaches a
# procedure in an included file, its references and highlight are found
# and it is renamed in both files, a workspace symbol is found and a quick
# fix applied through Neovim's own client. Exits 77 (skipped) without nvim.
# Usage: nvim_test.sh QTAV_LSP SNIPPET
set -eu
command -v nvim >/dev/null 2>&1 || exit 77
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf "include 'lib.q'\r\ndefmain\r\n  call libproc(1)\r\n  x = )\r\n" > "$tmp/a.q"
printf "const LIBVALUE = 2\r\ndefproc libproc(p)\r\n  return p\r\n" > "$tmp/lib.q"
printf "defmain\r\n  sayeror 'x'\r\n" > "$tmp/fix.q"
QTAV_LSP="$1" SNIPPET="$2" CASE_DIR="$tmp" RESULT_FILE="$tmp/result" HOME="$tmp" \
  timeout 60 nvim --headless -u NONE -i NONE -n -c "luafile $(dirname "$0")/nvim_test.lua" >/dev/null 2>&1 || true
expected="diagnostic 3 6 Invalid expression
definition lib.q 2 8
references a.q:2:7 lib.q:1:8
highlight lib.q:1:16 lib.q:2:9
renamed defproc lib_proc(p) /  call lib_proc(1)
symbol lib_proc lib.q
action Change to sayerror
fixed   sayerror 'x'
root proj (copy)"
got=$(cat "$tmp/result" 2>/dev/null || echo "no result")
if [ "$got" != "$expected" ]; then
  echo "expected:"; echo "$expected"; echo "got:"; echo "$got"
  exit 1
fi
echo "nvim: diagnostic, definition, references, highlight, rename, workspace symbol, quick fix and root as expected"
