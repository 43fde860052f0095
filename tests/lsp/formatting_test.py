#!/usr/bin/env python3
"""textDocument/formatting and rangeFormatting over the protocol: the
edits qtav-fmt's engine proves, whole lines, and only those that touch
the range. Usage: formatting_test.py QTAV_LSP"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lsp_client import Client, file_uri  # noqa: E402

SERVER = None
OPTIONS = {"tabSize": 3, "insertSpaces": True}


def apply(text, edits):
    """The text with the edits made (line-based positions, last first)."""
    lines = text.split("\n")
    offsets = [0]
    for line in lines[:-1]:
        offsets.append(offsets[-1] + len(line) + 1)

    def at(p):
        return offsets[p["line"]] + p["character"] if p["line"] < len(offsets) else len(text)
    for e in sorted(edits, key=lambda e: at(e["range"]["start"]), reverse=True):
        text = text[:at(e["range"]["start"])] + e["newText"] + text[at(e["range"]["end"]):]
    return text


class Formatting(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        self.client = Client(SERVER, cwd=self.root)
        caps = self.client.initialize(self.root, capabilities={"general": {"positionEncodings": ["utf-8"]}})
        self.caps = caps["result"]["capabilities"]

    def tearDown(self):
        self.client.finish()
        self.dir.cleanup()

    def open(self, name, text):
        path = os.path.join(self.root, name)
        with open(path, "w") as f:
            f.write(text)
        self.client.open(path, text)
        return {"uri": file_uri(path)}

    def test_the_document_is_formatted_with_whole_line_edits(self):
        self.assertTrue(self.caps["documentFormattingProvider"])
        self.assertTrue(self.caps["documentRangeFormattingProvider"])
        text = "defc x\nsayerror  'a'\nif 1 then\nsayerror 'b'\nendif"
        doc = self.open("a.q", text)
        edits = self.client.request("textDocument/formatting", {"textDocument": doc, "options": OPTIONS})["result"]
        self.assertTrue(all(e["range"]["start"]["character"] == 0 for e in edits))
        self.assertEqual(apply(text, edits),
                         "defc x\n   sayerror 'a'\n   if 1 then\n      sayerror 'b'\n   endif\n")

    def test_the_editors_indentation_is_used(self):
        doc = self.open("b.q", "defc x\nsayerror 'a'\n")
        edits = self.client.request("textDocument/formatting",
                                    {"textDocument": doc, "options": {"tabSize": 4, "insertSpaces": False}})["result"]
        self.assertEqual(apply("defc x\nsayerror 'a'\n", edits), "defc x\n\tsayerror 'a'\n")

    def test_a_range_takes_only_the_changes_it_touches(self):
        text = "defc x\nsayerror  'a'\nsayerror 'b'\ndefc y\nsayerror  'c'\n"
        doc = self.open("c.q", text)
        rng = {"start": {"line": 4, "character": 0}, "end": {"line": 4, "character": 3}}
        edits = self.client.request("textDocument/rangeFormatting",
                                    {"textDocument": doc, "range": rng, "options": OPTIONS})["result"]
        self.assertEqual(apply(text, edits), "defc x\nsayerror  'a'\nsayerror 'b'\ndefc y\n   sayerror 'c'\n")

    def test_a_document_that_does_not_compile_gets_no_edit(self):
        doc = self.open("d.q", "defc x\nsayerror 'a\n")
        edits = self.client.request("textDocument/formatting", {"textDocument": doc, "options": OPTIONS})["result"]
        self.assertEqual(edits, [])


if __name__ == "__main__":
    SERVER = sys.argv.pop(1)
    unittest.main()
