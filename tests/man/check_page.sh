#!/bin/sh
# check_page.sh CHECK TOOL PAGE
#
#   groff   TOOL -man -ww -z PAGE prints nothing
#   mandoc  TOOL -Tlint PAGE prints nothing
#   render  TOOL -l PAGE (man) renders the page, in the C locale and in a
#           UTF-8 one, with nothing on standard error
set -u
check=$1 tool=$2 page=$3

fail() {
    echo "FAIL: $*"
    exit 1
}

silent() {
    out=$("$@" 2>&1) || fail "$* exited with $?: $out"
    [ -z "$out" ] || fail "$* printed:
$out"
}

render() {
    err=$(mktemp) || exit 1
    text=$(env -u MAN_KEEP_FORMATTING LC_ALL=$1 MANWIDTH=80 "$tool" -l "$page" 2>"$err")
    rc=$?
    problems=$(cat "$err")
    rm -f "$err"
    [ "$rc" -eq 0 ] || fail "man -l exited with $rc in $1: $problems"
    [ -z "$problems" ] || fail "man -l in $1 wrote on standard error:
$problems"
    printf '%s\n' "$text" | grep -q '^NAME$' || fail "no NAME section in the rendering in $1"
    printf '%s\n' "$text" | grep -q '^SEE ALSO$' || fail "the rendering in $1 stops before SEE ALSO"
}

case $check in
    groff) silent "$tool" -man -ww -z "$page" ;;
    mandoc) silent "$tool" -Tlint "$page" ;;
    render)
        render C
        utf8=$(locale -a 2>/dev/null | grep -i -m1 -x 'c\.utf-\{0,1\}8')
        [ -n "$utf8" ] && render "$utf8"
        ;;
    *) fail "unknown check $check" ;;
esac
exit 0
