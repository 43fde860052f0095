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
        self.end_client()
        self.tmpdir.cleanup()

    def end_client(self):
        if self.client:
            if self.client.proc.poll() is None:
                self.client.proc.kill()
                self.client.proc.wait()
            for pipe in (self.client.proc.stdin, self.client.proc.stdout, self.client.proc.stderr):
                try:
                    pipe.close()
                except OSError:
                    pass
        self.client = None

    def new_client(self):
        self.end_client()
        self.client = Client(SERVER, cwd=self.root)
        return self.client

    def start(self, options=None):
        self.new_client().initialize(self.root, options)
        return self.client

    def path(self, name):
        return os.path.join(self.root, name)

    def files(self):
        return sorted(os.listdir(self.root))


class Lifecycle(ServerCase):
    def test_capabilities_announced(self):
        c = self.new_client()
        caps = c.initialize(self.root)["result"]["capabilities"]
        self.assertEqual(caps["textDocumentSync"]["change"], 2)
        for key in ("documentSymbolProvider", "definitionProvider", "hoverProvider",
                    "completionProvider", "signatureHelpProvider", "documentLinkProvider",
                    "diagnosticProvider", "foldingRangeProvider", "selectionRangeProvider",
                    "workspaceSymbolProvider", "codeActionProvider", "referencesProvider",
                    "documentHighlightProvider", "semanticTokensProvider", "inlayHintProvider"):
            self.assertIn(key, caps)
        self.assertEqual(caps["renameProvider"], {"prepareProvider": True})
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
        c = self.new_client()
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
              "  center_search = 1\r\n"
              "  SAYE\r\n")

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
        # The language's own names in the case typed ("call": lower case),
        # as editors filter by it; the user's names as defined.
        self.assertEqual(labels["substr"], 3)
        self.assertEqual(labels["defproc"], 14)
        self.assertEqual(labels["a_x"], 20)
        self.assertNotIn("SUBSTR", labels)
        fields = {i["label"] for i in self.at("textDocument/completion", 10, 8)}
        self.assertIn("col", fields)
        self.assertNotIn("substr", fields)
        upper = {i["label"] for i in self.at("textDocument/completion", 13, 6)}
        self.assertIn("SAYERROR", upper)
        self.assertIn("helper", upper)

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
        def request(rid):
            return b'{"jsonrpc":"2.0","id":%d,"method":"no/such"}' % rid

        # Every request is answered once, as itself, whatever its frame:
        # too short a length (the rest of the body before the next header),
        # too long by 10 or by 60 (into the next message), too long with
        # nothing after it yet.
        c.raw(b"Content-Length: 10\r\n\r\n" + request(50))
        c.raw(b"Content-Length: %d\r\n\r\n" % (len(request(51)) + 10) + request(51) + frame(
            {"jsonrpc": "2.0", "id": 52, "method": "no/such"}))
        c.raw(b"Content-Length: %d\r\n\r\n" % (len(request(53)) + 60) + request(53) + frame(
            {"jsonrpc": "2.0", "id": 54, "method": "no/such"}))
        c.raw(b"Content-Length: %d\r\n\r\n" % (len(request(55)) + 10) + request(55))
        for rid in range(50, 56):
            r = c.wait(lambda m, rid=rid: m.get("id") == rid, timeout=15)
            self.assertEqual(r["error"]["code"], -32601)
        c.request("no/such", {})
        self.assertEqual([m for m in c.backlog if m.get("id") in range(50, 56)], [])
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

    def test_every_document_request_refuses_bad_params(self):
        c = self.start()
        a = self.path("a.q")
        c.open(a, "defmain\r\n")
        closed = {"uri": file_uri(self.path("none.q"))}
        pos = {"line": 0, "character": 0}
        rng = {"start": pos, "end": pos}
        extra = {"textDocument/hover": {"position": pos}, "textDocument/definition": {"position": pos},
                 "textDocument/completion": {"position": pos}, "textDocument/signatureHelp": {"position": pos},
                 "textDocument/selectionRange": {"positions": [pos]},
                 "textDocument/codeAction": {"range": rng, "context": {"diagnostics": []}}}
        methods = list(extra) + ["textDocument/documentSymbol", "textDocument/documentLink",
                                 "textDocument/foldingRange", "textDocument/diagnostic"]
        for method in methods:
            for document in (closed, 5, {"uri": 7}, None):
                with self.subTest(method=method, document=document):
                    params = dict(extra.get(method, {}), textDocument=document)
                    self.assertEqual(c.request(method, params)["error"]["code"], -32602)
            with self.subTest(method=method, params="none"):
                self.assertEqual(c.request(method, None)["error"]["code"], -32602)
        self.alive(c)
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


class DeepNesting(ServerCase):
    """No message may take the server down, however deep its params nest."""

    @staticmethod
    def body(rid, method, depth, kind):
        open_, close = {"array": ("[", "]"), "object": ('{"a":', "}")}[kind]
        head = '{"jsonrpc":"2.0",%s"method":"%s","params":' % ('"id":%d,' % rid if rid else "", method)
        return (head + open_ * depth + "1" + close * depth + "}").encode()

    def send(self, c, rid, method, depth, kind):
        body = self.body(rid, method, depth, kind)
        c.raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)

    def test_refused_before_and_after_initialize(self):
        c = self.new_client()
        for kind in ("array", "object"):
            with self.subTest(kind=kind, phase="before initialize"):
                self.send(c, 0, "initialized", 200000, kind)
                self.send(c, 901, "initialize", 200000, kind)
                r = c.wait(lambda m: m.get("id") == 901)
                self.assertEqual(r["error"]["code"], -32600)
        c.initialize(self.root)
        for kind in ("array", "object"):
            for method in ("textDocument/hover", "textDocument/didOpen", "no/such"):
                with self.subTest(kind=kind, method=method):
                    self.send(c, 0, method, 200000, kind)
                    self.send(c, 902, method, 200000, kind)
                    r = c.wait(lambda m: m.get("id") == 902)
                    self.assertEqual(r["error"]["code"], -32600)
                    self.assertIn("nests deeper", r["error"]["message"])
        # Nesting as deep as real messages go is taken.
        self.send(c, 903, "no/such", 40, "object")
        self.assertEqual(c.wait(lambda m: m.get("id") == 903)["error"]["code"], -32601)
        self.assertEqual([m for m in c.backlog if "id" in m], [])
        self.assertEqual(c.finish(), 0)


