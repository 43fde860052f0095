#!/usr/bin/env python3
"""The server's diagnostics against what qtav prints, on the CLI test cases:
for each case whose expected output has a location block, both programs
run on the same files (qtav in the case's folder, the server with the main
file open), and the message, line and column must agree.

Usage: cli_cases_test.py QTAV QTAV_LSP CASES_DIR"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "cli"))
from lsp_client import Client, file_uri  # noqa: E402
import run_cases  # noqa: E402

LOCATION = re.compile(rb"\r\nfilename=(.*) \r\nline= (-?\d+) \r\ncol= (-?\d+)\r\n$")


def qtav_location(qtav, tmp, args, env):
    r = subprocess.run([qtav] + args, cwd=tmp, env=env, capture_output=True)
    m = LOCATION.search(r.stdout)
    if not m:
        return None
    # The message is the first line after the banner.
    out = r.stdout
    banner = run_cases.BANNER.encode("latin-1")
    if out.startswith(banner):
        out = out[len(banner):]
    text = out.split(b"\r\n")[0]
    return r.returncode, text.decode("latin-1"), m.group(1).decode("latin-1"), int(m.group(2)), int(m.group(3))


def main():
    qtav, server, cases_dir = (os.path.abspath(a) for a in sys.argv[1:4])
    compared = failures = 0
    client = None
    for case_file in sorted(glob.glob(os.path.join(cases_dir, "*.json"))):
        with open(case_file) as f:
            cases = json.load(f)["cases"]
        for case in (c for raw in cases for c in run_cases.expand_rows(raw)):
            args = case.get("args", [])
            expected = case.get("stdout")
            if not isinstance(expected, (str, list)) or case.get("program"):
                continue
            with tempfile.TemporaryDirectory() as tmp:
                tmp = os.path.realpath(tmp)
                if b"filename=" not in run_cases.text(expected, tmp):
                    continue
                words = [run_cases.text(a, tmp).decode("latin-1") for a in args]
                names = [w for w in words if not w.startswith("/")]
                if len(names) != 1 or any(w.lower().startswith(("/e", "/p", "/v", "/s", "/t")) for w in words):
                    continue
                for path, content in case.get("files", {}).items():
                    full = os.path.join(tmp, path)
                    os.makedirs(os.path.dirname(full), exist_ok=True)
                    with open(full, "wb") as f:
                        f.write(run_cases.text(content, tmp))
                main_name = names[0] if "." in names[0].lstrip(".") else names[0] + ".q"
                main = os.path.join(tmp, main_name)
                if not os.path.isfile(main):
                    continue
                env = {k: v for k, v in os.environ.items() if k not in run_cases.SEARCH_VARIABLES}
                env.update({k: run_cases.text(v, tmp).decode("latin-1") for k, v in case.get("env", {}).items()})
                cli = qtav_location(qtav, tmp, words, env)
                if cli is None:
                    continue
                number, message, filename, line, col = cli
                options = {"defines": [w[2:] for w in words if w.lower().startswith("/d")]}
                for var in ("TAVPATH", "DPATH"):
                    options[var.lower()] = env.get(var, "")
                client = Client(server, cwd=tmp)
                client.initialize(tmp, options)
                with open(main, "rb") as f:
                    client.open(main, f.read().decode("latin-1"))
                target = file_uri(os.path.normpath(os.path.join(tmp, filename))) if filename else file_uri(main)
                diags = client.diagnostics(target)
                client.finish()
                got = [(d["code"], d["message"], d["range"]["end"]["line"] + 1, d["range"]["end"]["character"])
                       for d in diags if d.get("severity") == 1]
                want = (number % 256, message, line, col)
                compared += 1
                ok = any((g[0] % 256, g[1], g[2], g[3]) == want for g in got)
                # An error in a /D text is placed on the document's first line,
                # whatever file and line the location block names.
                if any(g[1] == "In a /D definition: " + message for g in got):
                    ok = True
                if not ok:
                    failures += 1
                    print("DIFFER %s: qtav %r, server %r" % (case["name"], want, got))
    print("%d cases compared, %d differ" % (compared, failures))
    return 1 if failures or compared == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
