#!/usr/bin/env python3
"""Drives the real qtav-lsp over its standard input and output: every
capability, the diagnostics of an error inside an included file and their
clearing, and bad input.

Usage: protocol_test.py QTAV_LSP"""
import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lsp_client import Client, file_uri, frame  # noqa: E402

SERVER = None


def write(path, text):
    with open(path, "w", newline="") as f:
        f.write(text)


class ServerCase(unittest.TestCase):
    def setUp(self):
        self.tmpdir = tempfile.TemporaryDirectory()
        self.root = os.path.realpath(self.tmpdir.name)
        self.client = None

    def tearDown(self):
        if self.client and self.client.proc.poll() is None:
            self.client.proc.kill()
            self.client.proc.wait()
        self.tmpdir.cleanup()

    def start(self, options=None):
        self.client = Client(SERVER, cwd=self.root)
        self.client.initialize(self.root, options)
        return self.client

    def path(self, name):
        return os.path.join(self.root, name)

    def files(self):
        return sorted(os.listdir(self.root))


class Lifecycle(ServerCase):
    def test_capabilities_announced(self):
        c = Client(SERVER, cwd=self.root)
        caps = c.initialize(self.root)["result"]["capabilities"]
        self.assertEqual(caps["textDocumentSync"]["change"], 1)
        for key in ("documentSymbolProvider", "definitionProvider", "hoverProvider",
                    "completionProvider", "signatureHelpProvider"):
            self.assertIn(key, caps)
        self.assertEqual(c.finish(), 0)

    def test_exit_without_shutdown_is_status_1(self):
        c = self.start()
        c.notify("exit", None)
        self.assertEqual(c.proc.wait(10), 1)

    def test_client_disappearing_ends_the_server(self):
        c = self.start()
        c.proc.stdin.close()
        self.assertEqual(c.proc.wait(10), 1)

    def test_request_before_initialize_and_after_shutdown(self):
        c = Client(SERVER, cwd=self.root)
        r = c.request("textDocument/hover", {})
        self.assertEqual(r["error"]["code"], -32002)
        c.initialize(self.root)
        c.request("shutdown", None)
        r = c.request("textDocument/hover", {})
        self.assertEqual(r["error"]["code"], -32600)
        c.notify("exit", None)
        self.assertEqual(c.proc.wait(10), 0)