class PositionEncodings(ServerCase):
    """Columns after multi-byte characters: bytes for a client that offers
    UTF-8, UTF-16 units for any other, in both directions."""
    SOURCE = ("const A = '\u00fc', B = 2\r\n"                # B: byte 16, unit 15
              "; \u00e4\U0001F600 substr(\r\n"              # substr: byte 9, unit 6
              "defmain\r\n"
              "  y = B\r\n"
              "  x = '\u00e4\u00f6\u00fc\U0001F600' + )\r\n")  # ')': byte 21, unit 16

    CASES = [  # encodings offered, announced, B's column, substr's column, ')' column
        (["utf-8", "utf-16"], "utf-8", 16, 10, 21),
        (None, "utf-16", 15, 7, 16),
        (["utf-32"], "utf-16", 15, 7, 16),
    ]

    def test_encodings(self):
        a = self.path("a.q")
        for offered, announced, b_col, substr_col, paren in self.CASES:
            with self.subTest(offered=offered):
                caps = {"general": {"positionEncodings": offered}} if offered else {}
                c = self.new_client()
                r = c.initialize(self.root, capabilities=caps)
                self.assertEqual(r["result"]["capabilities"]["positionEncoding"], announced)
                c.open(a, self.SOURCE)
                d = c.diagnostics(file_uri(a))
                self.assertEqual(d[0]["range"], {"start": {"line": 4, "character": paren},
                                                 "end": {"line": 4, "character": paren + 1}})
                at = {"textDocument": {"uri": file_uri(a)}}
                loc = c.request("textDocument/definition", dict(at, position={"line": 3, "character": 6}))
                self.assertEqual(loc["result"]["range"]["start"], {"line": 0, "character": b_col})
                hover = c.request("textDocument/hover", dict(at, position={"line": 1, "character": substr_col}))
                self.assertIn("SUBSTR: built-in function", hover["result"]["contents"]["value"])
                # Inside the emoji's surrogate pair, or on it: not on the name.
                hover = c.request("textDocument/hover", dict(at, position={"line": 1, "character": 4}))
                self.assertIsNone(hover["result"])
                self.assertEqual(c.finish(), 0)


class DocumentUris(ServerCase):
    def test_published_under_the_uri_the_client_opened(self):
        # Clients leave these characters unencoded in a path.
        folder = self.path("c++proj (copy),x;=!$&'*@")
        os.mkdir(folder)
        write(os.path.join(folder, "lib.q"), "defmain\r\n  x = )\r\n")
        c = self.new_client()
        c.initialize(self.root, root_uri="file://" + folder)
        main_uri, lib_uri = "file://" + folder + "/a.q", "file://" + folder + "/lib.q"
        c.open(None, "include 'lib.q'\r\n", uri=lib_uri.replace("lib.q", "a.q"))
        c.open(None, "defmain\r\n  x = )\r\n", uri=lib_uri)
        seen = set()
        deadline = time.time() + 10
        while time.time() < deadline and not {main_uri, lib_uri} <= seen:
            m = c.wait(lambda m: m.get("method") == "textDocument/publishDiagnostics")
            self.assertIn(m["params"]["uri"], (main_uri, lib_uri))
            seen.add(m["params"]["uri"])
        self.assertEqual(seen, {main_uri, lib_uri})
        self.assertEqual(c.finish(), 0)


class DocumentLifeCycle(ServerCase):
    def test_closing_the_includer_gives_the_included_its_own_check(self):
        a, u = self.path("main.q"), self.path("util.q")
        broken = "defproc util\r\n  x = )\r\n"
        write(u, broken)
        c = self.start()
        c.open(u, broken)
        c.open(a, "include 'util.q'\r\ndefmain\r\n  call util()\r\n")
        self.assertNotEqual(c.diagnostics(file_uri(a)), [])
        c.notify("textDocument/didClose", {"textDocument": {"uri": file_uri(a)}})
        self.assertEqual(c.diagnostics(file_uri(a)), [])
        last = None
        deadline = time.time() + 3
        while time.time() < deadline:
            try:
                last = c.diagnostics(file_uri(u), timeout=0.5)
            except AssertionError:
                if last:
                    break
        self.assertEqual([x["code"] for x in last], [55])
        self.assertEqual(c.finish(), 0)

    def test_version_of_change_that_is_null_or_text_still_checks(self):
        a = self.path("a.q")
        c = self.start()
        c.open(a, "defmain\r\n", version=None)
        self.assertEqual(c.diagnostics(file_uri(a)), [])
        for version, text, codes in [(None, "defmain\r\n  x = )\r\n", [55]), ("7", "defmain\r\n", []),
                                     (9, "defmain\r\n  x = )\r\n", [55])]:
            with self.subTest(version=version):
                c.notify("textDocument/didChange", {"textDocument": {"uri": file_uri(a), "version": version},
                                                    "contentChanges": [{"text": text}]})
                p = c.publication(file_uri(a))
                self.assertEqual([x["code"] for x in p["diagnostics"]], codes)
        self.assertEqual(p["version"], 9)
        self.assertEqual(c.finish(), 0)

    def test_document_whose_folder_was_deleted_is_still_checked(self):
        sub = self.path("sub")
        os.mkdir(sub)
        a = os.path.join(sub, "a.q")
        c = self.start()
        c.open(a, "defmain\r\n")
        self.assertEqual(c.diagnostics(file_uri(a)), [])
        os.rmdir(sub)
        c.change(a, "defmain\r\n  x = )\r\n", 2)
        self.assertEqual([x["code"] for x in c.diagnostics(file_uri(a))], [55])

    # The index reads the text through the translator's source window, which
    # a line longer than it breaks; the index built from the translator's
    # compile events mends it.
    @unittest.expectedFailure
    def test_long_line_leaves_the_outline_whole(self):
        a = self.path("a.q")
        procs = "".join("defproc p%d\r\n  x = %d\r\n" % (k, k) for k in range(40))
        text = "--" + "c" * 10240 + "\r\n" + procs
        c = self.start()
        c.open(a, text)
        r = c.request("textDocument/documentSymbol", {"textDocument": {"uri": file_uri(a)}})["result"]
        self.assertEqual([(s["name"], s["selectionRange"]["start"]) for s in r],
                         [("p%d" % k, {"line": 1 + 2 * k, "character": 8}) for k in range(40)])


