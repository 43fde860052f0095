#!/usr/bin/env python3
"""A signal that ends qtav while the module is being written removes the
hidden temporary file and ends the process as the signal would; an existing
module stays as it was. strace delivers the signal on the first attribute
call, which comes after the temporary file was created and filled.

Usage: interrupted_write.py QTAV      (exit 77: strace cannot trace here)
"""
import os
import signal
import subprocess
import sys
import tempfile

from tracing import SKIP, strace_works, traced_environment

def main():
    qtav = os.path.abspath(sys.argv[1])
    if not strace_works():
        return SKIP
    failures = []
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        with tempfile.TemporaryDirectory(prefix="qtav-signal-") as tmp:
            with open(os.path.join(tmp, "a.q"), "wb") as f:
                f.write(b"defmain\r\n  sayerror 'hi'\r\n")
            with open(os.path.join(tmp, "a.qx"), "wb") as f:
                f.write(b"old module")
            p = subprocess.run(
                ["strace", "-o", "/dev/null", "-e", "trace=fsetxattr",
                 "-e", "inject=fsetxattr:signal=%s:when=1" % sig.name, qtav, "a.q"],
                cwd=tmp, env=traced_environment(), stdin=subprocess.DEVNULL, capture_output=True)
            left = sorted(os.listdir(tmp))
            old = open(os.path.join(tmp, "a.qx"), "rb").read()
            if p.returncode not in (-sig, 128 + sig):
                failures.append("%s: status %d, want death by the signal" % (sig.name, p.returncode))
            if left != ["a.q", "a.qx"]:
                failures.append("%s: files left %r" % (sig.name, left))
            if old != b"old module":
                failures.append("%s: the old module was replaced" % sig.name)
    for f in failures:
        print("FAIL " + f)
    print("%d signals, %d failures" % (3, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
