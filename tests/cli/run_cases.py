#!/usr/bin/env python3
"""Runs qtav on tables of command-line cases and checks exit status, the
exact bytes of standard output, that standard error stays empty, and the
files left in the case's directory.

Usage: run_cases.py CASES_DIR QTAV [NAME_FILTER]

A case file holds {"cases": [case, ...]}. A case:
  name      unique name
  files     {path: text}      files written before the run (folders made)
  args      [text, ...]       command-line words
  env       {name: text}      variables set for the run (others of the
                              include search are removed)
  exit      number            expected message number (compared mod 256)
  stdout    text | {"startswith": t, "endswith": t, "contains": [t, ...]}
  stderr    text              exact bytes of standard error (else it must
                              stay empty)
  expect_files {path: text | true | false}
                              exact contents, or that the file exists / not
  file_contains {path: [text, ...]}  pieces the file must hold
  only_files [path, ...]      every file the directory may hold afterwards
  program   path              run a copy of qtav placed at this path in the
                              case directory (its directory is then the
                              program's own directory)
  rows      [{key: value}]    one case per row; "{{key}}" in the case's texts
                              is replaced by the row's value
Texts are JSON strings (bytes U+0000..U+00FF), or lists of texts joined, or
{"repeat": text, "count": n}. {BANNER}, {BANNER9}, {USAGE} and {tmp} (the
case directory) are expanded.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

VERSION = "6.03b"
NOTICE = "\r\n(C) Copyright The QTAV Authors 2026. All rights reserved.\r\n"
BANNER9 = "The 'Q' Language Translator for OS/2.  Version " + VERSION + NOTICE
BANNER = BANNER9 + " compiling ...\r\n"
USAGE = ("\r\n\nQTAV [/V] InputFile[.Q] [OutputFile[.QX]] [/e ErrorFile]\r\n"
         "translates an Q source file into a form executable by TAV\r\n\n"
         "Verbose option /V reports all filenames included\r\n\n"
         "Typical usage:   QTAV TAV   translates TAV.Q into TAV.QX")
SEARCH_VARIABLES = ("TAVPATH", "DPATH", "MYPATH")


def text(item, tmp):
    if isinstance(item, list):
        return b"".join(text(s, tmp) for s in item)
    if isinstance(item, dict):
        return text(item["repeat"], tmp) * int(item["count"])
    s = (item.replace("{BANNER9}", BANNER9).replace("{BANNER}", BANNER)
         .replace("{USAGE}", USAGE).replace("{tmp}", tmp))
    return s.encode("latin-1")


def substitute(value, row):
    if isinstance(value, str):
        for k, v in row.items():
            if value == "{{%s}}" % k:
                return v
            value = value.replace("{{%s}}" % k, str(v))
        return value
    if isinstance(value, list):
        return [substitute(v, row) for v in value]
    if isinstance(value, dict):
        return {substitute(k, row): substitute(v, row) for k, v in value.items()}
    return value


def expand_rows(case):
    rows = case.get("rows")
    if not rows:
        return [case]
    out = []
    for row in rows:
        c = substitute({k: v for k, v in case.items() if k != "rows"}, row)
        c.update(row.get("set", {}))
        c["name"] = case["name"] + "/" + str(row.get("id", len(out)))
        out.append(c)
    return out


def all_files(root):
    found = []
    for d, _, names in os.walk(root):
        for n in names:
            found.append(os.path.relpath(os.path.join(d, n), root))
    return sorted(found)


def run_case(case, qtav):
    with tempfile.TemporaryDirectory(prefix="qtav-cli-") as tmp:
        for path, item in case.get("files", {}).items():
            full = os.path.join(tmp, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(text(item, tmp))
        env = {k: v for k, v in os.environ.items() if k not in SEARCH_VARIABLES}
        for k, v in case.get("env", {}).items():
            env[k] = text(v, tmp).decode("latin-1")
        args = [os.fsdecode(text(a, tmp)) for a in case.get("args", [])]
        program = qtav
        if "program" in case:
            program = os.path.join(tmp, case["program"])
            os.makedirs(os.path.dirname(program), exist_ok=True)
            shutil.copy2(qtav, program)
        p = subprocess.run([program] + args, cwd=tmp, env=env, stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=60)
        problems = []
        want_exit = case.get("exit", 0) % 256
        if p.returncode != want_exit:
            problems.append("exit %d, want %d" % (p.returncode, want_exit))
        want_err = text(case["stderr"], tmp) if "stderr" in case else b""
        if p.stderr != want_err:
            problems.append("stderr\n  got  %r\n  want %r" % (p.stderr[:400], want_err))
        want = case.get("stdout")
        if isinstance(want, dict):
            if "startswith" in want and not p.stdout.startswith(text(want["startswith"], tmp)):
                problems.append("stdout %r does not start with %r" % (p.stdout[:300], text(want["startswith"], tmp)))
            if "endswith" in want and not p.stdout.endswith(text(want["endswith"], tmp)):
                problems.append("stdout %r does not end with %r" % (p.stdout[-300:], text(want["endswith"], tmp)))
            for piece in want.get("contains", []):
                if text(piece, tmp) not in p.stdout:
                    problems.append("stdout %r lacks %r" % (p.stdout[:300], text(piece, tmp)))
        elif want is not None and p.stdout != text(want, tmp):
            problems.append("stdout\n  got  %r\n  want %r" % (p.stdout, text(want, tmp)))
        for path, item in case.get("expect_files", {}).items():
            full = os.path.join(tmp, path)
            if item is True or item is False:
                if os.path.isfile(full) != item:
                    problems.append("%s %s" % (path, "missing" if item else "should not exist"))
                continue
            if not os.path.isfile(full):
                problems.append("%s missing" % path)
                continue
            with open(full, "rb") as f:
                got = f.read()
            if got != text(item, tmp):
                problems.append("%s\n  got  %r\n  want %r" % (path, got, text(item, tmp)))
        for path, pieces in case.get("file_contains", {}).items():
            full = os.path.join(tmp, path)
            got = open(full, "rb").read() if os.path.isfile(full) else None
            for piece in pieces:
                if got is None or text(piece, tmp) not in got:
                    problems.append("%s lacks %r" % (path, text(piece, tmp)))
        if "only_files" in case:
            left = all_files(tmp)
            if "program" in case:
                left = [f for f in left if f != case["program"]]
            if left != sorted(case["only_files"]):
                problems.append("files %r, want %r" % (left, sorted(case["only_files"])))
        return problems


def main():
    cases_dir, qtav = sys.argv[1], os.path.abspath(sys.argv[2])
    name_filter = sys.argv[3] if len(sys.argv) > 3 else ""
    passed = failed = 0
    for fn in sorted(os.listdir(cases_dir)):
        if not fn.endswith(".json"):
            continue
        with open(os.path.join(cases_dir, fn), encoding="utf-8") as f:
            table = json.load(f)
        for base in table["cases"]:
            for case in expand_rows(base):
                if name_filter not in case["name"]:
                    continue
                problems = run_case(case, qtav)
                if problems:
                    failed += 1
                    print("FAIL %s: %s" % (case["name"], "; ".join(problems)))
                else:
                    passed += 1
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 and passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
