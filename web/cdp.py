"""A small DevTools-protocol client for Debian's chromium, on Python's standard library alone: it starts the
browser headless, speaks the protocol over a hand-written websocket, and keeps the page's console lines."""
import base64
import json
import os
import queue
import re
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time
import urllib.request


class BrowserError(Exception):
    pass


class WebSocket:
    """The client side of RFC 6455: text frames, masked, with ping answered and fragments joined."""

    def __init__(self, url, timeout=30):
        m = re.match(r"ws://([^:/]+):(\d+)(/.*)", url)
        if not m:
            raise BrowserError(f"not a websocket address: {url}")
        host, port, path = m.group(1), int(m.group(2)), m.group(3)
        self.sock = socket.create_connection((host, port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise BrowserError("the browser closed the websocket during the handshake")
            head += chunk
        status, self.buffer = head.split(b"\r\n\r\n", 1)
        if b" 101 " not in status.split(b"\r\n", 1)[0]:
            raise BrowserError(f"websocket refused: {status[:80]!r}")
        self.sock.settimeout(None)
        self.lock = threading.Lock()

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 16)
            if not chunk:
                raise EOFError
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def send(self, text, opcode=1):
        data = text.encode() if isinstance(text, str) else text
        head = bytes([0x80 | opcode])
        n = len(data)
        if n < 126:
            head += bytes([0x80 | n])
        elif n < 1 << 16:
            head += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            head += bytes([0x80 | 127]) + struct.pack(">Q", n)
        mask = os.urandom(4)
        body = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
        with self.lock:
            self.sock.sendall(head + mask + body)

    def receive(self):
        message = b""
        while True:
            b0, b1 = self._read(2)
            opcode, n = b0 & 0x0F, b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            mask = self._read(4) if b1 & 0x80 else None
            data = self._read(n)
            if mask:
                data = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
            if opcode == 8:
                raise EOFError
            if opcode == 9:
                self.send(data, opcode=10)
                continue
            if opcode == 10:
                continue
            message += data
            if b0 & 0x80:
                return message.decode("utf-8", "replace")

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


class Browser:
    """Debian's chromium, headless with software WebGL, one page driven through the protocol."""

    def __init__(self, width=1280, height=720, extra_flags=(), start_tries=3, log=print):
        self.log = log
        self.width, self.height = width, height
        self.console = []
        self.console_lock = threading.Condition()
        self.replies = {}
        self.events = queue.Queue()
        self.next_id = 1
        self.profile = tempfile.mkdtemp(prefix="veka-chromium-")
        last = None
        for attempt in range(1, start_tries + 1):
            try:
                self._start(extra_flags)
                return
            except BrowserError as e:
                last = e
                self.log(f"web-test: the browser did not start (try {attempt} of {start_tries}): {e}")
                self._stop_process()
                time.sleep(2 * attempt)
        raise BrowserError(f"chromium could not be started: {last}")

    def _start(self, extra_flags):
        exe = shutil.which("chromium")
        if not exe:
            raise BrowserError("chromium is missing (scripts/install-deps.sh --web-test installs it)")
        flags = ["--headless=new", "--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                 "--ignore-gpu-blocklist", "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                 "--disable-background-networking", "--autoplay-policy=no-user-gesture-required",
                 "--remote-debugging-port=0", "--remote-debugging-address=127.0.0.1",
                 f"--user-data-dir={self.profile}", f"--window-size={self.width},{self.height}", *extra_flags,
                 "about:blank"]
        self.proc = subprocess.Popen([exe, *flags], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, text=True)
        found = queue.Queue()

        def read_stderr():
            for line in self.proc.stderr:
                m = re.search(r"DevTools listening on (ws://\S+)", line)
                if m:
                    found.put(m.group(1))
        threading.Thread(target=read_stderr, daemon=True).start()
        try:
            browser_ws = found.get(timeout=30)
        except queue.Empty:
            raise BrowserError("no DevTools address within 30 s")
        port = int(re.match(r"ws://[^:]+:(\d+)", browser_ws).group(1))
        page_ws = None
        for _ in range(50):
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=5) as r:
                    pages = [t for t in json.load(r) if t.get("type") == "page"]
                if pages:
                    page_ws = pages[0]["webSocketDebuggerUrl"]
                    break
            except OSError:
                pass
            time.sleep(0.2)
        if not page_ws:
            raise BrowserError("the browser shows no page")
        self.ws = WebSocket(page_ws)
        threading.Thread(target=self._pump, daemon=True).start()
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=self.width, height=self.height, deviceScaleFactor=1,
                  mobile=False)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def _pump(self):
        try:
            while True:
                msg = json.loads(self.ws.receive())
                if "id" in msg:
                    answer = self.replies.get(msg["id"])
                    if answer:
                        answer.put(msg)
                elif msg.get("method") == "Runtime.consoleAPICalled":
                    text = " ".join(str(a.get("value", a.get("description", ""))) for a in msg["params"]["args"])
                    with self.console_lock:
                        self.console.append((time.monotonic(), text))
                        self.console_lock.notify_all()
                elif msg.get("method") == "Runtime.exceptionThrown":
                    d = msg["params"]["exceptionDetails"]
                    text = d.get("exception", {}).get("description") or d.get("text", "")
                    with self.console_lock:
                        self.console.append((time.monotonic(), "page exception: " + text))
                        self.console_lock.notify_all()
                else:
                    self.events.put(msg)
        except (EOFError, OSError, ValueError):
            with self.console_lock:
                self.console.append((time.monotonic(), "web-test: the connection to the browser closed"))
                self.console_lock.notify_all()

    def call(self, method, timeout=60, **params):
        i = self.next_id
        self.next_id += 1
        answer = self.replies[i] = queue.Queue()
        self.ws.send(json.dumps({"id": i, "method": method, "params": params}))
        try:
            reply = answer.get(timeout=timeout)
        except queue.Empty:
            raise BrowserError(f"{method}: no answer within {timeout} s")
        finally:
            self.replies.pop(i, None)
        if reply is None or "error" in reply:
            raise BrowserError(f"{method}: {reply and reply['error']}")
        return reply.get("result", {})

    def evaluate(self, expression, timeout=60):
        r = self.call("Runtime.evaluate", timeout=timeout, expression=expression, returnByValue=True,
                      awaitPromise=True)
        if "exceptionDetails" in r:
            raise BrowserError(f"page script failed: {r['exceptionDetails'].get('text')}: {expression[:80]}")
        return r.get("result", {}).get("value")

    def navigate(self, url):
        with self.console_lock:
            self.console.clear()
        self.call("Page.navigate", url=url)

    def wait_console(self, pattern, timeout, since=0):
        """The first console line from index `since` matching `pattern`, as (index, match); None on timeout."""
        rx = re.compile(pattern)
        end = time.monotonic() + timeout
        with self.console_lock:
            while True:
                for i in range(since, len(self.console)):
                    m = rx.search(self.console[i][1])
                    if m:
                        return i, m
                left = end - time.monotonic()
                if left <= 0:
                    return None
                self.console_lock.wait(left)

    def lines(self):
        with self.console_lock:
            return [t for _, t in self.console]

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1}
                               for i, (x, y) in enumerate(points)])

    def tap(self, x, y):
        self.touch("touchStart", [(x, y)])
        time.sleep(0.12)
        self.touch("touchEnd", [])

    def swipe(self, start, end, seconds=0.18, steps=6, fingers=1, spread=40):
        """`fingers` fingers side by side from `start` to `end`."""
        def at(t):
            x = start[0] + (end[0] - start[0]) * t
            y = start[1] + (end[1] - start[1]) * t
            return [(x + (k - (fingers - 1) / 2) * spread, y) for k in range(fingers)]
        self.touch("touchStart", at(0))
        for s in range(1, steps + 1):
            time.sleep(seconds / steps)
            self.touch("touchMove", at(s / steps))
        self.touch("touchEnd", [])

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def _stop_process(self):
        proc = getattr(self, "proc", None)
        if proc and proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait(10)

    def close(self):
        if getattr(self, "ws", None):
            self.ws.close()
        self._stop_process()
        shutil.rmtree(self.profile, ignore_errors=True)
