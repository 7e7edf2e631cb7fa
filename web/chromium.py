"""Headless Chromium driven through its DevTools protocol over a pipe (--remote-debugging-pipe:
the browser reads NUL-terminated JSON commands on fd 3 and answers on fd 4), so nothing beyond
Debian's chromium and Python's standard library is needed and no port is opened.
"""
import base64
import copy
import itertools
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time


def find_chromium():
    for name in (os.environ.get("FLAK_CHROMIUM", ""), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise SystemExit("browser test: no chromium on PATH (set FLAK_CHROMIUM); scripts/web installs Debian's")


class BrowserError(Exception):
    pass


class Chromium:
    def __init__(self, width, height, scale=1.0, mobile=False, profile_dir=None, autoplay=True):
        # A profile folder handed in outlives this browser: a second one started on it is the
        # same browser reopened (its IndexedDB included).
        self._own_profile = profile_dir is None
        self.profile_dir = profile_dir or tempfile.mkdtemp(prefix="flak-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        args = [find_chromium(), "--headless=new", "--remote-debugging-pipe",
                "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
                "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-extensions",
                "--mute-audio", "--user-data-dir=" + self.profile_dir,
                "--window-size=%d,%d" % (width, height), "about:blank"]
        # autoplay=False keeps a phone's rule: no sound before the user's first gesture.
        if autoplay:
            args.insert(1, "--autoplay-policy=no-user-gesture-required")
        # Chromium refuses to start as root with its sandbox on; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")

        def wire_pipes():
            # Moved out of the way first: a pipe may already sit on fd 3 or 4, and dup2 onto
            # itself would keep its close-on-exec flag.
            reading, writing = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self.proc = subprocess.Popen(args, preexec_fn=wire_pipes, close_fds=False,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._ids = itertools.count(1)  # shared by the tabs opened from this browser
        self._answers = {}
        self._answered = threading.Condition()
        self.events = queue.Queue()
        self.console = []
        threading.Thread(target=self._read, daemon=True).start()

        self._metrics = dict(width=width, height=height, deviceScaleFactor=scale, mobile=mobile)
        self._is_tab = False
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self._attach(page["targetId"])

    def _attach(self, target_id):
        self.session = self.call("Target.attachToTarget", targetId=target_id, flatten=True)["sessionId"]
        self.page("Page.enable")
        self.page("Runtime.enable")
        self.page("Emulation.setDeviceMetricsOverride", **self._metrics)
        if self._metrics["mobile"]:
            self.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def open_tab(self):
        """A second tab of the same browser (same profile, same site storage), driven like this
        one; its console lines are collected with the first tab's. close() on it closes the tab."""
        tab = copy.copy(self)
        tab._is_tab = True
        tab._attach(self.call("Target.createTarget", url="about:blank")["targetId"])
        return tab

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                raw, buffer = buffer.split(b"\0", 1)
                message = json.loads(raw)
                if "id" in message:
                    with self._answered:
                        self._answers[message["id"]] = message
                        self._answered.notify_all()
                else:
                    if message.get("method") == "Runtime.consoleAPICalled":
                        args = message["params"]["args"]
                        self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
                    elif message.get("method") == "Runtime.exceptionThrown":
                        details = message["params"]["exceptionDetails"]
                        self.console.append("exception: " + details.get("exception", {}).get(
                            "description", details.get("text", "")))
                    self.events.put(message)

    def call(self, method, session=None, timeout=60, **params):
        number = next(self._ids)
        message = {"id": number, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.time() + timeout
        with self._answered:
            while number not in self._answers:
                left = deadline - time.time()
                if left <= 0 or self.proc.poll() is not None:
                    raise BrowserError("no answer to %s" % method)
                self._answered.wait(left)
            answer = self._answers.pop(number)
        if "error" in answer:
            raise BrowserError("%s: %s" % (method, answer["error"]))
        return answer.get("result", {})

    def page(self, method, **params):
        return self.call(method, session=self.session, **params)

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def navigate(self, url):
        self.page("Page.navigate", url=url)

    def wait_for(self, expression, timeout, what):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                value = self.evaluate(expression)
            except BrowserError:
                value = None
            if value:
                return value
            time.sleep(0.1)
        raise BrowserError("timed out after %d s waiting for %s; page console:\n  %s" % (
            timeout, what, "\n  ".join(self.console[-30:])))

    def read_file(self, path):
        """A file from the page's in-memory file system (what the game wrote)."""
        encoded = self.evaluate(
            "(() => { const b = Module.FS.readFile(%s); let s = ''; for (let i = 0; i < b.length; i += 32768)"
            " s += String.fromCharCode.apply(null, b.subarray(i, i + 32768)); return btoa(s); })()" % json.dumps(path))
        return base64.b64decode(encoded)

    def screenshot(self):
        return base64.b64decode(self.page("Page.captureScreenshot", format="png")["data"])

    def close(self):
        if self._is_tab:
            try:
                self.page("Page.close")
            except BrowserError:
                pass
            return
        try:
            self.call("Browser.close", timeout=5)
        except BrowserError:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        if self._own_profile:
            shutil.rmtree(self.profile_dir, ignore_errors=True)
