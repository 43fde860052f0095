#!/usr/bin/env python3
"""Measures qtav on the generated benchmark shapes beside luac5.4 -p, tcc -c
and wc -l: median wall time, MB/s, lines/s, peak resident memory and
instructions per source byte (callgrind). Called by bench/run."""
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

SHAPES = ["module", "expressions", "skipped", "comments", "includes"]
# Targets: bytes per second of qtav against the peers.
SPEED_TARGETS = {"module": 2.0, "expressions": 2.0}
WC_TARGETS = {"comments": 3.0, "skipped": 10.0}
MEMORY_LIMIT_KB = 4096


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


def wall_median(cmds, cwd, runs):
    """Median wall time in seconds of each command."""
    if shutil.which("hyperfine"):
        with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as tf:
            out = tf.name
        argv = ["hyperfine", "-N", "--warmup", "2", "--runs", str(runs), "--export-json", out,
                "--style", "none"]
        argv += [" ".join(c) for c in cmds]
        subprocess.run(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
        with open(out) as f:
            res = json.load(f)["results"]
        os.unlink(out)
        return [r["median"] for r in res]
    medians = []
    for c in cmds:
        times = []
        for i in range(runs + 2):
            t0 = time.perf_counter()
            subprocess.run(c, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if i >= 2:
                times.append(time.perf_counter() - t0)
        medians.append(statistics.median(times))
    return medians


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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--qtav", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--mb", type=float, default=20.0)
    ap.add_argument("--runs", type=int, default=7)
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
    print()
    print("%-12s %-11s %10s %9s %10s %9s %9s %9s %10s" % (
        "shape", "tool", "bytes", "lines", "median ms", "MB/s", "Klines/s", "peak KB", "instr/B"))
    summary = []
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
        tools = [
            ("qtav", [qtav, "main.q", "bench.qx"], man["q_files"]),
            ("luac5.4 -p", ["luac5.4", "-p"] + man["lua_files"], man["lua_files"]),
            ("tcc -c", ["tcc", "-w", "-c", man["c_main"], "-o", "bench.o"], None),
            ("wc -l", ["wc", "-l"] + man["q_files"], man["q_files"]),
        ]
        tools = [t for t in tools if shutil.which(t[1][0])]
        c_files = [f for f in os.listdir(d) if f.endswith(".c")]
        medians = wall_median([t[1] for t in tools], d, args.runs)
        rates = {}
        for (name, cmd, files), med in zip(tools, medians):
            nbytes, nlines = sizes(d, files if files is not None else c_files)
            _, rss = peak_rss_kb(cmd, d)
            instr = ""
            if have_cg:
                keep = None
                if name == "qtav":
                    keep = os.path.join(args.work, "callgrind.%s.out" % shape)
                    profiles.append((shape, keep))
                ir = callgrind(cmd, d, keep)
                instr = "%10.1f" % (ir / nbytes) if ir else ""
            rates[name] = nbytes / med
            print("%-12s %-11s %10d %9d %10.2f %s %s %9d %s" % (
                shape, name, nbytes, nlines, med * 1000, fmt_rate(nbytes, med, 1e6),
                fmt_rate(nlines, med, 1e3), rss, instr))
        note = "module %d bytes (%.1f%% of %d)" % (total, 100.0 * total / gen.MODULE_LIMIT,
                                                    gen.MODULE_LIMIT)
        ratios = []
        q = rates.get("qtav")
        for peer in ("luac5.4 -p", "tcc -c"):
            if q and peer in rates:
                r = q / rates[peer]
                t = SPEED_TARGETS.get(shape)
                mark = "" if t is None else ("  (target %.0fx: %s)" % (t, "met" if r >= t else "MISSED"))
                ratios.append("qtav/%s %.2fx%s" % (peer.split()[0], r, mark))
        if q and "wc -l" in rates:
            r = rates["wc -l"] / q
            t = WC_TARGETS.get(shape)
            mark = "" if t is None else ("  (target within %.0fx: %s)" % (t, "met" if r <= t else "MISSED"))
            ratios.append("wc/qtav %.2fx%s" % (r, mark))
        print("%-12s %s" % ("", note))
        for r in ratios:
            print("%-12s %s" % ("", r))
        summary.append((shape, ratios))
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
            print("  %8d bytes: exit %d, peak %d KB%s" % (
                nbytes, status, kb, "" if kb <= MEMORY_LIMIT_KB else "  (over %d KB)" % MEMORY_LIMIT_KB))
        print("  growth from 1 MB to 50 MB: %+d KB" % (rss[1] - rss[0]))
        print()

    if profiles:
        for shape, prof in profiles:
            print("callgrind top entries (self cost), qtav on %s:" % shape)
            for row in top_functions(prof, args.top):
                print("  " + row)
            print()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
