#!/usr/bin/env python3
"""A module name that is a FIFO is written directly, as compilers do, and the
FIFO is never replaced by a regular file.

Usage: fifo_output.py QTAV
"""
import os
import stat
import subprocess
import sys
import tempfile
import threading


def main():
    qtav = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="qtav-fifo-") as tmp:
        with open(os.path.join(tmp, "a.q"), "wb") as f:
            f.write(b"defc hello = sayerror 'Hi'\r\n")
        fifo = os.path.join(tmp, "pipe.qx")
        os.mkfifo(fifo)
        received = []
        reader = threading.Thread(target=lambda: received.append(open(fifo, "rb").read()))
        reader.start()
        p = subprocess.run([qtav, "a.q", "pipe.qx"], cwd=tmp, stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=60)
        reader.join(60)
        subprocess.run([qtav, "a.q", "file.qx"], cwd=tmp, capture_output=True, timeout=60)
        regular = open(os.path.join(tmp, "file.qx"), "rb").read()
        problems = []
        if p.returncode != 0 or p.stderr:
            problems.append("exit %d, stderr %r" % (p.returncode, p.stderr))
        if not stat.S_ISFIFO(os.lstat(fifo).st_mode):
            problems.append("pipe.qx is no longer a FIFO")
        if received != [regular]:
            problems.append("the FIFO carried %r bytes, the module has %d" %
                            ([len(r) for r in received], len(regular)))
        if sorted(os.listdir(tmp)) != ["a.q", "file.qx", "pipe.qx"]:
            problems.append("files left: %r" % sorted(os.listdir(tmp)))
    for problem in problems:
        print("FAIL " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