class DiagnosticDetails(ServerCase):
    def test_self_include_shows_its_message_once(self):
        a = self.path("a.q")
        write(a, "include 'a.q'\r\n")
        c = self.start()
        c.open(a, "include 'a.q'\r\n")
        d = c.diagnostics(file_uri(a))
        self.assertEqual(len(d), 1)

    def test_include_line_copy_points_to_the_real_place(self):
        a, b = self.path("a.q"), self.path("b.q")
        write(b, "defmain\r\n  y = (\r\n")
        c = self.start()
        c.open(a, "include 'b.q'\r\n", version=3)
        p = c.publication(file_uri(a))
        self.assertEqual(p["version"], 3)
        self.assertEqual(p["diagnostics"][0]["relatedInformation"],
                         [{"location": {"uri": file_uri(b), "range": {"start": {"line": 1, "character": 6},
                                                                      "end": {"line": 1, "character": 7}}},
                           "message": "Invalid expression"}])
        self.assertNotIn("version", c.publication(file_uri(b)))  # not open

    def test_request_over_the_size_limit_is_answered_under_its_id(self):
        c = self.start()
        body = b'{"jsonrpc":"2.0","method":"textDocument/hover","params":{"x":"' + b"x" * (13 << 20) + b'"},"id":77}'
        c.raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        r = c.wait(lambda m: "error" in m, timeout=60)
        self.assertEqual((r["id"], r["error"]["code"]), (77, -32600))
        self.assertEqual(c.finish(), 0)


class IncrementalSync(ServerCase):
    """Ranged changes, in bytes or UTF-16 units, with multi-byte characters
    before and after the place changed."""
    SOURCE = "defmain\r\n  x = '\u00e4\U0001F600' || 1 || '\u00fc'\r\n"

    def test_ranged_changes_per_encoding(self):
        a = self.path("a.q")
        uri = file_uri(a)
        # offered encodings; the column of '1' (then the number in the new
        # line 2), and of the 'ü' string's start and end
        for offered, one, string_start, string_end in [(["utf-8"], 18, 23, 27), (None, 15, 20, 23)]:
            with self.subTest(offered=offered):
                c = self.new_client()
                caps = {"general": {"positionEncodings": offered}} if offered else {}
                c.initialize(self.root, capabilities=caps)
                c.open(a, self.SOURCE)
                self.assertEqual(c.diagnostics(uri), [])

                def change(version, *edits):
                    c.notify("textDocument/didChange", {
                        "textDocument": {"uri": uri, "version": version},
                        "contentChanges": [{"range": {"start": {"line": l0, "character": c0},
                                                      "end": {"line": l1, "character": c1}}, "text": t}
                                           for (l0, c0, l1, c1, t) in edits]})
                    return c.diagnostics(uri)

                d = change(2, (1, one, 1, one + 1, ")"))
                self.assertEqual(d[0]["range"]["start"], {"line": 1, "character": one})
                # Two changes in order: a line inserted above, then the fix
                # on the line as it now stands.
                self.assertEqual(change(3, (0, 7, 0, 7, "\r\n  y = 2"), (2, one, 2, one + 1, "2")), [])
                d = change(4, (2, string_start, 2, string_end, ")"))
                self.assertEqual(d[0]["range"]["start"], {"line": 2, "character": string_start})
                # A whole text still replaces everything.
                c.change(a, "defmain\r\n", 5)
                self.assertEqual(c.diagnostics(uri), [])
                # A range that ends before it starts is passed over, and said so.
                c.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 6}, "contentChanges": [
                    {"range": {"start": {"line": 0, "character": 3}, "end": {"line": 0, "character": 1}},
                     "text": "x"}]})
                m = c.wait(lambda m: m.get("method") == "window/showMessage")
                self.assertIn("malformed range", m["params"]["message"])
                self.assertEqual(c.diagnostics(uri), [])
                self.assertEqual(c.finish(), 0)


class PullDiagnostics(ServerCase):
    def test_full_unchanged_and_current(self):
        c = self.start()
        a = self.path("a.q")
        uri = file_uri(a)
        c.open(a, "defmain\r\n  x = )\r\n")
        pull = {"textDocument": {"uri": uri}}
        r = c.request("textDocument/diagnostic", pull)["result"]
        self.assertEqual((r["kind"], [x["code"] for x in r["items"]]), ("full", [55]))
        again = c.request("textDocument/diagnostic", dict(pull, previousResultId=r["resultId"]))["result"]
        self.assertEqual(again, {"kind": "unchanged", "resultId": r["resultId"]})
        # Asked at once after a change: the check that is due runs first.
        c.change(a, "defmain\r\n", 2)
        r = c.request("textDocument/diagnostic", dict(pull, previousResultId=r["resultId"]))["result"]
        self.assertEqual((r["kind"], r["items"]), ("full", []))
        r = c.request("textDocument/diagnostic", {"textDocument": {"uri": file_uri(self.path("b.q"))}})
        self.assertEqual(r["error"]["code"], -32602)
        self.assertEqual(c.finish(), 0)

    def test_client_that_pulls_gets_nothing_published(self):
        # Both ways at once would list every error twice.
        c = self.new_client()
        c.initialize(self.root, capabilities={"textDocument": {"diagnostic": {"dynamicRegistration": False}}})
        a, b = self.path("a.q"), self.path("b.q")
        c.open(a, "defmain\r\n  x = )\r\n")
        r = c.request("textDocument/diagnostic", {"textDocument": {"uri": file_uri(a)}})["result"]
        self.assertEqual([x["code"] for x in r["items"]], [55])
        c.open(b, "x" * (5 << 20))  # too large: the refusal has no list to pull, so it is published
        self.assertEqual(len(c.diagnostics(file_uri(b))), 1)
        c.request("shutdown", None)
        self.assertFalse([m for m in c.backlog if m.get("method") == "textDocument/publishDiagnostics"
                          and m["params"]["uri"] == file_uri(a)])


