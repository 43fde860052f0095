#!/usr/bin/env bash
# Takes a PNG of each visible state of the hx-wbdde window under a private
# Xvfb and puts it into docs/: the usage note (no parameter) and the note
# after a failed hand-off (no browser answering).
#   handoff/screenshots.sh [path/to/hx-wbdde]
# Needs Xvfb, xwd (x11-apps) and convert (imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build-test/handoff/hx-wbdde}
out=docs
mkdir -p "$out"

work=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
chmod 700 "$work"
mkdir -m 700 "$work/dde"
printf '#!/bin/sh\nexit 0\n' > "$work/cmd" && chmod 755 "$work/cmd"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$work/display")"

# The client area: 322 x 246 at Left 235 + 4, top 768 - 163 - 274 + 24.
crop=322x246+239+355

shoot() {  # name, parameters...
  local name=$1; shift
  DISPLAY=$display HXDDE_DIR="$work/dde" COMSPEC="$work/cmd" "$program" "$@" </dev/null &
  local pid=$!
  sleep 1.5
  DISPLAY=$display xwd -root -silent | convert xwd:- -crop "$crop" +repage "$out/$name.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$out/$name.png"
}

shoot hx-wbdde-usage
shoot hx-wbdde-not-started /home/user/page.html