class Diagnostics(ServerCase):
    def test_error_in_document_then_cleared(self):
        c = self.start()
        a = self.path("a.q")
        c.open(a, "defmain\r\n  x = )\r\n")
        d = c.diagnostics(file_uri(a))
        self.assertEqual(len(d), 1)
        self.assertEqual(d[0]["message"], "Invalid expression")
        self.assertEqual(d[0]["severity"], 1)
        self.assertEqual(d[0]["source"], "qtav")
        self.assertEqual(d[0]["code"], 55)
        # line 2, col 7 of the location block
        self.assertEqual(d[0]["range"], {"start": {"line": 1, "character": 6}, "end": {"line": 1, "character": 7}})
        c.change(a, "defmain\r\n  x = 1\r\n", 2)
        self.assertEqual(c.diagnostics(file_uri(a)), [])
        self.assertEqual(c.finish(), 0)

    def test_name_token_gets_its_width(self):
        c = self.start()
        a = self.path("a.q")
        # 'Expecting DEFinition primitive' at the name: caret under its last byte.
        c.open(a, "defmain\r\n  x = 1\r\nfoobar\r\n")
        d = c.diagnostics(file_uri(a))
        self.assertEqual(d[0]["code"], 257)
        self.assertEqual(d[0]["range"]["end"], {"line": 2, "character": 6})
        self.assertEqual(d[0]["range"]["start"], {"line": 2, "character": 0})

    def test_error_inside_included_file_and_its_clearing(self):
        a, b = self.path("a.q"), self.path("b.q")
        write(b, "defmain\r\n  y = (\r\n")
        c = self.start()
        c.open(a, "\r\ninclude 'b.q'\r\n")
        db = c.diagnostics(file_uri(b))
        self.assertEqual([(x["message"], x["code"], x["range"]["start"]) for x in db],
                         [("Invalid expression", 55, {"line": 1, "character": 6})])
        da = c.diagnostics(file_uri(a))
        self.assertEqual(len(da), 1)
        self.assertEqual(da[0]["range"]["start"]["line"], 1)
        self.assertIn("b.q", da[0]["message"])
        self.assertIn("Invalid expression", da[0]["message"])
        # The included file opened in the editor and fixed there: the run
        # of a.q reads its unsaved text, and both lists clear.
        c.open(b, "defmain\r\n  y = (\r\n")
        c.change(b, "defmain\r\n  y = 1\r\n", 2)
        deadline = time.time() + 10
        cleared = set()
        while cleared != {file_uri(a), file_uri(b)} and time.time() < deadline:
            m = c.wait(lambda m: m.get("method") == "textDocument/publishDiagnostics")
            uri, diags = m["params"]["uri"], m["params"]["diagnostics"]
            if diags == []:
                cleared.add(uri)
            else:
                cleared.discard(uri)
        self.assertEqual(cleared, {file_uri(a), file_uri(b)})
        self.assertEqual(self.files(), ["b.q"])  # nothing written into the workspace
        self.assertEqual(c.finish(), 0)

    def test_error_two_includes_deep(self):
        a, b, c_ = self.path("a.q"), self.path("b.q"), self.path("c.q")
        write(b, "const B = 1\r\ninclude 'c.q'\r\n")
        write(c_, "defmain\r\n  z = )\r\n")
        c = self.start()
        c.open(a, "const A = 1\r\n\r\n; a comment\r\ninclude 'b.q' -- the set\r\n")
        dc = c.diagnostics(file_uri(c_))
        self.assertEqual([(x["message"], x["range"]["start"]) for x in dc],
                         [("Invalid expression", {"line": 1, "character": 6})])
        db = c.diagnostics(file_uri(b))
        self.assertEqual([(x["range"]["start"]["line"], x["message"]) for x in db],
                         [(1, "In c.q, line 2, col 7: Invalid expression")])
        da = c.diagnostics(file_uri(a))
        self.assertEqual([(x["range"]["start"]["line"], x["message"]) for x in da],
                         [(3, "In b.q: Invalid expression")])

    def test_missing_include_sits_on_its_line(self):
        c = self.start()
        a = self.path("a.q")
        c.open(a, "defmain\r\n  x = 1\r\ninclude 'nosuch.q'\r\n")
        d = c.diagnostics(file_uri(a))
        self.assertEqual([(x["message"], x["code"], x["range"]["start"]["line"]) for x in d],
                         [("Unable to open input file: nosuch.q", 206, 2)])

    def test_compiler_msg_is_information(self):
        c = self.start()
        a = self.path("a.q")
        c.open(a, "defmain\r\n  x = 1\r\ncompiler_msg hello there\r\n")
        d = c.diagnostics(file_uri(a))
        self.assertEqual([(x["severity"], x["range"]["start"]["line"]) for x in d], [(3, 2)])
        self.assertIn("hello there", d[0]["message"])

    def test_settings_defines_and_search_list(self):
        inc = os.path.join(self.root, "inc")
        os.mkdir(inc)
        write(os.path.join(inc, "lib.q"), "const LIBVALUE = 1\r\n")
        src = "include 'lib.q'\r\ncompile if DEBUG\r\ndefmain\r\n  x = (\r\ncompile endif\r\n"
        c = self.start({"tavpath": [inc], "defines": ["DEBUG=1"]})
        a = self.path("a.q")
        c.open(a, src)
        self.assertEqual([x["code"] for x in c.diagnostics(file_uri(a))], [55])
        c.notify("workspace/didChangeConfiguration", {"settings": {"qtav": {"defines": ["DEBUG=0"]}}})
        self.assertEqual(c.diagnostics(file_uri(a)), [])
        c.notify("workspace/didChangeConfiguration", {"settings": {"qtav": {"tavpath": []}}})
        d = c.diagnostics(file_uri(a))
        self.assertEqual([(x["code"], x["range"]["start"]["line"]) for x in d], [(206, 0)])