class WorkspaceDiagnostics(ServerCase):
    """workspace/diagnostic over files on disk: body.q holds statements that
    compile only inside main.q's DEFMAIN, bad.q and bad2.q include broken.q
    (an error), cyc1.q and cyc2.q include each other, sub/deep.q has its error
    after non-ASCII text, ok.q is open with an error in the editor only."""
    FILES = {"main.q": "defmain\r\ninclude 'body.q'\r\n",
             "body.q": "  x = 1\r\n",
             "bad.q": "defmain\r\ninclude 'broken.q'\r\n",
             "bad2.q": "defmain\r\ninclude 'broken.q'\r\n",
             "broken.q": "  y = (\r\n",
             "cyc1.q": "include 'cyc2.q'\r\n",
             "cyc2.q": "include 'cyc1.q'\r\n",
             "sub/deep.q": "defmain\r\n  s = '\u00e4\u00f6\u00fc' + )\r\n",
             "ok.q": "defmain\r\n  x = 1\r\n",
             ".hidden/h.q": "defmain\r\n  y = (\r\n",
             "notes.txt": "defmain\r\n  y = (\r\n"}
    REPORTED = {"main.q", "body.q", "bad.q", "bad2.q", "broken.q", "cyc1.q", "cyc2.q", "sub/deep.q", "ok.q"}

    def setUp(self):
        super().setUp()
        os.makedirs(self.path("sub"))
        os.makedirs(self.path(".hidden"))
        for name, text in self.FILES.items():
            write(self.path(name), text)

    def begin(self):
        c = self.new_client()
        caps = c.initialize(self.root, capabilities={"textDocument": {"diagnostic": {}},
                                                     "workspace": {"diagnostics": {"refreshSupport": True}}})
        self.assertIs(caps["result"]["capabilities"]["diagnosticProvider"]["workspaceDiagnostics"], True)
        c.open(self.path("ok.q"), "defmain\r\n  x = )\r\n", version=3)
        return c

    def pull(self, c, held=()):
        r = c.request("workspace/diagnostic", {"previousResultIds": list(held)})["result"]
        return {os.path.relpath(x["uri"][len("file://"):], self.root): x for x in r["items"]}

    @staticmethod
    def held(reports):
        return [{"uri": x["uri"], "value": x["resultId"]} for x in reports.values()]

    @staticmethod
    def places(report):
        return [(d["code"], d["range"]["start"]["line"], d["range"]["start"]["character"]) for d in report["items"]]

    def test_every_file_reported_then_unchanged_until_it_changes(self):
        c = self.begin()
        r = self.pull(c)
        self.assertEqual(set(r), self.REPORTED)
        self.assertEqual({k for k, x in r.items() if x["kind"] != "full"}, set())
        expected = {"main.q": [], "body.q": [],  # alone it would not compile: it is read through main.q
                    "bad.q": [(55, 1, 0)], "bad2.q": [(55, 1, 0)],
                    "broken.q": [(55, 0, 6)],  # once, though two runs find it
                    "sub/deep.q": [(55, 1, 14)],  # 'äöü' is 6 bytes, 3 UTF-16 units
                    "ok.q": [(55, 1, 6)]}  # the editor's text
        self.assertEqual({k: self.places(r[k]) for k in expected}, expected)
        self.assertEqual(r["bad.q"]["items"][0]["message"], "In broken.q, line 1, col 7: Invalid expression")
        # Files that only include one another: the message is not lost.
        self.assertEqual([d["code"] for d in r["cyc1.q"]["items"] + r["cyc2.q"]["items"]], [124, 124])
        self.assertEqual({k: x["version"] for k, x in r.items() if x["version"] is not None}, {"ok.q": 3})
        # The open document as textDocument/diagnostic reports it.
        own = c.request("textDocument/diagnostic", {"textDocument": {"uri": file_uri(self.path("ok.q"))}})
        self.assertEqual(own["result"]["resultId"], r["ok.q"]["resultId"])

        again = self.pull(c, self.held(r))
        self.assertEqual({k: (x["kind"], x["resultId"]) for k, x in again.items()},
                         {k: ("unchanged", x["resultId"]) for k, x in r.items()})
        self.assertNotIn("items", again["main.q"])

        # Fixed on disk (the same size): the client is asked to pull again.
        write(self.path("broken.q"), "  y = 1\r\n")
        c.notify("workspace/didChangeWatchedFiles", {"changes": [{"uri": file_uri(self.path("broken.q")), "type": 2}]})
        refresh = c.wait(lambda m: m.get("method") == "workspace/diagnostic/refresh")
        self.assertNotIn("params", refresh)
        c.send({"jsonrpc": "2.0", "id": refresh["id"], "result": None})
        fixed = self.pull(c, self.held(r))
        self.assertEqual({k for k, x in fixed.items() if x["kind"] == "full"}, {"bad.q", "bad2.q", "broken.q"})
        self.assertEqual((fixed["bad.q"]["items"], fixed["broken.q"]["items"]), ([], []))
        # Broken again at once, unannounced, as large as before: seen all the same.
        write(self.path("broken.q"), "  y = (\r\n")
        broken = self.pull(c, self.held(fixed))
        self.assertEqual(self.places(broken["broken.q"]), [(55, 0, 6)])
        self.assertEqual(self.places(broken["bad.q"]), [(55, 1, 0)])

        # A file deleted: one empty report lets its diagnostics go.
        os.remove(self.path("sub/deep.q"))
        c.notify("workspace/didChangeWatchedFiles", {"changes": [{"uri": file_uri(self.path("sub/deep.q")), "type": 3}]})
        gone = self.pull(c, self.held(broken))
        self.assertEqual((gone["sub/deep.q"]["kind"], gone["sub/deep.q"]["items"]), ("full", []))
        self.assertEqual(set(self.pull(c, self.held(gone))), self.REPORTED - {"sub/deep.q"})
        self.assertEqual(c.finish(), 0)

    def test_runs_kept_while_their_inputs_are_unchanged(self):
        time.sleep(2.2)  # past the time within which a file's stamp may not show a change
        c = self.begin()
        c.notify("$/setTrace", {"value": "verbose"})

        def checked(held=()):
            self.pull(c, held)
            m = c.wait(lambda m: m.get("method") == "$/logTrace" and "workspace" in m["params"]["message"])
            return m["params"]["message"].split(", ")[1]

        self.assertEqual(checked(), "9 checked")
        self.assertEqual(checked(), "0 checked")
        # An edit of the open document checks it alone.
        c.change(self.path("ok.q"), "defmain\r\n  x = 2\r\n", 4)
        self.assertEqual(checked(), "1 checked")
        # broken.q and the two files that read it.
        write(self.path("broken.q"), "  y = 2\r\n")
        self.assertEqual(checked(), "3 checked")
        c.notify("workspace/didChangeConfiguration", {"settings": {"qtav": {"defines": ["DEBUG=1"]}}})
        c.wait(lambda m: m.get("method") == "workspace/diagnostic/refresh")
        self.assertEqual(checked(), "9 checked")
        self.assertEqual(c.finish(), 0)

    def test_bad_requests(self):
        c = self.begin()
        for params in (None, {}, {"previousResultIds": 5}, {"previousResultIds": [5]},
                       {"previousResultIds": [{"uri": 5, "value": "1"}]},
                       {"previousResultIds": [{"uri": file_uri(self.path("ok.q"))}]},
                       {"previousResultIds": [{"uri": file_uri(self.path("ok.q")), "value": 7}]}):
            with self.subTest(params=params):
                self.assertEqual(c.request("workspace/diagnostic", params)["error"]["code"], -32602)
        # Ids of files the server does not know, of no file at all, or no
        # longer current: passed over, every file reported in full.
        r = self.pull(c, [{"uri": file_uri(self.path("none.q")), "value": "1"},
                          {"uri": "untitled:Untitled-1", "value": "2"}, {"uri": "file:///%zz", "value": "3"},
                          {"uri": file_uri(self.path("main.q")), "value": "stale"}])
        self.assertEqual(set(r), self.REPORTED)
        self.assertEqual({x["kind"] for x in r.values()}, {"full"})
        self.assertEqual(c.finish(), 0)


