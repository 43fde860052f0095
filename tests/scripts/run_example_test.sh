#!/bin/sh
# scripts/run-example on a fresh machine: as a user it names what is
# missing and stops; as root it installs just that through apt-get and goes
# on to build and list the example; run again, it works in the tree it left.
# No run leaves a temporary folder behind.
#   run_example_test.sh SOURCE_DIR
set -eu
src=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "run_example_test: $*" >&2; exit 1; }

# A copy of the sources without build trees.
mkdir "$scratch/tree"
(cd "$src" && tar --exclude='./build*' --exclude=./.git -cf - .) | tar -C "$scratch/tree" -xf -

# Stand-ins: cmake was removed and left its configuration files (dpkg still
# knows it) until apt-get "installed" it; every other package is asked of
# the real dpkg. id -u says $FAKE_UID.
fake=$scratch/fake
mkdir "$fake"
real_dpkg_query=$(command -v dpkg-query)
cat >"$fake/dpkg-query" <<END
#!/bin/sh
if [ "\$1" = -W ] && [ "\$3" = cmake ] && [ ! -e "$scratch/cmake-installed" ]; then
  printf config-files; exit 0
fi
exec "$real_dpkg_query" "\$@"
END
cat >"$fake/apt-get" <<END
#!/bin/sh
echo "\$*" >>"$scratch/apt-get.log"
case " \$* " in *" install "*) touch "$scratch/cmake-installed" ;; esac
END
cat >"$fake/id" <<'END'
#!/bin/sh
[ "$1" = -u ] && { echo "$FAKE_UID"; exit 0; }
exec /usr/bin/id "$@"
END
chmod +x "$fake/dpkg-query" "$fake/apt-get" "$fake/id"
mkdir "$scratch/tmp"

run() {
  TMPDIR=$scratch/tmp PATH=$fake:$PATH JOBS=4 FAKE_UID=$1 "$scratch/tree/scripts/run-example" \
    >"$scratch/out" 2>"$scratch/err"
}
no_temporary_left() {
  [ -z "$(ls -A "$scratch/tmp")" ] || fail "left behind in TMPDIR: $(ls -A "$scratch/tmp")"
}

# A user: told what to install, nothing installed, nothing built.
if run 1000; then fail "run-example went on without cmake"; fi
grep -qx "missing Debian packages (install them as root): cmake" "$scratch/err" ||
  fail "no word of the missing package: $(cat "$scratch/err")"
[ ! -e "$scratch/apt-get.log" ] || fail "apt-get ran for a user"
[ ! -e "$scratch/tree/build" ] || fail "a build tree was made without cmake"
no_temporary_left

# Root: installs cmake alone, then builds, compiles and lists the example.
run 0 || fail "run-example as root failed: $(tail -5 "$scratch/err")"
grep -q ' update -qq$' "$scratch/apt-get.log" || fail "apt-get update did not run"
grep -q 'install -y -qq cmake$' "$scratch/apt-get.log" ||
  fail "apt-get did not install exactly cmake: $(cat "$scratch/apt-get.log")"
grep -q 'hello' "$scratch/out" || fail "qtav's listing of hello.q is missing"
grep -q 'link table' "$scratch/out" || fail "qxdump did not list the module"
no_temporary_left

# Again, in the tree the first run left: nothing to install.
: >"$scratch/apt-get.log"
run 0 || fail "run-example failed the second time: $(tail -5 "$scratch/err")"
[ ! -s "$scratch/apt-get.log" ] || fail "apt-get ran with nothing missing"
grep -q 'link table' "$scratch/out" || fail "the second run listed nothing"
no_temporary_left
echo "run_example_test: passed"
