#!/usr/bin/env python3
"""The server's command line, as the other programs of the system answer
theirs, and a file name with a line end in a diagnostic's message.
Usage: command_line_test.py QTAV_LSP"""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import protocol_test  # noqa: E402
from lsp_client import file_uri  # noqa: E402

USAGE = b"usage: qtav-lsp [--stdio]\n"


def run(*words, stdout=subprocess.PIPE):
    return subprocess.run([protocol_test.SERVER] + list(words), stdin=subprocess.DEVNULL, stdout=stdout,
                          stderr=subprocess.PIPE, timeout=10)


class CommandLine(unittest.TestCase):
    def test_wrong_words_give_the_usage_and_status_2(self):
        for words in (["--bogus"], ["--stdio", "x.q"], ["-v"]):
            with self.subTest(words=words):
                p = run(*words)
                self.assertEqual((p.returncode, p.stdout), (2, b""))
                self.assertEqual(p.stderr, b"qtav-lsp: unknown word " + words[-1].encode() + b"\n" + USAGE)

    def test_help_and_version_win_and_a_lost_answer_is_status_1(self):
        p = run("--bogus", "--help")
        self.assertEqual((p.returncode, p.stderr), (0, b""))
        self.assertTrue(p.stdout.startswith(USAGE))
        self.assertIn(b"--version", p.stdout)
        p = run("--version")
        self.assertEqual((p.returncode, p.stdout, p.stderr), (0, b"qtav-lsp 6.03b\n", b""))
        with open("/dev/full", "wb") as full:
            p = run("--version", stdout=full)
        self.assertEqual((p.returncode, p.stderr),
                         (1, b"qtav-lsp: cannot write to standard output: No space left on device\n"))


class LineEndInName(protocol_test.ServerCase):
    def test_message_stays_one_line(self):
        odd = self.path("x\ny")
        os.mkdir(odd)
        protocol_test.write(os.path.join(odd, "c.q"), "defmain\r\n  z = )\r\n")
        a = self.path("a.q")
        c = self.start({"tavpath": [odd]})
        c.open(a, "include 'c.q'\r\n")
        d = c.diagnostics(file_uri(a))
        self.assertEqual([x["message"] for x in d], ["In x\\ny/c.q, line 2, col 7: Invalid expression"])


if __name__ == "__main__":
    protocol_test.SERVER = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