def span(line, start, end):
    return {"start": {"line": line, "character": start}, "end": {"line": line, "character": end}}


class NamesAcrossFiles(ServerCase):
    """References, highlight and rename over a workspace: lib.q is included
    by main.q (open) and b.q (on disk only); other.q has a helper of its own."""
    LIB = ("const LIMIT = 10, a_very_long_constant_name_number_one = 1\r\n"
           "defproc helper(a)\r\n"
           "  return a + LIMIT\r\n"
           "defproc second(a)\r\n"
           "  n = a\r\n"
           "  return n\r\n")
    MAIN = ("include 'lib.q'\r\n"
            "defmain\r\n"
            "  x = helper(LIMIT)\r\n"
            "compile if 0\r\n"
            "  y = helper(1)\r\n"
            "compile endif\r\n"
            "  n = helper(x)\r\n")

    def setUp(self):
        super().setUp()
        write(self.path("lib.q"), self.LIB)
        write(self.path("main.q"), self.MAIN)
        write(self.path("b.q"), "include 'lib.q'\r\ndefc go\r\n  call helper(2)\r\n")
        write(self.path("other.q"), "defproc helper\r\ndefmain\r\n  call helper()\r\n")
        self.c = self.start()
        self.c.open(self.path("main.q"), self.MAIN)
        self.c.open(self.path("lib.q"), self.LIB)

    def ask(self, method, name, line, character, **extra):
        params = dict({"textDocument": {"uri": file_uri(self.path(name))},
                       "position": {"line": line, "character": character}}, **extra)
        return self.c.request(method, params)

    def places(self, answer):
        key = lambda p: (p[0], p[1]["start"]["line"], p[1]["start"]["character"])
        return sorted(((os.path.basename(x["uri"][7:]), x["range"]) for x in answer["result"]), key=key)

    def test_references(self):
        lib, main, b = "lib.q", "main.q", "b.q"
        helper = [(b, span(2, 7, 13)), (lib, span(1, 8, 14)), (main, span(2, 6, 12)), (main, span(6, 6, 12))]
        cases = [
            # a procedure over every file that includes its file, not in a
            # COMPILE IF branch passed over, not another program's helper
            ("main.q", 2, 8, {}, helper),
            ("lib.q", 1, 14, {}, helper),  # just after the name
            ("main.q", 2, 8, {"context": {"includeDeclaration": False}},
             [p for p in helper if p[0] != lib]),
            ("main.q", 2, 14, {}, [(lib, span(0, 6, 11)), (lib, span(2, 13, 18)), (main, span(2, 13, 18))]),
            # a parameter and a local are those of their own definition
            ("lib.q", 4, 6, {}, [(lib, span(3, 15, 16)), (lib, span(4, 6, 7))]),
            ("lib.q", 5, 9, {}, [(lib, span(4, 2, 3)), (lib, span(5, 9, 10))]),
            ("main.q", 6, 2, {}, [(main, span(6, 2, 3))]),
            ("main.q", 4, 7, {}, []),  # not compiled: no name there
            ("main.q", 1, 2, {}, []),
            ("main.q", 99, 0, {}, []),
        ]
        for name, line, character, extra, expected in cases:
            with self.subTest(name=name, line=line, character=character, extra=extra):
                self.assertEqual(self.places(self.ask("textDocument/references", name, line, character, **extra)),
                                 expected)

    def test_document_highlight_stays_in_the_document(self):
        r = self.ask("textDocument/documentHighlight", "main.q", 2, 15)["result"]
        self.assertEqual(r, [{"range": span(2, 13, 18), "kind": 1}])
        r = self.ask("textDocument/documentHighlight", "lib.q", 2, 10)["result"]
        self.assertEqual([x["range"] for x in r], [span(1, 15, 16), span(2, 9, 10)])

    def test_bad_requests(self):
        for method in ("textDocument/references", "textDocument/documentHighlight", "textDocument/prepareRename",
                       "textDocument/rename"):
            with self.subTest(method=method):
                r = self.c.request(method, {"textDocument": {"uri": file_uri(self.path("b.q"))},
                                            "position": {"line": 0, "character": 0}, "newName": "x"})
                self.assertEqual(r["error"]["code"], -32602)  # not open
                r = self.c.request(method, {"textDocument": {"uri": file_uri(self.path("main.q"))}})
                self.assertIn("error", r)
        r = self.ask("textDocument/rename", "main.q", 2, 8)
        self.assertEqual(r["error"]["code"], -32602)  # no newName
        self.assertEqual(self.c.finish(), 0)

    def test_prepare_rename(self):
        r = self.ask("textDocument/prepareRename", "main.q", 2, 8)["result"]
        self.assertEqual(r, {"range": span(2, 6, 12), "placeholder": "helper"})
        self.assertIsNone(self.ask("textDocument/prepareRename", "main.q", 1, 3)["result"])

    def test_rename_edits_every_use(self):
        r = self.ask("textDocument/rename", "main.q", 2, 14, newName="Cap")["result"]
        got = sorted(((os.path.basename(uri[7:]), e["range"], e["newText"])
                      for uri, edits in r["changes"].items() for e in edits),
                     key=lambda x: (x[0], x[1]["start"]["line"], x[1]["start"]["character"]))
        self.assertEqual(got, [("lib.q", span(0, 6, 11), "Cap"), ("lib.q", span(2, 13, 18), "Cap"),
                               ("main.q", span(2, 13, 18), "Cap")])
        r = self.ask("textDocument/rename", "lib.q", 4, 2, newName="total")
        self.assertIn("result", r, r)
        r = r["result"]
        self.assertEqual([e["range"] for e in r["changes"][file_uri(self.path("lib.q"))]],
                         [span(4, 2, 3), span(5, 9, 10)])

    def test_rename_refused(self):
        cases = [
            ("main.q", 2, 14, "if", "is a reserved word"),
            ("main.q", 2, 14, "1abc", "is not a valid name"),
            ("main.q", 2, 14, "two words", "is not a valid name"),
            ("main.q", 2, 14, "", "is not a valid name"),
            ("main.q", 2, 14, "second", "would clash"),
            ("lib.q", 4, 2, "a", "would clash"),  # the parameter of the same procedure
            ("main.q", 2, 14, "a_very_long_constant_name_number_two", "first 28 characters"),
            # a use in a COMPILE IF branch passed over would be left behind
            ("main.q", 2, 8, "assist", "main.q:5:7 lies in text that is not compiled"),
            ("main.q", 1, 2, "assist", "no name to rename here"),
        ]
        for name, line, character, new_name, why in cases:
            with self.subTest(new_name=new_name):
                r = self.ask("textDocument/rename", name, line, character, newName=new_name)
                self.assertEqual(r["error"]["code"], -32803)
                self.assertIn(why, r["error"]["message"])


