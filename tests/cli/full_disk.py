#!/usr/bin/env python3
"""Writes that fail on a full file system (a scratch tmpfs in a private mount
namespace, filled up): a depfile that cannot be written leaves the old module
(218), an error file that cannot be written is said on standard error with
the exit status as designed, and qxdump --source -o leaves the old file.

Usage: full_disk.py QTAV QXDUMP      (exit 77: no private mount namespace)
"""
import errno
import os
import subprocess
import sys
import tempfile

SKIP = 77
BAD = b"defmain\r\n  x = )\r\n"
NATIVE_55 = (b"Invalid expression\r\n  x = )\r\n      ^\r\nfilename=bad.q \r\nline= 2 \r\ncol= 7\r\n")


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def fill(directory):
    """Writes a file until the file system has no block left."""
    fd = os.open(os.path.join(directory, "filler"), os.O_WRONLY | os.O_CREAT, 0o644)
    try:
        while True:
            os.write(fd, b"\0" * 4096)
    except OSError as e:
        if e.errno != errno.ENOSPC:
            raise
    finally:
        os.close(fd)


def run(args, cwd):
    return subprocess.run(args, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)


def inside(qtav, qxdump, tmp):
    problems = []
    full = os.path.join(tmp, "full")
    os.mkdir(full)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256k", "scratch", full], check=True)
    write(os.path.join(tmp, "a.q"), b"defc hi = sayerror 'Hi'\r\n")
    write(os.path.join(tmp, "bad.q"), BAD)
    if run([qtav, "a.q", "m.qx"], tmp).returncode != 0:
        return ["the module cannot be made"]
    write(os.path.join(tmp, "a.qx"), b"OLD\n")
    write(os.path.join(full, "old.q"), b"old source\n")
    write(os.path.join(full, "err.txt"), b"")
    fill(full)

    p = run([qtav, "a.q", "--depfile=full/a.d"], tmp)
    if p.returncode != 218 or not p.stdout.endswith(b"Unable to write output file: full/a.d\r\n"):
        problems.append("depfile on a full disk: exit %d, stdout %r" % (p.returncode, p.stdout[-60:]))
    if read(os.path.join(tmp, "a.qx")) != b"OLD\n":
        problems.append("depfile on a full disk: the module was replaced")

    p = run([qtav, "bad.q", "/e", "full/err.txt"], tmp)
    want = b"qtav: cannot write the error file full/err.txt: No space left on device\n"
    if p.returncode != 55 or p.stdout != b"" or p.stderr != want:
        problems.append("error file on a full disk: exit %d, stdout %r, stderr %r" % (p.returncode, p.stdout, p.stderr))
    p = run([qtav, "--format=gnu", "bad.q", "/e", "full/err.txt"], tmp)
    want = b"bad.q:2:7: error: Invalid expression [Q055]\n" + want
    if p.returncode != 55 or p.stderr != want:
        problems.append("error file on a full disk, gnu: exit %d, stderr %r" % (p.returncode, p.stderr))

    p = run([qxdump, "--source", "m.qx", "-o", "full/old.q"], tmp)
    want = b"qxdump: full/old.q: cannot write the source: No space left on device\n"
    if p.returncode != 1 or not p.stderr.endswith(want):
        problems.append("qxdump -o on a full disk: exit %d, stderr %r" % (p.returncode, p.stderr))
    if read(os.path.join(full, "old.q")) != b"old source\n":
        problems.append("qxdump -o on a full disk: the old file was changed")
    left = sorted(n for n in os.listdir(full) + os.listdir(tmp) if n.startswith(".qtav-"))
    if left:
        problems.append("temporary files left: %r" % left)
    return problems


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--inside":
        problems = inside(sys.argv[2], sys.argv[3], sys.argv[4])
        for problem in problems:
            print("FAIL " + problem)
        return 1 if problems else 0
    qtav, qxdump = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unshare = ["unshare", "-m", "--propagation", "private"]
    if os.geteuid() != 0:
        unshare.insert(1, "-r")
    with tempfile.TemporaryDirectory(prefix="qtav-full-") as tmp:
        probe = subprocess.run(unshare + ["true"], capture_output=True)
        if probe.returncode != 0:
            print("no private mount namespace here: " + probe.stderr.decode(errors="replace").strip())
            return SKIP
        p = subprocess.run(unshare + [sys.executable, os.path.abspath(__file__), "--inside", qtav, qxdump, tmp],
                           capture_output=True, text=True, timeout=300)
        sys.stdout.write(p.stdout + p.stderr)
        return p.returncode


if __name__ == "__main__":
    sys.exit(main())
