#!/usr/bin/env python3
"""A symbolic link given as the module or the dependency file stays a link:
its final target is replaced (or created, when the link dangles). A link to
a character device or a FIFO is written directly, and one to the standard
output of the process is appended to. The device lies in a
scratch tmpfs of a private mount namespace (as root; that part is skipped
otherwise).

Usage: linked_outputs.py QTAV
"""
import os
import stat
import subprocess
import sys
import tempfile
import threading

SOURCE = b"defc hello = sayerror 'Hi'\r\n"


def run(qtav, args, cwd):
    return subprocess.run([qtav] + args, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def check_links(qtav, tmp, problems):
    with open(os.path.join(tmp, "a.q"), "wb") as f:
        f.write(SOURCE)
    run(qtav, ["a.q", "plain.qx"], tmp)
    module = read(os.path.join(tmp, "plain.qx"))
    os.mkdir(os.path.join(tmp, "real"))
    with open(os.path.join(tmp, "real", "m.qx"), "wb") as f:
        f.write(b"OLD")
    with open(os.path.join(tmp, "real", "a.d"), "wb") as f:
        f.write(b"old rule\n")
    # A chain of two links, the second relative to its own directory.
    os.symlink("real/hop.qx", os.path.join(tmp, "m.qx"))
    os.symlink("m.qx", os.path.join(tmp, "real", "hop.qx"))
    os.symlink(os.path.join(tmp, "real", "a.d"), os.path.join(tmp, "a.d"))
    os.symlink("real/new.qx", os.path.join(tmp, "dangling.qx"))
    p = run(qtav, ["--depfile=a.d", "a.q", "m.qx"], tmp)
    if p.returncode != 0 or p.stderr:
        problems.append("linked module: exit %d, stderr %r" % (p.returncode, p.stderr))
    for link in ("m.qx", "a.d", "real/hop.qx"):
        if not os.path.islink(os.path.join(tmp, link)):
            problems.append(link + " is no longer a link")
    if read(os.path.join(tmp, "real", "m.qx")) != module:
        problems.append("the link's target does not hold the new module")
    if read(os.path.join(tmp, "real", "a.d")) != b"m.qx: a.q\n":
        problems.append("the depfile link's target holds %r" % read(os.path.join(tmp, "real", "a.d")))
    p = run(qtav, ["a.q", "dangling.qx"], tmp)
    if p.returncode != 0 or not os.path.islink(os.path.join(tmp, "dangling.qx")):
        problems.append("dangling link: exit %d, link kept %s" %
                        (p.returncode, os.path.islink(os.path.join(tmp, "dangling.qx"))))
    elif read(os.path.join(tmp, "real", "new.qx")) != module:
        problems.append("the dangling link's target was not created with the module")
    # A link that leads to itself ends nowhere: 212, the link as it was.
    os.symlink("loop.qx", os.path.join(tmp, "loop.qx"))
    p = run(qtav, ["a.q", "loop.qx"], tmp)
    if p.returncode != 212 or not os.path.islink(os.path.join(tmp, "loop.qx")):
        problems.append("link loop: exit %d, link kept %s" % (p.returncode, os.path.islink(os.path.join(tmp, "loop.qx"))))
    leftovers = [n for n in os.listdir(tmp) + os.listdir(os.path.join(tmp, "real")) if n.startswith(".qtav-")]
    if leftovers:
        problems.append("temporary files left: %r" % leftovers)
    # A link to the standard output of the process (as /dev/stdout is), here
    # a regular file: the rule is appended to what the run wrote there.
    os.symlink("/proc/self/fd/1", os.path.join(tmp, "stdout.d"))
    with open(os.path.join(tmp, "log"), "wb") as log:
        p = subprocess.run([qtav, "a.q", "plain.qx", "--depfile=stdout.d"], cwd=tmp, stdin=subprocess.DEVNULL,
                           stdout=log, stderr=subprocess.PIPE, timeout=60)
    logged = read(os.path.join(tmp, "log"))
    if p.returncode != 0 or not logged.endswith(b" compiling ...\r\nplain.qx: a.q\n"):
        problems.append("link to standard output: exit %d, it holds %r" % (p.returncode, logged))
    if not os.path.islink(os.path.join(tmp, "stdout.d")):
        problems.append("the link to standard output was replaced")
    # A link to a FIFO is written through, the FIFO stays.
    os.mkfifo(os.path.join(tmp, "real", "pipe"))
    os.symlink("real/pipe", os.path.join(tmp, "pipe.d"))
    received = []
    reader = threading.Thread(target=lambda: received.append(read(os.path.join(tmp, "real", "pipe"))))
    reader.start()
    p = run(qtav, ["a.q", "plain.qx", "--depfile=pipe.d"], tmp)
    reader.join(60)
    if p.returncode != 0 or received != [b"plain.qx: a.q\n"]:
        problems.append("FIFO link: exit %d, carried %r" % (p.returncode, received))
    if not stat.S_ISFIFO(os.lstat(os.path.join(tmp, "real", "pipe")).st_mode):
        problems.append("the FIFO was replaced")


# Run inside the private namespace: a scratch tmpfs with a null device of
# its own, linked as the module and as the depfile.
def device_part(qtav, tmp):
    problems = []
    scratch = os.path.join(tmp, "dev")
    os.mkdir(scratch)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m,mode=755", "scratch", scratch], check=True)
    os.mknod(os.path.join(scratch, "null"), 0o666 | stat.S_IFCHR, os.makedev(1, 3))
    os.symlink(os.path.join(scratch, "null"), os.path.join(tmp, "out.qx"))
    os.symlink(os.path.join(scratch, "null"), os.path.join(tmp, "out.d"))
    p = run(qtav, ["a.q", "out.qx", "--depfile=out.d"], tmp)
    if p.returncode != 0:
        problems.append("device link: exit %d" % p.returncode)
    if not stat.S_ISCHR(os.lstat(os.path.join(scratch, "null")).st_mode):
        problems.append("the device was replaced by a regular file")
    if sorted(os.listdir(scratch)) != ["null"]:
        problems.append("scratch device directory holds %r" % sorted(os.listdir(scratch)))
    for link in ("out.qx", "out.d"):
        if not os.path.islink(os.path.join(tmp, link)):
            problems.append(link + " is no longer a link")
    return problems


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--device-part":
        problems = device_part(sys.argv[2], sys.argv[3])
        for problem in problems:
            print("FAIL " + problem)
        return 1 if problems else 0
    qtav = os.path.abspath(sys.argv[1])
    problems = []
    with tempfile.TemporaryDirectory(prefix="qtav-links-") as tmp:
        check_links(qtav, tmp, problems)
        if os.geteuid() == 0:
            p = subprocess.run(["unshare", "-m", "--propagation", "private", sys.executable,
                                os.path.abspath(__file__), "--device-part", qtav, tmp],
                               capture_output=True, text=True, timeout=120)
            if p.returncode != 0:
                problems.append("device part: " + (p.stdout + p.stderr).strip())
        else:
            print("device links not tried: not root")
    for problem in problems:
        print("FAIL " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