class SemanticTokens(ServerCase):
    # legend: keyword 0, function 1, method 2, namespace 3, variable 4, parameter 5, property 6,
    # enumMember 7, string 8, number 9, comment 10, macro 11; modifiers: declaration 1,
    # readonly 2, static 4, defaultLibrary 8, inactive 16
    SOURCE = ["; header",
              "const LIMIT = 10",
              "defproc helper(a)",
              "  x = a + LIMIT -- note",
              "  y = $LIMIT /* a /* nested */ comment */",
              "compile if 0",
              "  z = 1",
              "compile endif",
              "  sayerror '\u00e4'",
              "  keys my_keys",
              "defkeys my_keys",
              "def a_x = sayerror 'x'",
              "defc go",
              "  center_search = 1",
              ""]
    EXPECTED = [(0, 0, 8, 10, 0),
                (1, 0, 5, 0, 0), (1, 6, 5, 4, 3), (1, 14, 2, 9, 0),
                (2, 0, 7, 0, 0), (2, 8, 6, 1, 1), (2, 15, 1, 5, 1),
                (3, 2, 1, 4, 1), (3, 6, 1, 5, 0), (3, 10, 5, 4, 2), (3, 16, 7, 10, 0),
                (4, 2, 1, 4, 1), (4, 6, 6, 11, 0), (4, 13, 28, 10, 0),
                (5, 0, 7, 0, 0), (5, 8, 2, 0, 0), (5, 11, 1, 9, 0),
                (6, 2, 5, 10, 16),
                (7, 0, 7, 0, 0), (7, 8, 5, 0, 0),
                (8, 2, 8, 1, 8), (8, 11, 3, 8, 0),  # 'ä' is one UTF-16 unit
                (9, 2, 4, 0, 0), (9, 7, 7, 3, 0),
                (10, 0, 7, 0, 0), (10, 8, 7, 3, 1),
                (11, 0, 3, 0, 0), (11, 4, 3, 7, 0), (11, 10, 8, 1, 8), (11, 19, 3, 8, 0),
                (12, 0, 4, 0, 0), (12, 5, 2, 2, 1),
                (13, 2, 13, 6, 0), (13, 18, 1, 9, 0)]

    @staticmethod
    def absolute(data):
        out, line, col = [], 0, 0
        for i in range(0, len(data), 5):
            dl, dc, n, t, m = data[i:i + 5]
            line, col = line + dl, (col + dc if dl == 0 else dc)
            out.append((line, col, n, t, m))
        return out

    def test_full_delta_and_range(self):
        c = self.new_client()
        caps = c.initialize(self.root)["result"]["capabilities"]["semanticTokensProvider"]
        self.assertEqual(caps["legend"]["tokenTypes"][10], "comment")
        self.assertEqual(caps["legend"]["tokenModifiers"][4], "inactive")
        a = self.path("a.q")
        c.open(a, "\r\n".join(self.SOURCE))
        doc = {"textDocument": {"uri": file_uri(a)}}
        full = c.request("textDocument/semanticTokens/full", doc)["result"]
        self.maxDiff = None
        self.assertEqual(self.absolute(full["data"]), self.EXPECTED)
        delta = c.request("textDocument/semanticTokens/full/delta",
                          dict(doc, previousResultId=full["resultId"]))["result"]
        self.assertEqual(delta["data"], full["data"])
        r = c.request("textDocument/semanticTokens/range",
                      dict(doc, range=span(3, 0, 0) | {"end": {"line": 5, "character": 0}}))["result"]
        self.assertEqual(self.absolute(r["data"]), [t for t in self.EXPECTED if 3 <= t[0] < 5])
        for bad in ({"textDocument": {"uri": file_uri(self.path("b.q"))}}, {}, dict(doc, range=5)):
            with self.subTest(bad=bad):
                self.assertIn("error", c.request("textDocument/semanticTokens/range", bad))
        self.assertEqual(c.finish(), 0)


