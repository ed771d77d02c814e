"""Headless Chromium for the browser tests, over the DevTools protocol.

Serves a folder on 127.0.0.1, starts Debian's chromium-headless-shell binary
itself (not the wrapper script, so that ending its process group ends every
browser process) with SwiftShader's WebGL, and drives one page: script
evaluation, keys, clicks, screenshots and console messages.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import signal
import socketserver
import subprocess
import tempfile
import threading
import time

import websocket

BROWSER_CANDIDATES = [
    "/usr/lib/chromium/chromium-headless-shell",
    "/usr/lib/chromium/chromium",
]


def find_browser():
    env = os.environ.get("VELLAMOR_CHROMIUM")
    if env:
        return env
    for path in BROWSER_CANDIDATES:
        if os.access(path, os.X_OK):
            return path
    raise RuntimeError("no chromium-headless-shell binary (apt-get install chromium-headless-shell)")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript"})

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class Server:
    """A static server for `root` on a free loopback port."""

    def __init__(self, root):
        handler = functools.partial(QuietHandler, directory=root)
        socketserver.TCPServer.allow_reuse_address = True
        self.httpd = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path=""):
        return "http://127.0.0.1:%d/%s" % (self.port, path)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    def __init__(self, width=1280, height=900, extra_args=()):
        self.profile = tempfile.mkdtemp(prefix="vellamor-chromium-")
        args = [
            find_browser(),
            "--headless", "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
            "--no-first-run", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--disable-quic", "--disable-extensions", "--mute-audio",
            "--autoplay-policy=user-gesture-required",
            "--window-size=%d,%d" % (width, height),
        ] + list(extra_args) + ["about:blank"]
        # Chromium's sandbox refuses to start as root; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.log = open(os.path.join(self.profile, "browser.log"), "wb")
        self.proc = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL, start_new_session=True)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.proc.poll() is not None or time.time() > deadline:
                self.close()
                raise RuntimeError("the browser did not start")
            time.sleep(0.05)
        port = int(open(port_file).read().split()[0])
        targets = self._http_json(port, "/json/list")
        page = next(t for t in targets if t.get("type") == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60,
                                              suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.console = []
        self.send("Runtime.enable")
        self.send("Page.enable")

    @staticmethod
    def _http_json(port, path):
        import urllib.request
        deadline = time.time() + 10
        while True:
            try:
                with urllib.request.urlopen("http://127.0.0.1:%d%s" % (port, path), timeout=5) as r:
                    return json.loads(r.read().decode())
            except OSError:
                if time.time() > deadline:
                    raise
                time.sleep(0.1)

    def _take(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            parts = [a.get("value", a.get("description", "")) for a in message["params"]["args"]]
            self.console.append(" ".join(str(p) for p in parts))
        elif "method" in message:
            self.events.append(message)

    def send(self, method, params=None, timeout=60):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params or {}}))
        deadline = time.time() + timeout
        while True:
            self.ws.settimeout(max(0.1, deadline - time.time()))
            message = json.loads(self.ws.recv())
            if message.get("id") == my_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._take(message)

    def pump(self, seconds):
        """Reads events for `seconds` (the page keeps running meanwhile)."""
        end = time.time() + seconds
        while time.time() < end:
            self.ws.settimeout(max(0.01, end - time.time()))
            try:
                self._take(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                break

    def evaluate(self, expression, await_promise=False, timeout=60):
        r = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                           "awaitPromise": await_promise}, timeout=timeout)
        if "exceptionDetails" in r:
            raise RuntimeError("page error: %s" % json.dumps(r["exceptionDetails"])[:800])
        return r["result"].get("value")

    def wait_for(self, expression, timeout=30, interval=0.05):
        """Polls until `expression` is truthy; returns its value."""
        deadline = time.time() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.time() > deadline:
                raise TimeoutError("waited %ds for %s" % (timeout, expression))
            self.pump(interval)

    def navigate(self, url):
        self.console = []
        self.send("Page.navigate", {"url": url})

    def key(self, code, key, vk, kind="both"):
        base = {"code": code, "key": key, "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk}
        if kind in ("both", "down"):
            self.send("Input.dispatchKeyEvent", dict(base, type="rawKeyDown"))
        if kind in ("both", "up"):
            self.send("Input.dispatchKeyEvent", dict(base, type="keyUp"))

    def click(self, x, y):
        # The browser's pointer starts at (0, 0): without a move first, the
        # click's own jump arrives as movement once Pointer Lock is on.
        self.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y,
                                                   "button": "left", "clickCount": 1})

    def set_files(self, selector, paths):
        """Picks `paths` in the file input `selector`, as the player's dialog would."""
        node = self.send("Runtime.evaluate", {"expression": "document.querySelector(%r)" % selector})
        self.send("DOM.setFileInputFiles", {"files": paths,
                                            "objectId": node["result"]["objectId"]})

    def screenshot(self, path, clip=None):
        params = {"format": "png"}
        if clip:
            params["clip"] = dict(clip, scale=1)
        data = self.send("Page.captureScreenshot", params)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            if getattr(self, "ws", None):
                self.ws.close()
        except Exception:
            pass
        if self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGTERM)
                self.proc.wait(timeout=10)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                try:
                    os.killpg(self.proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                self.proc.wait()
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)
