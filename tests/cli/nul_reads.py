#!/usr/bin/env python3
"""A run of NUL bytes is read like any other bytes: 2 MB of NULs between two
definitions compile (each NUL a line end) with a few dozen read calls, not
one per NUL as when the window moved at each of them.

Usage: nul_reads.py QTAV      (exit 77: strace cannot trace here)
"""
import os
import subprocess
import sys
import tempfile

from tracing import SKIP, strace_works, traced_environment

NULS = 2 * 1024 * 1024
MAX_READS = 200  # 2 MB in 64 KB pieces is 32; the rest is the loader's


def main():
    qtav = os.path.abspath(sys.argv[1])
    if not strace_works():
        return SKIP
    with tempfile.TemporaryDirectory(prefix="qtav-nul-") as tmp:
        with open(os.path.join(tmp, "a.q"), "wb") as f:
            f.write(b"defc one = sayerror 1\n" + b"\0" * NULS + b"defc two = sayerror 2\n")
        log = os.path.join(tmp, "reads")
        p = subprocess.run(["strace", "-f", "-o", log, "-e", "trace=read", qtav, "a.q"],
                           cwd=tmp, env=traced_environment(), stdin=subprocess.DEVNULL, capture_output=True)
        reads = sum(1 for line in open(log) if " read(" in line or line.startswith("read("))
        module = open(os.path.join(tmp, "a.qx"), "rb").read()
    problems = []
    if p.returncode != 0:
        problems.append("exit %d: %r" % (p.returncode, p.stdout[-300:]))
    if b"ONE" not in module or b"TWO" not in module:
        problems.append("the commands on both sides of the NULs are not in the module")
    if reads > MAX_READS:
        problems.append("%d read calls for %d NULs (at most %d)" % (reads, NULS, MAX_READS))
    for problem in problems:
        print("FAIL " + problem)
    print("%d read calls" % reads)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