class InlayHints(ServerCase):
    SOURCE = ("const LIMIT = 10, LONGTEXT = 'a text longer than sixteen'\r\n"
              "defproc helper(first, var second)\r\n"
              "  return first\r\n"
              "defmain\r\n"
              "  z = 1\r\n"
              "  x = helper(LIMIT + 1, z) + length('(,')\r\n"
              "  y = LONGTEXT\r\n")

    def hints(self, options, lines=(0, 10)):
        c = self.start(options)
        a = self.path("a.q")
        c.open(a, self.SOURCE)
        r = c.request("textDocument/inlayHint", {"textDocument": {"uri": file_uri(a)},
                                                 "range": span(lines[0], 0, 0) | {"end": {"line": lines[1],
                                                                                          "character": 0}}})
        got = sorted((h["position"]["line"], h["position"]["character"], h["label"]) for h in r["result"])
        self.end_client()
        return got

    def test_parameter_names_and_short_constants_each_switchable(self):
        names = [(5, 13, "first:"), (5, 24, "second:")]
        value = [(5, 18, "= 10")]
        cases = [({}, (0, 10), sorted(names + value)),
                 ({"inlayHints": {"parameterNames": False}}, (0, 10), value),
                 ({"inlayHints": {"constantValues": False}}, (0, 10), names),
                 ({}, (0, 4), [])]
        for options, lines, expected in cases:
            with self.subTest(options=options, lines=lines):
                self.assertEqual(self.hints(options, lines), expected)

    def test_bad_requests(self):
        c = self.start()
        self.assertIn("error", c.request("textDocument/inlayHint",
                                         {"textDocument": {"uri": file_uri(self.path("b.q"))}, "range": span(0, 0, 0)}))
        self.assertIn("error", c.request("textDocument/inlayHint", {}))
        self.assertEqual(c.finish(), 0)


class DocumentLinks(ServerCase):
    def test_includes_link_to_the_file_the_search_finds(self):
        os.mkdir(self.path("inc"))
        write(self.path("lib.q"), "const A = 1\r\n")
        write(self.path("inc/deep.q"), "const B = 1\r\n")
        c = self.start()
        a = self.path("a.q")
        c.open(a, "include 'lib.q'\r\n  tryinclude \"nosuch.q\"\r\nconst S = '\u00e4'; tryinclude 'inc/deep.q'\r\n")
        r = c.request("textDocument/documentLink", {"textDocument": {"uri": file_uri(a)}})["result"]
        self.assertEqual([(x["range"], x["target"]) for x in r], [
            ({"start": {"line": 0, "character": 9}, "end": {"line": 0, "character": 14}}, file_uri(self.path("lib.q"))),
            # after 'ä', one UTF-16 unit
            ({"start": {"line": 2, "character": 27}, "end": {"line": 2, "character": 37}},
             file_uri(self.path("inc/deep.q")))])
        self.assertEqual(c.finish(), 0)

    def test_links_and_definition_follow_the_search_list_setting(self):
        os.mkdir(self.path("lib"))
        write(self.path("lib/util.q"), "const U = 1\r\n")
        c = self.start({"tavpath": [self.path("lib")]})
        a = self.path("a.q")
        c.open(a, "include 'util.q'\r\n")
        target = file_uri(self.path("lib/util.q"))
        r = c.request("textDocument/documentLink", {"textDocument": {"uri": file_uri(a)}})["result"]
        self.assertEqual([x["target"] for x in r], [target])
        r = c.request("textDocument/definition", {"textDocument": {"uri": file_uri(a)},
                                                  "position": {"line": 0, "character": 11}})["result"]
        self.assertEqual(r["uri"], target)
        self.assertEqual(c.finish(), 0)


class Structure(ServerCase):
    LINES = ["; header comment",            # 0
             "; second line",
             "defproc p(a)",                 # 2
             "  if a then",
             "    do i = 1 to 3",            # 4
             "      x = i",
             "    enddo",                    # 6
             "  elseif a > 2 then",
             "    while a do",               # 8
             "      a = a - 1",
             "    endwhile",                 # 10
             "  endif",
             "  /* a block",                 # 12
             "     comment */",
             "  compile if DEBUG",           # 14
             "    sayerror 'x'  -- if in a comment, 'do' in a string",
             "  compile endif",              # 16
             "",
             "defc c",                       # 18
             "  loop",
             "    leave",                    # 20
             "  endloop",
             ""]

    def setUp(self):
        super().setUp()
        self.c = self.start()
        self.a = self.path("a.q")
        self.c.open(self.a, "\r\n".join(self.LINES))
        self.doc = {"textDocument": {"uri": file_uri(self.a)}}

    def test_folding_ranges(self):
        r = self.c.request("textDocument/foldingRange", self.doc)["result"]
        got = sorted((x["startLine"], x["endLine"], x.get("kind")) for x in r)
        # blocks fold up to the line before their end keyword; definitions
        # without the blank line after them; comments whole
        self.assertEqual(got, [(0, 1, "comment"), (2, 16, None), (3, 10, None), (4, 5, None), (8, 9, None),
                               (12, 13, "comment"), (14, 15, None), (18, 21, None), (19, 20, None)])

    def test_selection_ranges(self):
        def chain(node):
            out = []
            while node:
                r = node["range"]
                out.append((r["start"]["line"], r["start"]["character"], r["end"]["line"], r["end"]["character"]))
                node = node.get("parent")
            return out

        r = self.c.request("textDocument/selectionRange", dict(self.doc, positions=[
            {"line": 5, "character": 6}, {"line": 2, "character": 10}]))["result"]
        whole = (0, 0, 22, 0)
        self.assertEqual(chain(r[0]), [(5, 6, 5, 7), (5, 6, 5, 11), (4, 0, 6, 9), (3, 0, 11, 7), (2, 0, 16, 15),
                                       whole])
        self.assertEqual(chain(r[1]), [(2, 10, 2, 11), (2, 9, 2, 12), (2, 0, 2, 12), (2, 0, 16, 15), whole])
        bad = self.c.request("textDocument/selectionRange", dict(self.doc, positions=[{"line": -1, "character": 0}]))
        self.assertEqual(bad["error"]["code"], -32602)
        bad = self.c.request("textDocument/selectionRange", dict(self.doc, positions=5))
        self.assertEqual(bad["error"]["code"], -32602)


