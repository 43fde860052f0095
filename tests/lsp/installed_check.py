#!/usr/bin/env python3
"""The installed qtav-lsp: initialize, a check of a small source, shutdown
and exit with status 0. Usage: installed_check.py QTAV_LSP"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lsp_client import Client, file_uri  # noqa: E402

with tempfile.TemporaryDirectory() as tmp:
    tmp = os.path.realpath(tmp)
    c = Client(sys.argv[1], cwd=tmp)
    c.initialize(tmp)
    path = os.path.join(tmp, "a.q")
    c.open(path, "defmain\r\n  x = )\r\n")
    d = c.diagnostics(file_uri(path))
    ok = len(d) == 1 and d[0]["code"] == 55
    sys.exit(0 if ok and c.finish() == 0 else 1)
