#!/usr/bin/env python3
"""The first write of a run on a handle is an empty write to it; the bytes
written after it are what the handle receives, in order. Checked on
standard output for a successful run and for one that ends with an error
after COMPILER_MSG lines.

Usage: first_write.py QTAV      (exit 77: strace cannot trace here)
"""
import os
import re
import subprocess
import sys
import tempfile

from tracing import SKIP, strace_works, traced_environment

CALL = re.compile(r'^write\(1, "((?:[^"\\]|\\.)*)"(\.\.\.)?, (\d+)\)\s+= (-?\d+)')


def unescape(text):
    """The bytes of a string as strace -xx writes it: every byte as \\xNN."""
    return bytes(int(h, 16) for h in re.findall(r"\\x([0-9a-f]{2})", text))


def writes_to_stdout(qtav, cwd, args):
    log = os.path.join(cwd, "trace")
    p = subprocess.run(["strace", "-o", log, "-xx", "-s", "4096", "-e", "trace=write", qtav] + args,
                       cwd=cwd, env=traced_environment(), stdin=subprocess.DEVNULL, capture_output=True)
    calls = []
    for line in open(log):
        m = CALL.match(line)
        if m:
            calls.append((unescape(m.group(1)), int(m.group(3))))
    os.unlink(log)
    return p, calls


def main():
    qtav = os.path.abspath(sys.argv[1])
    if not strace_works():
        return SKIP
    problems = []
    with tempfile.TemporaryDirectory(prefix="qtav-first-write-") as tmp:
        with open(os.path.join(tmp, "good.q"), "wb") as f:
            f.write(b"defmain\r\n  sayerror 'hello'\r\n")
        with open(os.path.join(tmp, "bad.q"), "wb") as f:
            f.write(b"compiler_msg one\ncompiler_msg two\ndefmain\n  x = )\n")
        for args in (["good.q"], ["bad.q"]):
            p, calls = writes_to_stdout(qtav, tmp, args)
            if not calls:
                problems.append("%s: no write to standard output traced" % args)
                continue
            if calls[0] != (b"", 0):
                problems.append("%s: the first write is %r, not an empty one" % (args, calls[0]))
            if b"".join(data for data, _ in calls) != p.stdout:
                problems.append("%s: the writes %r are not the output %r" % (args, calls, p.stdout))
    for problem in problems:
        print("FAIL " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
