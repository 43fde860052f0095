"""A small Language Server Protocol client for the tests: starts a server,
frames messages, and waits for answers and notifications."""
import json
import queue
import subprocess
import threading
import time


class Message(dict):
    """A message as received: `arrived` is the perf_counter time its last
    byte was read, `decode_ms` how long the client then took to decode it."""
    arrived = 0.0
    decode_ms = 0.0


def frame(obj):
    body = json.dumps(obj).encode()
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


def file_uri(path):
    from urllib.parse import quote
    return "file://" + quote(path)


class Client:
    def __init__(self, program, cwd=None):
        self.proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, cwd=cwd)
        self.incoming = queue.Queue()
        self.next_id = 1
        self.backlog = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        out = self.proc.stdout
        while True:
            length = None
            while True:
                line = out.readline()
                if not line:
                    self.incoming.put(None)
                    return
                line = line.strip()
                if not line:
                    break
                name, _, value = line.partition(b":")
                if name.lower() == b"content-length":
                    length = int(value)
            body = out.read(length)
            arrived = time.perf_counter()
            m = Message(json.loads(body))
            m.arrived = arrived
            m.decode_ms = (time.perf_counter() - arrived) * 1000
            self.incoming.put(m)

    def raw(self, data):
        self.proc.stdin.write(data)
        self.proc.stdin.flush()

    def send_timed(self, obj):
        """Sends a message and returns the perf_counter time just before its
        first byte was written (its encoding done)."""
        data = frame(obj)
        start = time.perf_counter()
        self.raw(data)
        return start

    def send(self, obj):
        self.raw(frame(obj))

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})

    def request(self, method, params, timeout=10):
        return self.timed_request(method, params, timeout)[0]

    def timed_request(self, method, params, timeout=10):
        """The reply and the ms from sending the request to the arrival of
        the reply's last byte (the client's decoding left out)."""
        rid = self.next_id
        self.next_id += 1
        start = self.send_timed({"jsonrpc": "2.0", "id": rid, "method": method, "params": params})
        reply = self.wait(lambda m: m.get("id") == rid and "method" not in m, timeout)
        return reply, (reply.arrived - start) * 1000

    def wait(self, match, timeout=10):
        for i, m in enumerate(self.backlog):
            if match(m):
                return self.backlog.pop(i)
        end = time.time() + timeout
        while True:
            left = end - time.time()
            if left <= 0:
                raise AssertionError("no matching message within %ss" % timeout)
            try:
                m = self.incoming.get(timeout=left)
            except queue.Empty:
                continue
            if m is None:
                raise AssertionError("server closed its output")
            if match(m):
                return m
            self.backlog.append(m)

    def publication(self, uri, timeout=10):
        return self.wait(lambda m: m.get("method") == "textDocument/publishDiagnostics"
                         and m["params"]["uri"] == uri, timeout)["params"]

    def diagnostics(self, uri, timeout=10):
        return self.publication(uri, timeout)["diagnostics"]

    def initialize(self, root, options=None, capabilities=None, root_uri=None):
        params = {"processId": None, "rootUri": root_uri or file_uri(root), "capabilities": capabilities or {}}
        if options is not None:
            params["initializationOptions"] = options
        r = self.request("initialize", params)
        self.notify("initialized", {})
        return r

    def open(self, path, text, version=1, uri=None):
        self.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri or file_uri(path), "languageId": "q", "version": version, "text": text}})

    def change(self, path, text, version):
        """Sends the whole new text; returns the time of sending (send_timed)."""
        params = {"textDocument": {"uri": file_uri(path), "version": version}, "contentChanges": [{"text": text}]}
        return self.send_timed({"jsonrpc": "2.0", "method": "textDocument/didChange", "params": params})

    def finish(self, timeout=10):
        self.request("shutdown", None)
        self.notify("exit", None)
        return self.proc.wait(timeout)
