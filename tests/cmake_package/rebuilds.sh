#!/usr/bin/env bash
# rebuilds.sh CMAKE QTAV CMAKE_PACKAGE_DIR PROJECT BUILD_TREE
# Builds the sample project with Ninja and with Makefiles and checks which
# modules each build translates (the "Translating" lines of the build). The
# Ninja build finds the package as installed from BUILD_TREE into a scratch
# prefix (QtavConfig.cmake finds qtav beside it); the Makefiles build takes
# it from the source tree with QTAV_EXECUTABLE set.
set -euo pipefail
cmake=$1 qtav=$2 package=$3 project=$4 tree=$5
command -v ninja >/dev/null || { echo "ninja is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
prefix=$work/prefix
"$cmake" --install "$tree" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL the install into a scratch prefix"; exit 1; }

fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# The sources the build translated, sorted, one line.
translated() { { grep -o 'Translating [^ ]*' "$1" || true; } | sed 's/Translating //' | sort | tr '\n' ' ' | sed 's/ $//'; }

expect_build() {  # generator label expected-sources
  local log=$work/$1.log
  "$cmake" --build "$work/build-$1" >"$log" 2>&1 || { cat "$log"; fail "$1 $2: the build failed"; return; }
  local got; got=$(translated "$log")
  [ "$got" = "$3" ] || fail "$1 $2: translated '$got', want '$3'"
}

for generator in Ninja "Unix Makefiles"; do
  tag=${generator// /-}
  src=$work/src-$tag
  cp -r "$project" "$src"
  if [ "$generator" = Ninja ]; then
    where=(-DCMAKE_PREFIX_PATH="$prefix")
  else
    where=(-DQtav_DIR="$package" -DQTAV_EXECUTABLE="$qtav")
  fi
  "$cmake" -S "$src" -B "$work/build-$tag" -G "$generator" "${where[@]}" >"$work/$tag.configure" 2>&1 ||
    { cat "$work/$tag.configure"; fail "$tag: configure failed"; continue; }
  if [ "$generator" = Ninja ]; then
    grep -q "QTAV_EXECUTABLE:FILEPATH=$prefix/bin/qtav" "$work/build-$tag/CMakeCache.txt" ||
      fail "$tag: the installed package did not find the installed qtav"
  fi
  expect_build "$tag" "first build" "macros/two.q one.q three.q"
  # QTAV_QUIET=1: a translation that succeeds prints no banner.
  ! grep -q "Language Translator" "$work/$tag.log" || fail "$tag: the banner fills the build log"
  for m in one.qx "two 2.qx" three.qx; do
    [ -s "$work/build-$tag/$m" ] || fail "$tag: $m was not written"
  done
  expect_build "$tag" "second build" ""
  sleep 1.1
  touch "$src/lib/other.q"
  expect_build "$tag" "after touching lib/other.q" "macros/two.q"
  sleep 1.1
  touch "$src/common.q"
  expect_build "$tag" "after touching common.q" "macros/two.q one.q"
  sleep 1.1
  touch "$src/lib/extra.q"
  expect_build "$tag" "after touching lib/extra.q" "one.q"
  expect_build "$tag" "once more" ""
done
echo "$failures failures"
[ "$failures" = 0 ]
