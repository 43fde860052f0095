#!/usr/bin/env python3
"""Measures qtav on the generated benchmark shapes beside luac5.4 -p,
luac5.4 -o, tcc -c and wc -l: median wall time of paired runs, MB/s,
lines/s, peak resident memory and instructions per source byte (callgrind),
then the goals side by side. Called by bench/run.

Wall times come from paired runs: each round runs every tool of a shape
once, in an order that rotates from round to round, so that a change of the
machine's load falls on all of them alike. A ratio is the median of the
rounds' ratios. Instruction counts (callgrind) are the stable figure."""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen  # noqa: E402

SHAPES = ["module", "expressions", "dense", "skipped", "comments", "includes", "twoline"]
# The speed goals, bytes per second against the peers, hold on every shape
# but the two-line one, which is all start-up.
SPEED_TARGETS = {(shape, peer): goal for shape in SHAPES if shape != "twoline"
                 for peer, goal in (("luac5.4 -o", 2.5), ("luac5.4 -p", 2.0))}
# A whole run on a tiny source no slower than the peer's.
STARTUP_SHAPE = "twoline"
STARTUP_PEER = "luac5.4 -o"
# wc -l reading the same bytes at most this many times faster.
WC_TARGETS = {"comments": 3.0, "skipped": 3.0}
MEMORY_LIMIT_KB = 4096
# Rounds for the tiny source, where one run is a millisecond.
STARTUP_RUNS = 101


def sizes(d, names):
    total_bytes = total_lines = 0
    for n in names:
        with open(os.path.join(d, n), "rb") as f:
            data = f.read()
        total_bytes += len(data)
        total_lines += data.count(b"\n")
    return total_bytes, total_lines


def peak_rss_kb(cmd, cwd):
    """Runs cmd once; returns (exit status, peak resident set in KB). GNU
    time is used where it is installed: a child forked from this Python
    process would count the parent's pages in its peak."""
    if os.path.exists("/usr/bin/time"):
        with tempfile.NamedTemporaryFile(suffix=".rss", delete=False) as tf:
            out = tf.name
        r = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", out] + cmd, cwd=cwd,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out) as f:
            kb = int(f.read().split()[-1])
        os.unlink(out)
        return r.returncode, kb
    with open(os.devnull, "wb") as null:
        p = subprocess.Popen(cmd, cwd=cwd, stdout=null, stderr=null)
        _, status, usage = os.wait4(p.pid, 0)
    return os.waitstatus_to_exitcode(status), usage.ru_maxrss


def timed_run(cmd, cwd):
    """Wall time of one run, spawned directly (no shell, no fork of this
    process's pages), its output to /dev/null."""
    actions = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
               (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]
    here = os.getcwd()
    os.chdir(cwd)
    try:
        t0 = time.perf_counter()
        pid = os.posix_spawnp(cmd[0], cmd, os.environ, file_actions=actions)
        os.waitpid(pid, 0)
        return time.perf_counter() - t0
    finally:
        os.chdir(here)


def paired_times(cmds, cwd, runs, warmup=2):
    """Per command the list of its times, one a round; the order of the
    commands rotates with the round."""
    times = [[] for _ in cmds]
    n = len(cmds)
    for r in range(warmup + runs):
        for k in range(n):
            i = (r + k) % n
            t = timed_run(cmds[i], cwd)
            if r >= warmup:
                times[i].append(t)
    return times


def callgrind(cmd, cwd, keep=None):
    """Instructions executed by cmd (callgrind's total of Ir)."""
    out = keep or tempfile.mktemp(suffix=".callgrind")
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + cmd,
                   cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    total = None
    with open(out) as f:
        for line in f:
            if line.startswith(("summary:", "totals:")):
                total = int(line.split()[1])
    if not keep:
        os.unlink(out)
    return total


