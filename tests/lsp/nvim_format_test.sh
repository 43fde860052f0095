#!/bin/sh
# Neovim, headless, with the shipped snippet: its formatting request
# (vim.lsp.buf.formatting_sync) rewrites the buffer in qtav-fmt's layout.
# Exits 77 (skipped) without nvim.
# Usage: nvim_format_test.sh QTAV_LSP SNIPPET
set -eu
command -v nvim >/dev/null 2>&1 || exit 77
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf "DEFC x\nif 1 then\nsayerror  'a'\nendif\n" > "$tmp/f.q"
QTAV_LSP="$1" SNIPPET="$2" CASE_DIR="$tmp" RESULT_FILE="$tmp/result" HOME="$tmp" \
  timeout 60 nvim --headless -u NONE -i NONE -n -c "luafile $(dirname "$0")/nvim_format_test.lua" >/dev/null 2>&1 || true
expected="defc x
   if 1 then
      sayerror 'a'
   endif"
got=$(cat "$tmp/result" 2>/dev/null || echo "no result")
if [ "$got" != "$expected" ]; then
  echo "expected:"; echo "$expected"; echo "got:"; echo "$got"
  exit 1
fi
echo "nvim: formatting as expected"