class WorkspaceSymbols(ServerCase):
    def test_indexed_with_progress_and_kept_current(self):
        os.makedirs(self.path("sub"))
        os.makedirs(self.path(".hidden"))
        write(self.path("a.q"), "defproc open_helper\r\n  return 1\r\n")
        write(self.path("sub/b.q"), "const MAX_VALUE = 3\r\ndefproc get_value\r\n  return MAX_VALUE\r\n")
        write(self.path(".hidden/c.q"), "defproc hidden_proc\r\n")
        write(self.path("notes.txt"), "defproc not_q\r\n")
        c = self.new_client()
        c.initialize(self.root, capabilities={"window": {"workDoneProgress": True}, "workspace": {
            "didChangeWatchedFiles": {"dynamicRegistration": True}}})
        c.notify("initialized", {})
        reg = c.wait(lambda m: m.get("method") == "client/registerCapability")
        self.assertEqual(reg["params"]["registrations"][0]["registerOptions"]["watchers"], [{"globPattern": "**/*.q"}])
        create = c.wait(lambda m: m.get("method") == "window/workDoneProgress/create")
        c.send({"jsonrpc": "2.0", "id": create["id"], "result": None})
        token = create["params"]["token"]
        kinds = []
        while "end" not in kinds:
            m = c.wait(lambda m: m.get("method") == "$/progress")
            self.assertEqual(m["params"]["token"], token)
            kinds.append(m["params"]["value"]["kind"])
        self.assertEqual((kinds[0], kinds[-1]), ("begin", "end"))

        def names(query):
            r = c.request("workspace/symbol", {"query": query})["result"]
            return [(x["name"], os.path.relpath(x["location"]["uri"][len("file://"):], self.root)) for x in r]

        self.assertEqual(sorted(names("")), [("MAX_VALUE", "sub/b.q"), ("get_value", "sub/b.q"),
                                             ("open_helper", "a.q")])
        # Fuzzy, blind to case; word starts first.
        self.assertEqual(names("gv"), [("get_value", "sub/b.q")])
        self.assertEqual(names("VAL")[0], ("MAX_VALUE", "sub/b.q"))
        self.assertEqual(set(names("VAL")), {("MAX_VALUE", "sub/b.q"), ("get_value", "sub/b.q")})
        self.assertEqual(names("xyz"), [])
        # An open document counts with its editor text; files changed on disk follow their events.
        c.open(self.path("a.q"), "defproc edited_helper\r\n")
        write(self.path("new.q"), "defkeys new_keys\r\n")
        os.remove(self.path("sub/b.q"))
        c.notify("workspace/didChangeWatchedFiles", {"changes": [
            {"uri": file_uri(self.path("new.q")), "type": 1}, {"uri": file_uri(self.path("sub/b.q")), "type": 3}]})
        self.assertEqual(sorted(names("")), [("edited_helper", "a.q"), ("new_keys", "new.q")])
        self.assertEqual(c.request("workspace/symbol", {"query": 5})["error"]["code"], -32602)
        self.assertEqual(c.finish(), 0)


def apply_edits(text, edits):
    """TextEdits on a text whose lines end in CR LF (ASCII: columns are bytes)."""
    lines = text.split("\r\n")

    def offset(p):
        return sum(len(x) + 2 for x in lines[:p["line"]]) + p["character"]

    for e in sorted(edits, key=lambda e: offset(e["range"]["start"]), reverse=True):
        a, b = offset(e["range"]["start"]), offset(e["range"]["end"])
        text = text[:a] + e["newText"] + text[b:]
    return text


class CodeActions(ServerCase):
    CASES = [  # source, line asked about, titles, the text after the first fix
        # The message sits past the last line, where the end of the text was read.
        ("defmain\r\n  if 1 then\r\n    x = 1\r\n", 4, ["Insert endif"],
         "defmain\r\n  if 1 then\r\n    x = 1\r\n  endif\r\n"),
        ("defmain\r\n  while 1 do\r\n    x = 1\r\ndefc c\r\n  x = 2\r\n", 3, ["Insert endwhile"],
         "defmain\r\n  while 1 do\r\n    x = 1\r\n  endwhile\r\ndefc c\r\n  x = 2\r\n"),
        ("defmain\r\n  sayeror 'x'\r\n", 1, ["Change to sayerror"], "defmain\r\n  sayerror 'x'\r\n"),
        # The include search ignores case: 'Lib.q' finds lib.q, no message.
        ("include 'Lib.q'\r\n", 0, [], None),
        ("include 'nosuch.q'\r\n", 0, [], None),
        # Not certain, so not offered: one endif of two missing leaves the message.
        ("defmain\r\n  if 1 then\r\n    if 2 then\r\n      x = 1\r\n", 5, [], None),
        # Asked about a line without the message.
        ("defmain\r\n  if 1 then\r\n    x = 1\r\n", 0, [], None),
        ("defmain\r\n  x = 1\r\n", 1, [], None),
    ]

    def test_fixes_proved_by_compiling(self):
        write(self.path("lib.q"), "const A = 1\r\n")
        c = self.start()
        a = self.path("a.q")
        for version, (source, line, titles, fixed) in enumerate(self.CASES):
            with self.subTest(source=source):
                if version == 0:
                    c.open(a, source)
                else:
                    c.change(a, source, version + 1)
                r = c.request("textDocument/codeAction", {
                    "textDocument": {"uri": file_uri(a)},
                    "range": {"start": {"line": line, "character": 0}, "end": {"line": line, "character": 0}},
                    "context": {"diagnostics": []}})["result"]
                self.assertEqual([x["title"] for x in r], titles)
                if fixed is not None:
                    self.assertEqual(r[0]["kind"], "quickfix")
                    self.assertEqual(apply_edits(source, r[0]["edit"]["changes"][file_uri(a)]), fixed)
                    self.assertEqual(r[0]["diagnostics"][0]["range"]["start"]["line"], line)
        self.assertEqual(self.files(), ["lib.q"])  # nothing written

    def test_only_other_kinds_and_bad_requests(self):
        c = self.start()
        a = self.path("a.q")
        c.open(a, "defmain\r\n  if 1 then\r\n")
        at = {"textDocument": {"uri": file_uri(a)},
              "range": {"start": {"line": 2, "character": 0}, "end": {"line": 2, "character": 0}}}
        r = c.request("textDocument/codeAction", dict(at, context={"diagnostics": [], "only": ["refactor"]}))
        self.assertEqual(r["result"], [])
        for bad in ({"textDocument": at["textDocument"]}, dict(at, range=5),
                    dict(at, textDocument={"uri": file_uri(self.path("b.q"))})):
            self.assertEqual(c.request("textDocument/codeAction", bad)["error"]["code"], -32602)


if __name__ == "__main__":
    SERVER = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
