# The Debian packages the project's scripts need, in one list, and the one
# way they are installed. Sourced by scripts/run-example, scripts/test-all
# and fuzz/run; each asks for the groups it uses.

# Configuring and building the programs (nlohmann-json3-dev: the JSON
# library of the language server, which the default configuration builds).
build_packages=(g++ cmake make nlohmann-json3-dev)
# Running the tests, the package check and the manual page checks (ninja
# builds the sample CMake project, strace drives the signal and read tests,
# mmdebstrap and git make the fresh root of scripts/fresh-root-check).
test_packages=(libgtest-dev python3 attr xvfb libfltk1.3-dev xauth x11-apps
               dpkg-dev man-db groff-base mandoc vim lintian ninja-build strace
               neovim mmdebstrap git)
# Building and testing the VS Code extension (scripts/vscode-extension), where
# no Node.js is installed.
node_packages=(nodejs npm)
# The browser that drives the served VS Code of the extension's end-to-end test.
vscode_test_packages=(chromium)
# The libFuzzer runs of fuzz/run: clang with its runtime libraries.
fuzz_packages=(clang-14 libclang-rt-14-dev)

# ensure_packages PKG...
# Installs those of the packages that are missing, when run as root (apt
# waits for a dpkg lock that another install holds). Otherwise names them on
# standard error and returns 1. A package that was removed but left its
# configuration files is known to dpkg, yet missing.
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" = installed ] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" != 0 ]; then
    echo "missing Debian packages (install them as root): ${missing[*]}" >&2
    return 1
  fi
  echo "installing ${missing[*]}"
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >/dev/null
}