def top_functions(profile, n):
    r = subprocess.run(["callgrind_annotate", "--auto=no", "--threshold=99", profile],
                       capture_output=True, text=True)
    rows = []
    for line in r.stdout.splitlines():
        m = re.match(r"\s*([\d,]+)\s+\(\s*([\d.]+)%\)\s+(\S.*)", line)
        if m and "PROGRAM TOTALS" not in line:
            rows.append("%14s %6s%%  %s" % (m.group(1), m.group(2), m.group(3)[:100]))
    return rows[:n]


def module_size(qtav, d):
    r = subprocess.run([qtav, "/V", "main.q", "bench.qx"], cwd=d, capture_output=True)
    m = re.search(rb"Total:\s+(\d+)", r.stdout)
    return r.returncode, int(m.group(1)) if m else None, r.stdout


def fmt_rate(n, seconds, unit):
    return "%9.1f" % (n / seconds / unit) if seconds else "        -"


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "?"


def verdict(met):
    return "met" if met else "MISSED"


def shape_tools(qtav, man):
    return [
        ("qtav", [qtav, "main.q", "bench.qx"], man["q_files"]),
        ("luac5.4 -p", ["luac5.4", "-p"] + man["lua_files"], man["lua_files"]),
        # Writes over its previous output, as qtav does.
        ("luac5.4 -o", ["luac5.4", "-o", "luac.out"] + man["lua_files"], man["lua_files"]),
        ("tcc -c", ["tcc", "-w", "-c", man["c_main"], "-o", "bench.o"], None),
        ("wc -l", ["wc", "-l"] + man["q_files"], man["q_files"]),
    ]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--qtav", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--mb", type=float, default=20.0)
    ap.add_argument("--runs", type=int, default=15)
    ap.add_argument("--shapes", default=",".join(SHAPES))
    ap.add_argument("--no-callgrind", action="store_true")
    ap.add_argument("--no-memory", action="store_true")
    ap.add_argument("--top", type=int, default=8, help="callgrind entries shown per shape")
    args = ap.parse_args()
    qtav = os.path.abspath(args.qtav)
    args.work = os.path.abspath(args.work)
    have_cg = shutil.which("valgrind") and not args.no_callgrind
    src = os.path.join(args.work, "sources")
    shapes = args.shapes.split(",")
    subprocess.run([sys.executable, os.path.join(HERE, "gen.py"), "--seed", str(args.seed),
                    "--mb", str(args.mb), "--shapes", ",".join(shapes), src], check=True)
    load_before = load_average()
    print()
    print("load average at the start: %s (%d CPUs)" % (load_before, os.cpu_count() or 0))
    print("%-12s %-11s %10s %9s %10s %9s %9s %9s %10s %12s" % (
        "shape", "tool", "bytes", "lines", "median ms", "MB/s", "Klines/s", "peak KB",
        "instr/B", "instructions"))
    goals = []  # (text, met)
    profiles = []
    failed = False
    for shape in shapes:
        d = os.path.join(src, shape)
        with open(os.path.join(d, "manifest.json")) as f:
            man = json.load(f)
        status, total, out = module_size(qtav, d)
        if status != 0:
            print("%-12s qtav failed with exit status %d:\n%s" % (shape, status,
                                                                 out.decode("latin-1")[-800:]))
            failed = True
            continue
        tools = [t for t in shape_tools(qtav, man) if shutil.which(t[1][0])]
        c_files = [f for f in os.listdir(d) if f.endswith(".c")]
        runs = STARTUP_RUNS if shape == STARTUP_SHAPE else args.runs
        times = paired_times([t[1] for t in tools], d, runs)
        q_times = times[0]
        ratios = {}  # peer: median over rounds of qtav's bytes/s over the peer's
        medians = {}
        for (name, cmd, files), ts in zip(tools, times):
            med = statistics.median(ts)
            medians[name] = med
            nbytes, nlines = sizes(d, files if files is not None else c_files)
            q_bytes, _ = sizes(d, man["q_files"])
            if name != "qtav":
                ratios[name] = statistics.median(
                    (q_bytes / tq) / (nbytes / tp) for tq, tp in zip(q_times, ts))
            _, rss = peak_rss_kb(cmd, d)
            instr = ir_text = ""
            if have_cg:
                keep = None
                if name == "qtav":
                    keep = os.path.join(args.work, "callgrind.%s.out" % shape)
                    profiles.append((shape, keep))
                ir = callgrind(cmd, d, keep)
                if ir:
                    instr = "%10.1f" % (ir / nbytes)
                    ir_text = "%12d" % ir
            print("%-12s %-11s %10d %9d %10.3f %s %s %9d %10s %12s" % (
                shape, name, nbytes, nlines, med * 1000, fmt_rate(nbytes, med, 1e6),
                fmt_rate(nlines, med, 1e3), rss, instr, ir_text))
        print("%-12s module %d bytes (%.1f%% of %d)" % (
            "", total, 100.0 * total / gen.MODULE_LIMIT, gen.MODULE_LIMIT))
        for peer in ("luac5.4 -p", "luac5.4 -o", "tcc -c"):
            if peer in ratios:
                print("%-12s qtav/%-10s %.2fx bytes/s" % ("", peer, ratios[peer]))
                t = SPEED_TARGETS.get((shape, peer))
                if t is not None:
                    goals.append(("%s: qtav %.2fx the bytes/s of %s (at least %.1fx)" % (
                        shape, ratios[peer], peer, t), ratios[peer] >= t))
        if "wc -l" in ratios:
            r = 1.0 / ratios["wc -l"]
            print("%-12s wc -l/qtav %.2fx bytes/s" % ("", r))
            t = WC_TARGETS.get(shape)
            if t is not None:
                goals.append(("%s: wc -l %.2fx the bytes/s of qtav (at most %.1fx)" % (
                    shape, r, t), r <= t))
        if shape == STARTUP_SHAPE and STARTUP_PEER in medians:
            per_round = statistics.median(tq / tp for tq, tp in zip(q_times, times[
                [t[0] for t in tools].index(STARTUP_PEER)]))
            goals.append(("%s: qtav's whole run %.2fx the time of %s's (%.3f ms against %.3f ms; "
                          "at most 1.0x)" % (shape, per_round, STARTUP_PEER,
                                              medians["qtav"] * 1000, medians[STARTUP_PEER] * 1000),
                          per_round <= 1.0))
        print()

    if not args.no_memory:
        print("Peak memory against input size (skipped shape):")
        rss = []
        for mb in (1, 50):
            d = os.path.join(args.work, "memory-%dmb" % mb)
            subprocess.run([sys.executable, os.path.join(HERE, "gen.py"), "--seed", str(args.seed),
                            "--mb", str(mb), "--shapes", "skipped", d], check=True,
                           stdout=subprocess.DEVNULL)
            sd = os.path.join(d, "skipped")
            nbytes, _ = sizes(sd, ["main.q"])
            status, kb = peak_rss_kb([qtav, "main.q", "bench.qx"], sd)
            rss.append(kb)
            print("  %8d bytes: exit %d, peak %d KB" % (nbytes, status, kb))
            goals.append(("peak memory %d KB on %d MB (at most %d KB)" % (kb, mb, MEMORY_LIMIT_KB),
                          kb <= MEMORY_LIMIT_KB and status == 0))
        print("  growth from 1 MB to 50 MB: %+d KB" % (rss[1] - rss[0]))
        print()

    if profiles:
        for shape, prof in profiles:
            print("callgrind top entries (self cost), qtav on %s:" % shape)
            for row in top_functions(prof, args.top):
                print("  " + row)
            print()

    print("Goals (medians of paired runs; load average %s at the start, %s at the end):" % (
        load_before, load_average()))
    for text, met in goals:
        print("  %-6s %s" % (verdict(met), text))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
