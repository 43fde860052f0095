#!/usr/bin/env python3
"""A signal that ends qtav while the module is being written removes the
hidden temporary file and ends the process as the signal would; an existing
module stays as it was. strace delivers the signal on the first attribute
call, which comes after the temporary file was created and filled, or on
the rename.

Usage: interrupted_write.py QTAV      (exit 77: strace cannot trace here)
"""
import os
import signal
import subprocess
import sys
import tempfile

from tracing import SKIP, strace_works, traced_environment

# (system call the signal comes with, whether the caller ignores the signal,
# whether the run ends by it, what the module holds afterwards). At the
# rename the run is past the point of no return: the new module is complete
# and nothing is left to remove. An ignored signal stays ignored.
CASES = [
    ("fsetxattr", False, True, b"old module"),
    ("fsetxattr", True, False, None),
    ("rename", False, True, None),
    ("rename", True, False, None),
]


SOURCE = b"defmain\r\n  sayerror 'hi'\r\n"


def complete_module(qtav):
    """The module an undisturbed run writes."""
    with tempfile.TemporaryDirectory(prefix="qtav-signal-") as tmp:
        with open(os.path.join(tmp, "a.q"), "wb") as f:
            f.write(SOURCE)
        subprocess.run([qtav, "a.q"], cwd=tmp, stdin=subprocess.DEVNULL, capture_output=True, check=True)
        return open(os.path.join(tmp, "a.qx"), "rb").read()


def run_case(qtav, sig, call, ignored, dies, module):
    with tempfile.TemporaryDirectory(prefix="qtav-signal-") as tmp:
        with open(os.path.join(tmp, "a.q"), "wb") as f:
            f.write(SOURCE)
        with open(os.path.join(tmp, "a.qx"), "wb") as f:
            f.write(b"old module")
        ignore = (lambda: signal.signal(sig, signal.SIG_IGN)) if ignored else None
        p = subprocess.run(
            ["strace", "-o", "/dev/null", "-e", "trace=" + call,
             "-e", "inject=%s:signal=%s:when=1" % (call, sig.name), qtav, "a.q"],
            cwd=tmp, env=traced_environment(), stdin=subprocess.DEVNULL, capture_output=True,
            preexec_fn=ignore)
        left = sorted(os.listdir(tmp))
        new = open(os.path.join(tmp, "a.qx"), "rb").read()
        where = "%s at %s%s" % (sig.name, call, " (ignored)" if ignored else "")
        failures = []
        if dies and p.returncode not in (-sig, 128 + sig):
            failures.append("%s: status %d, want death by the signal" % (where, p.returncode))
        if not dies and p.returncode != 0:
            failures.append("%s: status %d, want 0" % (where, p.returncode))
        if left != ["a.q", "a.qx"]:
            failures.append("%s: files left %r" % (where, left))
        if module is not None and new != module:
            failures.append("%s: the old module was replaced" % where)
        if module is None and new != complete_module(qtav):
            failures.append("%s: the new module is not the complete one" % where)
        return failures


def main():
    qtav = os.path.abspath(sys.argv[1])
    if not strace_works():
        return SKIP
    failures = []
    runs = 0
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        for case in CASES:
            failures += run_case(qtav, sig, *case)
            runs += 1
    for f in failures:
        print("FAIL " + f)
    print("%d runs, %d failures" % (runs, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