class Navigation(ServerCase):
    SOURCE = ("include 'lib.q'\r\n"
              "const LIMIT = 10, SECOND = 'x'\r\n"
              "defmain\r\n"
              "  x = )\r\n"
              "defproc helper(a, var b)\r\n"
              "  call libproc(a)\r\n"
              "  y = substr(a, LIMIT, \r\n"
              "defkeys my_keys\r\n"
              "def a_x = sayerror 'x'\r\n"
              "defc foo, bar\r\n"
              "  x = .col\r\n"
              "  keys my_keys\r\n"
              "  center_search = 1\r\n")

    def setUp(self):
        super().setUp()
        write(self.path("lib.q"), "defproc libproc(p)\r\n  return p\r\n")
        self.c = self.start()
        self.a = self.path("a.q")
        self.uri = file_uri(self.a)
        self.c.open(self.a, self.SOURCE)

    def at(self, method, line, character):
        return self.c.request(method, {"textDocument": {"uri": self.uri},
                                       "position": {"line": line, "character": character}})["result"]

    def test_symbols_before_and_after_the_error(self):
        r = self.c.request("textDocument/documentSymbol", {"textDocument": {"uri": self.uri}})["result"]
        names = [(s["name"], s["kind"]) for s in r]
        self.assertEqual(names, [("LIMIT", 14), ("SECOND", 14), ("defmain", 24), ("helper", 12),
                                 ("my_keys", 5), ("a_x", 20), ("foo", 6), ("bar", 6)])
        helper = r[3]
        self.assertEqual(helper["selectionRange"]["start"], {"line": 4, "character": 8})
        self.assertEqual(helper["range"]["start"]["line"], 4)
        self.assertEqual(helper["range"]["end"]["line"], 6)

    def test_symbols_past_lexical_errors(self):
        path = self.path("lex.q")
        self.c.open(path, "defproc first\r\n  x = 'abc\r\n  y = $NOPE\r\n#\r\n  z = @\r\n"
                          "defproc second\r\n  w = 1 /* never closed\r\n")
        r = self.c.request("textDocument/documentSymbol", {"textDocument": {"uri": file_uri(path)}})["result"]
        self.assertEqual([s["name"] for s in r], ["first", "second"])
        # A line that starts with Ctrl-Z ends the file, for the index as for qtav.
        self.c.change(path, "defproc first\r\n\x1a\r\ndefproc second\r\n", 2)
        r = self.c.request("textDocument/documentSymbol", {"textDocument": {"uri": file_uri(path)}})["result"]
        self.assertEqual([s["name"] for s in r], ["first"])

    def test_definition_across_include_and_of_include_name(self):
        loc = self.at("textDocument/definition", 5, 9)
        self.assertEqual(loc["uri"], file_uri(self.path("lib.q")))
        self.assertEqual(loc["range"]["start"], {"line": 0, "character": 8})
        loc = self.at("textDocument/definition", 0, 10)
        self.assertEqual(loc["uri"], file_uri(self.path("lib.q")))
        loc = self.at("textDocument/definition", 6, 18)
        self.assertEqual((loc["uri"], loc["range"]["start"]), (self.uri, {"line": 1, "character": 6}))
        loc = self.at("textDocument/definition", 11, 9)
        self.assertEqual((loc["uri"], loc["range"]["start"]), (self.uri, {"line": 7, "character": 8}))

    def test_hover(self):
        cases = [((6, 8), "SUBSTR: built-in function, 2 to 4 arguments"),
                 ((8, 12), "SAYERROR: built-in procedure (statement), 1 argument"),
                 ((6, 18), "constant LIMIT = 10"),
                 ((5, 10), "procedure libproc(p)"),
                 ((10, 8), "COL: field of the current file (field number 1)"),
                 ((12, 4), "CENTER_SEARCH: editor setting"),
                 ((11, 3), "KEYS: keyword")]
        for (line, ch), text in cases:
            with self.subTest(text=text):
                self.assertIn(text, self.at("textDocument/hover", line, ch)["contents"]["value"])

    def test_completion(self):
        labels = {i["label"]: i["kind"] for i in self.at("textDocument/completion", 5, 6)}
        self.assertEqual(labels["helper"], 3)
        self.assertEqual(labels["libproc"], 3)
        self.assertEqual(labels["LIMIT"], 21)
        self.assertEqual(labels["SUBSTR"], 3)
        self.assertEqual(labels["DEFPROC"], 14)
        self.assertEqual(labels["A_X"], 20)
        fields = {i["label"] for i in self.at("textDocument/completion", 10, 8)}
        self.assertIn("COL", fields)
        self.assertNotIn("SUBSTR", fields)

    def test_signature_help(self):
        r = self.at("textDocument/signatureHelp", 6, 22)
        self.assertEqual(len(r["signatures"][0]["parameters"]), 4)
        self.assertEqual(r["activeParameter"], 2)
        r = self.at("textDocument/signatureHelp", 5, 16)
        self.assertEqual(r["signatures"][0]["label"], "libproc(p)")


