#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets.

  source:         (compile and lexer) the examples, the Q sources embedded in the tests (C++
                  string literals and JSON case files), a few definitions of
                  each benchmark shape, and short texts aimed at lexer corners
  decimal:        pairs of numbers and texts (operands separated by a NUL)
  qxdump:         the modules qtav writes for the compile seeds (needs --qtav)

Usage: seeds.py [--qtav PATH] [--extra DIR ...] OUTDIR
--extra adds the Q sources of JSON case files found below DIR (for
instance a conformance sample kept beside the project).
"""
import argparse
import glob
import hashlib
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
MAX_SEED = 4096

# Short texts at the corners of the lexer and the conditionals.
CORNERS = [
    "defmain\r\n  x = a<<=b\r\n", "defmain\r\n  x = 1 /== 2\r\n", "defmain\r\n  x = 1 /= 2\r\n",
    "defmain\r\n  x = .5 + x.5\r\n", "defmain\r\n  x = 0x1F + 0xFFFFFFFF\r\n",
    "defmain\r\n  x = 1.5E-3 + 1.e5\r\n", "defmain\r\n  x = 'it''s' \\65\\66 'a'\\13\\10'b'\r\n",
    "defmain\r\n  x = \\x4g\r\n", "/* a /* nested */ comment */\r\ndefmain\r\n",
    "/*/ closes at once\r\ndefmain\r\n", "; comment line\r\n ; not one\r\n",
    "const x = '1+2'\r\ndefmain\r\n  y = $x$ + 3\r\n", "#define D 1L\r\ncompile if D\r\ndefmain\r\ncompile endif\r\n",
    "# if\r\n", "compile if 0\r\n #x $ \\q 'open\r\ncompile else\r\ndefmain\r\ncompile endif\r\n",
    "compile if QVERSION = '6.03b'\r\ncompiler_msg hello\r\ncompile elseif x\r\ncompile else\r\ncompile endif\r\n",
    "compile endif\r\n", "compile if 1\r\n", "defmain\r\n  x = 1\x1a\r\n",
    "defmain\r\n\x1a rest is not read\r\n", "defc ?, a*b, top = stop\r\n",
    "defkeys k new clear\r\ndef 'a'-'z', f1, c_tab = 'x'\r\n",
    "defproc p(a, var b c)\r\n  parse value a with b ',' . (a) 5 +2 -1 c\r\n",
    "set insert_state = 1\r\nset eof = 4\r\nea_comment 'note'\r\n",
    "defmain\r\n  for i = 1 to 10 by 2\r\n    iterate\r\n  endfor\r\n",
    "defmain\r\n  do forever\r\n    leave\r\n  end\r\n",
    "include 'in.q'\r\n", "tryinclude 'missing.q'\r\n",
    "defmain\r\n  x = sayerror('Top of file') defined(x) bitcomp 1\r\n",
    # False branches the line fast path must pass exactly as the tokens would.
    "defmain\r\ncompile if 0\r\n  x = 1; compile endif\r\n  y = 0x\r\n 1f\r\ncompile endif\r\n",
    "defmain\r\ncompile if 0\r\n  a = 1\r\n; comment\r\n  /* compile endif\r\n */ b\r\n  \tCOMPILE ENDIF\r\n",
    "defmain\r\ncompile if 0\n  cond = 1\n  copy $x\n\x1a\n",
]

DECIMAL_PAIRS = [
    ("2", "3"), ("0.1", "0.2"), ("999999999", "1"), ("1234567890", "0"), ("1", "3"),
    ("-7", "2"), ("7.5", "2"), ("1", "0"), ("2", "-3"), ("2", "2.0"), ("12", "10"),
    ("-1", "255"), (" abc ", "abc"), ("5.", ".5"), ("1e999999999", "1e-999999999"),
    ("4294967295", "31"), ("12345678901.5", "0"), ("0.12345678912", "0"), ("5E-19", "0"),
    ("9999999995", "1"), ("-0", "+0"), ("1E+9", "1E-9"), ("", ""),
]


def c_literals(path):
    """Concatenations of adjacent C++ string literals in a test source,
    unescaped, that look like Q sources."""
    text = open(path, encoding="latin-1").read()
    out = []
    for m in re.finditer(r'(?:"(?:[^"\\\n]|\\.)*"\s*)+', text):
        parts = re.findall(r'"((?:[^"\\\n]|\\.)*)"', m.group(0))
        s = "".join(parts)
        try:
            s = s.encode("latin-1").decode("unicode_escape")
        except UnicodeDecodeError:
            continue
        if "\n" in s or re.match(r"\s*(def|const|compile|set|include|#)", s, re.I):
            out.append(s)
    return out


def json_sources(path):
    """The source files of JSON case files (a 'files' map of name -> text)."""
    out = []
    try:
        data = json.load(open(path, encoding="latin-1"))
    except (ValueError, OSError):
        return out

    def walk(x):
        if isinstance(x, dict):
            files = x.get("files")
            if isinstance(files, dict):
                for name, text in files.items():
                    if name.lower().endswith(".q") and isinstance(text, str) and "{{" not in text:
                        out.append(text)
            for v in x.values():
                walk(v)
        elif isinstance(x, list):
            for v in x:
                walk(v)
    walk(data)
    return out


def bench_slices():
    sys.path.insert(0, os.path.join(ROOT, "bench"))
    import gen  # noqa: E402
    out = []
    for shape, weight in (("module", 0.0), ("expressions", 1.5)):
        rng = random.Random("seed/" + shape)
        budget = gen.Budget(10 ** 9)
        g = gen.ModuleGen(rng, budget, expr_weight=weight)
        for _ in range(12):
            o = gen.Out()
            g.definition(o)
            out.append("\r\n".join(o.q) + "\r\n")
    return out


def large_seeds():
    """Sources longer than one 10,240-byte source window, so that mutations
    reach the refills, the line-length check at the window end and the
    re-reading of an including file's window; one of them includes itself
    (the run's source is in.q) a few levels deep."""
    sys.path.insert(0, os.path.join(ROOT, "bench"))
    import gen  # noqa: E402
    out = []
    for size in (11000, 16000, 24000):
        rng = random.Random("large/%d" % size)
        g = gen.ModuleGen(rng, gen.Budget(10 ** 9))
        o = gen.Out()
        while sum(len(x) + 2 for x in o.q) < size:
            g.definition(o)
        out.append("\r\n".join(o.q) + "\r\n")
    # Only definitions that may be given again (event entries, keysets
    # and their keys), as every level compiles the same text.
    rng = random.Random("large/self")
    g = gen.ModuleGen(rng, gen.Budget(10 ** 9))
    o = gen.Out()
    while sum(len(x) + 2 for x in o.q) < 5000:
        g.event(o, rng.choice(["definit", "defexit", "defselect", "defmodify"]))
        g.keyset_count = 0
        g.keyset(o)
    body = "\r\n".join(o.q) + "\r\n"
    self_include = ("compile if not defined(depth)\r\ndefine depth = 0\r\ncompile endif\r\n"
                    "define depth = depth + 1\r\n" + body +
                    "compile if depth < 4\r\ninclude 'in.q'\r\ncompile endif\r\n"
                    "compiler_msg level $depth$ done\r\n" + body)
    out.append(self_include)
    return out


def long_line_seeds():
    """Programs whose recovered source has long lines and many of them:
    a long constant written out at each of many uses, DEFCs with many long
    names, PARSE templates and ELSEIFs with long texts, a long assignment,
    universals with long names; each in both line-end styles."""
    k = "k" * 250
    names = ", ".join("cmd_%s_%03d" % ("n" * 20, i) for i in range(40))
    programs = [
        "const K = '%s'\ndefc first\n%sdefc %s\n  sayerror 'done'\n" % (
            k, "  sayerror K\n" * 34, ", ".join("name%03d" % i for i in range(120))),
        "const T = '%s'\ndefproc p(a)\n%s  parse arg x '%s' y\n  parse value a with b '%s' c\n" % (
            "t" * 300, "  x = T || a\n" * 20, "a" * 280, "b" * 260),
        "defmain\n  x = 1\n%s  if x = 2 then\n    y = 1\n  elseif x = '%s' then\n    y = 2\n  endif\n"
        "  z = '%s'\n" % ("  sayerror 'pad'\n" * 40, "e" * 300, "z" * 590),
        "defc %s\n  universal %s\n  %s = 1\n" % (
            names, ", ".join("global_%s_%02d" % ("u" * 18, i) for i in range(12)), "global_%s_00" % ("u" * 18)),
    ]
    return programs + [p.replace("\n", "\r\n") for p in programs]


def put(d, data, limit=MAX_SEED):
    if isinstance(data, str):
        data = data.encode("latin-1", "replace")
    if not data or len(data) > limit:
        return
    name = hashlib.sha1(data).hexdigest()[:16]
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--qtav")
    ap.add_argument("--extra", action="append", default=[])
    ap.add_argument("--only", default="source,decimal,qxdump")
    ap.add_argument("outdir")
    args = ap.parse_args()
    want = args.only.split(",")
    if args.qtav:
        args.qtav = os.path.abspath(args.qtav)

    sources = []
    for p in sorted(glob.glob(os.path.join(ROOT, "examples", "*.q"))):
        sources.append(open(p, encoding="latin-1").read())
    for p in sorted(glob.glob(os.path.join(ROOT, "tests", "**", "*.cpp"), recursive=True)):
        sources += c_literals(p)
    for p in sorted(glob.glob(os.path.join(ROOT, "tests", "**", "*.json"), recursive=True)):
        sources += json_sources(p)
    for p in sorted(glob.glob(os.path.join(ROOT, "tests", "**", "*.q"), recursive=True)):
        sources.append(open(p, encoding="latin-1").read())
    for extra in args.extra:
        for p in sorted(glob.glob(os.path.join(extra, "**", "*.json"), recursive=True)):
            sources += json_sources(p)
    sources += CORNERS + bench_slices()

    if "source" in want:
        d = os.path.join(args.outdir, "source")
        os.makedirs(d, exist_ok=True)
        for s in sources:
            put(d, s)
        for s in large_seeds() + long_line_seeds():
            put(d, s, 32768)
    if "decimal" in want:
        d = os.path.join(args.outdir, "decimal")
        os.makedirs(d, exist_ok=True)
        for a, b in DECIMAL_PAIRS:
            put(d, a + "\0" + b)
    if "qxdump" in want and args.qtav:
        d = os.path.join(args.outdir, "qxdump")
        os.makedirs(d, exist_ok=True)
        tmp = tempfile.mkdtemp()
        try:
            for s in sources:
                with open(os.path.join(tmp, "in.q"), "wb") as f:
                    f.write(s.encode("latin-1", "replace"))
                r = subprocess.run([args.qtav, "in.q", "out.qx"], cwd=tmp,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                out = os.path.join(tmp, "out.qx")
                if r.returncode == 0 and os.path.exists(out):
                    put(d, open(out, "rb").read())
                    os.unlink(out)
        finally:
            shutil.rmtree(tmp)
    for t in want:
        d = os.path.join(args.outdir, t)
        if os.path.isdir(d):
            print("%-8s %4d seeds" % (t, len(os.listdir(d))))


if __name__ == "__main__":
    main()