class BadInput(ServerCase):
    def alive(self, c):
        r = c.request("textDocument/documentSymbol", {"textDocument": {"uri": file_uri(self.path("none.q"))}})
        self.assertEqual(r["error"]["code"], -32602)  # not open

    def test_malformed_json_and_unknown_method(self):
        c = self.start()
        body = b"{not json"
        c.raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        r = c.wait(lambda m: "error" in m)
        self.assertEqual((r["id"], r["error"]["code"]), (None, -32700))
        r = c.request("no/suchMethod", {})
        self.assertEqual(r["error"]["code"], -32601)
        self.alive(c)
        self.assertEqual(c.finish(), 0)

    def test_wrong_content_length(self):
        c = self.start()
        # Too short: the body is cut and does not parse.
        good = b'{"jsonrpc":"2.0","id":50,"method":"no/such"}'
        c.raw(b"Content-Length: 10\r\n\r\n" + good)
        r = c.wait(lambda m: m.get("error", {}).get("code") == -32700)
        self.assertIsNone(r["id"])
        # Too long: it swallows the start of the next message, which is read again.
        c.raw(b"Content-Length: 60\r\n\r\n" + good + frame({"jsonrpc": "2.0", "id": 51, "method": "no/such"}))
        r = c.wait(lambda m: m.get("id") == 51)
        self.assertEqual(r["error"]["code"], -32601)
        # No length at all, then a body that never completes.
        c.raw(b"Content-Type: x\r\n\r\n")
        c.wait(lambda m: m.get("error", {}).get("code") == -32700)
        c.raw(b"Content-Length: 1000\r\n\r\n{")
        c.wait(lambda m: m.get("error", {}).get("code") == -32700, timeout=10)
        self.alive(c)
        self.assertEqual(c.finish(), 0)

    def test_huge_and_binary_documents(self):
        c = self.start()
        big = self.path("big.q")
        c.open(big, "x" * (50 << 20))
        # Over the message limit: dropped while read, the server answers on.
        r = c.wait(lambda m: m.get("error", {}).get("code") == -32600, timeout=60)
        self.assertIn("dropped", r["error"]["message"])
        mid = self.path("mid.q")
        c.open(mid, "x" * (5 << 20))
        d = c.diagnostics(file_uri(mid), timeout=30)
        self.assertIn("larger than", d[0]["message"])
        binary = self.path("bin.q")
        c.open(binary, "".join(chr(i) for i in range(256)) * 64)
        d = c.diagnostics(file_uri(binary))
        self.assertEqual(len(d), 1)
        self.assertEqual(d[0]["severity"], 1)
        self.alive(c)
        self.assertEqual(self.files(), [])
        self.assertEqual(c.finish(), 0)

    def test_document_outside_workspace_and_not_open(self):
        c = self.start()
        with tempfile.TemporaryDirectory() as other:
            outside = os.path.join(os.path.realpath(other), "x.q")
            c.open(outside, "defmain\r\n")
            m = c.wait(lambda m: m.get("method") == "window/showMessage")
            self.assertIn("outside the workspace", m["params"]["message"])
            r = c.request("textDocument/hover", {"textDocument": {"uri": file_uri(outside)},
                                                 "position": {"line": 0, "character": 0}})
            self.assertEqual(r["error"]["code"], -32602)
        r = c.request("textDocument/definition", {"textDocument": {"uri": "file:///%zz"},
                                                  "position": {"line": 0, "character": 0}})
        self.assertEqual(r["error"]["code"], -32602)
        r = c.request("textDocument/hover", {"textDocument": 5})
        self.assertEqual(r["error"]["code"], -32602)
        self.assertEqual(c.finish(), 0)


if __name__ == "__main__":
    SERVER = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
