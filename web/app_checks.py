"""The browser test's checks of the page as an installed web app (browser-test.py calls run()):
  1. installable: Chromium reports no installability errors and reads the manifest's name,
     display, orientation and icons; the server sends content-addressed files as immutable and
     revalidates the rest (304 on a second ask);
  2. offline: after one visit the page starts and plays with the server gone; a new build on the
     server is picked up on the next load and the old build's cache deleted; a new build whose
     files are not all there is not half installed (the old one plays on, whole);
  3. two tabs of one browser (driven with a mouse, which never takes the page full screen): only
     the first saves; the second says so on screen and offers to take over, which reloads it holding the profile, and the first is told it no longer saves;
  4. leaving: the exit prompt's OK ends the game with the profile kept, and the page offers to
     play again, which starts the game anew;
  5. replays: a desktop recording plays back in the page as recorded, and a recording made in the
     page (downloaded through its button) plays back on the desktop as recorded.
Each starts its own server on its own port (so each is its own origin, with its own worker).
"""
import importlib.util
import json
import os
import shutil
import subprocess
import time
import urllib.request

from chromium import BrowserError, Chromium

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 960, 640
NOTICE_TAG = 1547  # GameNotices::kDialogTag
EXIT_PROMPT_TAG = 1546  # GameLayer::kExitPromptTag


class Server:
    """web/serve.py on a free port, serving ROOT (a symlink the test may point elsewhere)."""

    def __init__(self, root, port=0, extra=None):
        args = ["/usr/bin/python3", os.path.join(HERE, "serve.py"), root, str(port)] + ([extra] if extra else [])
        self.proc = subprocess.Popen(args, stdout=subprocess.PIPE)
        self.base = self.proc.stdout.readline().decode().strip()
        self.port = int(self.base.rstrip("/").rsplit(":", 1)[1])

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def point_at(link, site):
    tmp = link + ".new"
    if os.path.lexists(tmp):
        os.remove(tmp)
    os.symlink(site, tmp)
    os.replace(tmp, link)


def scene(tab):
    text = tab.evaluate("Module._engine_web_scene_json ? Module.UTF8ToString(Module._engine_web_scene_json()) : ''")
    return json.loads(text) if text else {}


def nodes(node):
    yield node
    for child in node.get("children", []):
        yield from nodes(child)


def top_classes(tree):
    return [child.get("class") for child in tree.get("children", [])]


def by_tag(tree, tag):
    return next((n for n in nodes(tree) if n.get("tag") == tag), None)


def texts(node):
    return " ".join(n.get("text", "") for n in nodes(node) if n.get("text")) if node else ""


def buttons(node):
    """The buttons under node, left to right."""
    found = [n for n in nodes(node) if n.get("class") == "UIButtonObject"] if node else []
    return sorted(found, key=lambda n: n["worldX"])


def click(tab, x, y):
    """A mouse click at design point (x, y) (y up) on a 960x640 page: the pointer comes over the
    canvas first, as a real one does (the game takes presses only from a pointer it has seen)."""
    tab.page("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=HEIGHT - y)
    for kind in ("mousePressed", "mouseReleased"):
        tab.page("Input.dispatchMouseEvent", type=kind, x=x, y=HEIGHT - y, button="left", clickCount=1)
        time.sleep(0.05)


def click_node(tab, node):
    """A click on the middle of a node (its world point is its anchor's)."""
    scale_x, scale_y = node.get("scaleX", 1), node.get("scaleY", 1)
    click(tab, node["worldX"] + (0.5 - node.get("anchorX", 0.5)) * node["width"] * scale_x,
          node["worldY"] + (0.5 - node.get("anchorY", 0.5)) * node["height"] * scale_y)


def wait_scene(tab, predicate, timeout, what):
    deadline = time.time() + timeout
    while time.time() < deadline:
        try:
            tree = scene(tab)
        except (BrowserError, ValueError):
            tree = {}
        if tree and predicate(tree):
            return tree
        time.sleep(0.2)
    raise BrowserError("timed out after %d s waiting for %s; page console:\n  %s"
                       % (timeout, what, "\n  ".join(tab.console[-20:])))


def start_game(tab, url):
    tab.navigate(url)
    tab.wait_for("window.flakFirstFrameMs", 90, "the first frame of " + url)
    return wait_scene(tab, lambda t: "GameStartLayer" in top_classes(t), 30, "the start screen")


def stored_profile(tab):
    """The profile as the site keeps it in IndexedDB (IDBFS's database for /profile), or None."""
    return tab.evaluate("""new Promise(done => {
      const open = indexedDB.open('/profile');
      open.onerror = () => done(null);
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) return done(null);
        const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/profile/profile.dat');
        get.onsuccess = () => done(get.result ? new TextDecoder().decode(get.result.contents) : null);
        get.onerror = () => done(null);
      };
    })""")


def installable(check, site, work):
    server = Server(site)
    browser = Chromium(WIDTH, HEIGHT)
    try:
        start_game(browser, server.base + "index.html")
        errors = browser.page("Page.getInstallabilityErrors")["installabilityErrors"]
        check(errors == [], "the page is installable as an app (installability errors: %s)"
              % (", ".join(e["errorId"] for e in errors) or "none"))
        manifest = browser.page("Page.getAppManifest")
        data = json.loads(manifest.get("data") or "{}")
        check(not manifest.get("errors") and data.get("name") == "铁甲防空" and data.get("short_name")
              and data.get("display") == "fullscreen" and data.get("orientation") == "landscape"
              and data.get("theme_color") and data.get("background_color") and data.get("start_url"),
              "the manifest names 铁甲防空, full screen and sideways, with its colours and start")
        icons = browser.evaluate("""Promise.all(%s.map(icon => fetch(icon.src).then(r => r.blob())
            .then(createImageBitmap).then(b => [icon.sizes, icon.purpose || 'any', b.width + 'x' + b.height])))"""
                                 % json.dumps(data.get("icons", [])))
        check(sorted(icons) == [["192x192", "any", "192x192"], ["512x512", "any", "512x512"],
                                ["512x512", "maskable", "512x512"]],
              "its icons are 192 and 512 px pictures, and a maskable 512 px one (%s)" % icons)
        apple = browser.evaluate("document.querySelector('link[rel=apple-touch-icon]').href")
        check(urllib.request.urlopen(apple).status == 200, "the page links an Apple touch icon")
    finally:
        browser.close()

    # What the server tells browsers to keep: named-after-content files for ever, the rest
    # revalidated, and an unchanged one answered without its body.
    names = json.loads(open(os.path.join(site, "sw.js")).read().split("var FLAK_PRECACHE = ", 1)[1].split(";", 1)[0])
    script = next(n for n in names if n.endswith(".js"))
    with urllib.request.urlopen(server.base + script) as answer:
        check("immutable" in answer.headers.get("Cache-Control", ""), "%s is sent as immutable" % script)
    with urllib.request.urlopen(server.base + "index.html") as answer:
        tag = answer.headers.get("ETag")
        check(answer.headers.get("Cache-Control") == "no-cache" and tag, "the page is sent to be revalidated")
    again = urllib.request.Request(server.base + "index.html", headers={"If-None-Match": tag})
    try:
        status = urllib.request.urlopen(again).status
    except urllib.error.HTTPError as answer:
        status = answer.code
    check(status == 304, "an unchanged page is answered 304 (got %s)" % status)
    server.stop()


def seal_variant(site, flak, work, name, damage=None):
    """Another build: the linked page with one byte more in its script, sealed as scripts/web
    does; `damage` removes a file of it from the site afterwards."""
    spec = importlib.util.spec_from_file_location("seal_site", os.path.join(HERE, "seal-site.py"))
    seal = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(seal)
    out = os.path.dirname(site)
    page = os.path.join(work, name + "-page")
    shutil.copytree(os.path.join(out, "page"), page)
    with open(os.path.join(page, "index.js"), "a") as f:
        f.write("\n// %s\n" % name)
    variant = os.path.join(work, name)
    seal.seal(page, os.path.join(out, "packs"), os.path.join(os.path.dirname(flak), "icons"), variant)
    if damage:
        for entry in os.listdir(variant):
            if entry.startswith(damage) and not entry.startswith("index.html"):
                os.remove(os.path.join(variant, entry))
    return variant


def cache_names(tab):
    return sorted(tab.evaluate("caches.keys()"))


def build_of(tab):
    return tab.evaluate("typeof flakFiles !== 'undefined' && flakFiles.build")


def offline(check, site, flak, work, figures):
    root = os.path.join(work, "served")
    point_at(root, site)
    server = Server(root)
    base = server.base
    profile = os.path.join(work, "offline-profile")
    browser = Chromium(WIDTH, HEIGHT, profile_dir=profile)
    try:
        start_game(browser, base + "index.html")
        online_ms = browser.evaluate("window.flakFirstFrameMs")
        first_build = build_of(browser)
        pack = browser.evaluate("Module.flakAssetPack.pack")
        kept = "caches.open('flak-%s').then(c => c.match('%s')).then(r => !!r)" % (first_build, pack)
        check(browser.wait_for("navigator.serviceWorker.controller !== null || (%s)" % kept, 60, "the worker")
              and browser.wait_for(kept, 60, "the pack kept"), "after one visit the worker keeps the build and its pack")
        # A second visit online asks the server for the page only.
        start_game(browser, base + "index.html")
        sent = browser.evaluate("performance.getEntriesByType('navigation').concat(performance.getEntriesByType("
                                "'resource')).reduce((sum, e) => sum + (e.transferSize || 0), 0)")
        figures["second visit online, bytes transferred"] = sent
        check(sent < 50000, "a second visit transfers only what changed (%d bytes)" % sent)
    finally:
        browser.close()
    server.stop()

    # The network is gone: the same browser opened again on the same address.
    browser = Chromium(WIDTH, HEIGHT, profile_dir=profile)
    try:
        start_game(browser, base + "index.html")
        offline_ms = browser.evaluate("window.flakFirstFrameMs")
        figures["first frame online, ms"] = round(online_ms)
        figures["first frame offline, ms"] = round(offline_ms)
        print("figures: first frame online %d ms, offline %d ms" % (online_ms, offline_ms), flush=True)
        check(True, "with the server gone the page starts on the start screen")
        start = next(b for b in buttons(scene(browser)) if b["worldY"] < 200)
        click_node(browser, start)
        wait_scene(browser, lambda t: "GameStartLayer" not in top_classes(t) and "TransitionFade" not in
                   [n.get("class") for n in [t]], 40, "the screen after the start button")
        check(True, "and the start button leads on, offline")
    except BrowserError as error:
        check(False, "the page plays offline: %s" % error)
    finally:
        browser.close()

    # A new build on the server, at the same address: the next load installs it beside the old
    # one, the one after runs it, and the old build's cache is gone.
    second = seal_variant(site, flak, work, "second-build")
    broken = seal_variant(site, flak, work, "broken-build", damage="index.")  # its script and wasm
    point_at(root, second)
    server = Server(root, port=int(base.rstrip("/").rsplit(":", 1)[1]))
    browser = Chromium(WIDTH, HEIGHT, profile_dir=profile)
    try:
        new_build = json.loads(open(os.path.join(second, "index.html")).read().split(
            "var flakFiles = ", 1)[1].split(";", 1)[0])["build"]
        start_game(browser, base + "index.html")
        browser.wait_for("caches.keys().then(k => k.includes('flak-%s') && !k.includes('flak-%s'))"
                         % (new_build, first_build), 60, "the new build's cache in place of the old one")
        start_game(browser, base + "index.html")
        check(build_of(browser) == new_build and cache_names(browser) == sorted(["flak-device", "flak-" + new_build]),
              "a new build is picked up on the next load and the old cache deleted (%s)" % cache_names(browser))
        # A build whose script and wasm are missing cannot install: the one before plays on.
        point_at(root, broken)
        start_game(browser, base + "index.html")
        time.sleep(3)
        start_game(browser, base + "index.html")
        check(build_of(browser) == new_build and cache_names(browser) == sorted(["flak-device", "flak-" + new_build]),
              "a build that cannot be fetched whole is not installed; the one before plays on whole (%s)"
              % cache_names(browser))
    except BrowserError as error:
        check(False, "a new build: %s" % error)
    finally:
        browser.close()
        server.stop()


def two_tabs(check, site, work):
    server = Server(site)
    browser = Chromium(WIDTH, HEIGHT)
    first, second = browser, None
    try:
        start_game(first, server.base + "index.html")
        check(first.evaluate("Module.engineProfileHeld") is True and by_tag(scene(first), NOTICE_TAG) is None,
              "the first tab holds the profile, and says nothing about it")
        before = first.read_file("/profile/profile.dat").decode()

        second = browser.open_tab()
        start_game(second, server.base + "index.html")
        check(second.evaluate("Module.engineProfileHeld") is False, "a second tab of the site does not hold it")
        tree = wait_scene(second, lambda t: by_tag(t, NOTICE_TAG) is not None, 20, "the notice in the second tab")
        notice = by_tag(tree, NOTICE_TAG)
        check("存档正在另一个页面中使用" in texts(notice) and "接管" in texts(notice) and len(buttons(notice)) == 2,
              "the second tab says so in a dialog and offers to take over (%s)" % texts(notice))
        # Cancel: it plays on without saving. Its start button makes a new player's progress,
        # which must not reach the browser's copy, not even when the tab is hidden.
        click_node(second, buttons(notice)[1])
        wait_scene(second, lambda t: by_tag(t, NOTICE_TAG) is None, 10, "the notice closed")
        check(second.evaluate("document.fullscreenElement") is None,
              "a mouse click leaves a desktop's window as it is (full screen is a phone's, from a touch)")
        click_node(second, next(b for b in buttons(scene(second)) if b["worldY"] < 200))
        wait_scene(second, lambda t: "GameStartLayer" not in top_classes(t), 30, "the second tab past the start")
        time.sleep(2)
        second.evaluate("Object.defineProperty(document, 'hidden', {value: true, configurable: true});"
                        "document.dispatchEvent(new Event('visibilitychange')); true")
        time.sleep(1)
        # The first tab was hidden behind the second one, and kept its profile then.
        check(stored_profile(first) == before, "the second tab saves nothing over the first tab's profile")

        # Take over: the second tab reloads holding the profile, read afresh.
        second.navigate(server.base + "index.html")
        tree = wait_scene(second, lambda t: by_tag(t, NOTICE_TAG) is not None, 60, "the notice again")
        click_node(second, buttons(by_tag(tree, NOTICE_TAG))[0])
        second.wait_for("window.flakFirstFrameMs && Module.engineProfileHeld === true", 60, "the second tab reloaded")
        check(by_tag(scene(second), NOTICE_TAG) is None, "taking over reloads the second tab, holding the profile")
        first.page("Page.bringToFront")
        tree = wait_scene(first, lambda t: by_tag(t, NOTICE_TAG) is not None, 20, "the notice in the first tab")
        check("另一个页面接管了存档" in texts(by_tag(tree, NOTICE_TAG)) and first.evaluate("Module.engineProfileHeld") is False,
              "the first tab is told it no longer saves (%s)" % texts(by_tag(tree, NOTICE_TAG)))
        # The tab holding the profile now saves.
        second.page("Page.bringToFront")
        click_node(second, next(b for b in buttons(scene(second)) if b["worldY"] < 200))
        check(eventually(lambda: stored_profile(second) != before, 30), "and the tab that took over saves")
    except BrowserError as error:
        check(False, "two tabs: %s" % error)
    finally:
        if second:
            second.close()
        browser.close()
        server.stop()


def eventually(condition, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if condition():
            return True
        time.sleep(0.3)
    return False


def leaving(check, site, out):
    server = Server(site, extra=os.path.join(HERE, "tests"))
    browser = Chromium(WIDTH, HEIGHT)
    try:
        # Through the first battle to the main screen, where the back key asks to leave.
        browser.navigate(server.base + "index.html?script=first-visit.txt")
        browser.wait_for("window.flakScriptResult", 240, "the end of first-visit.txt")
        wait_scene(browser, lambda t: "GameMainScene" in top_classes(t), 30, "the main screen")
        browser.page("Input.dispatchKeyEvent", type="rawKeyDown", key="Escape", code="Escape", windowsVirtualKeyCode=27)
        browser.page("Input.dispatchKeyEvent", type="keyUp", key="Escape", code="Escape", windowsVirtualKeyCode=27)
        tree = wait_scene(browser, lambda t: by_tag(t, EXIT_PROMPT_TAG) is not None, 20, "the exit prompt")
        click_node(browser, buttons(by_tag(tree, EXIT_PROMPT_TAG))[0])
        browser.wait_for("!!document.getElementById('flak-play-again')", 20, "the play-again box")
        with open(os.path.join(out, "web-ended.png"), "wb") as f:
            f.write(browser.screenshot())
        check(browser.evaluate("document.getElementById('flak-ended').innerText.includes('再玩一次')")
              and browser.evaluate("Module.engineProfileSaveIdle()") and stored_profile(browser),
              "the exit prompt's OK ends the game with the profile kept, and the page offers to play again")
        box = browser.evaluate("(() => { const r = document.getElementById('flak-play-again')"
                               ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        for kind in ("mousePressed", "mouseReleased"):
            browser.page("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1], button="left", clickCount=1)
        browser.wait_for("!document.getElementById('flak-ended') && window.flakFirstFrameMs", 60, "the game again")
        wait_scene(browser, lambda t: "GameStartLayer" in top_classes(t), 30, "the start screen again")
        check(True, "playing again starts the game anew")
    except BrowserError as error:
        check(False, "leaving the page: %s" % error)
    finally:
        browser.close()
        server.stop()


def run(check, site, flak, out, work):
    figures = {}
    installable(check, site, work)
    offline(check, site, flak, work, figures)
    two_tabs(check, site, work)
    leaving(check, site, out)
    replays(check, site, flak, out, work)
    with open(os.path.join(out, "app-figures.json"), "w") as f:
        json.dump(figures, f, indent=1)


def replays(check, site, flak, out, work):
    """Recordings verified across the builds: the desktop's in the page, the page's on the desktop.
    Each holds a fight (shells, bullets and missiles at angles), where a last-bit difference in the
    two builds' arithmetic shows within its first ten seconds: a scripted session at the page's
    size both ways, and the monkey's on a wide phone screen (pictures of other shapes) to the page.
    A recording altered in one check digest is reported as diverged: the page's status is read."""
    served = os.path.join(work, "replays")
    os.makedirs(served)
    script = os.path.join(HERE, "tests", "record-session.txt")
    shutil.copy(script, served)
    sessions = [("desktop.rep", "a scripted fight", ["--window", "%dx%d" % (WIDTH, HEIGHT), "--script", script]),
                ("monkey.rep", "the monkey's session on a wide phone screen",
                 ["--window", "2340x1080", "--monkey", "1500", "--seed", "3"])]
    for name, what, flags in sessions:
        recorded = subprocess.run([flak, "--headless", "--data-dir", os.path.join(work, "profile-" + name)] + flags +
                                  ["--record", os.path.join(served, name)], cwd=work, stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, text=True)
        check(recorded.returncode == 0, "the desktop records %s (%s)"
              % (what, recorded.stdout.strip()[-200:] if recorded.returncode else "status 0"))
    with open(os.path.join(served, "desktop.rep")) as f:
        lines = f.read().split("\n")
    first = next(i for i, line in enumerate(lines) if " check " in line)
    lines[first] = lines[first][:-4] + ("0000" if not lines[first].endswith("0000") else "1111")
    with open(os.path.join(served, "altered.rep"), "w") as f:
        f.write("\n".join(lines))
    server = Server(site, extra=served)
    browser = Chromium(WIDTH, HEIGHT)
    try:
        for name, what, expected in [(n, w, 0) for n, w, _ in sessions] + [("altered.rep", "an altered recording", 3)]:
            browser.navigate(server.base + "index.html?replay=" + name)
            result = browser.wait_for("window.flakReplayResult", 300, "the replay's end")
            check(result["status"] == expected, "%s from the desktop plays back in the page with status %d (%d; %s)"
                  % (what, expected, result["status"],
                     " | ".join(line for line in browser.console[-5:] if "replay" in line)))

        browser.page("Browser.setDownloadBehavior", behavior="allow", downloadPath=work)
        browser.navigate(server.base + "index.html?record=web.rep&script=record-session.txt")
        ended = browser.wait_for("window.flakScriptResult && !!document.getElementById('flak-play-again')", 240,
                                 "the recorded session's end")
        check(bool(ended), "the page records a session to its end")
        web_rep = browser.read_file("/replays/web.rep")
        text = web_rep.decode()
        check(text.count(" check ") >= 4 and "\nend " in text,
              "the page's recording holds the fight's checks and the end line (%d checks)" % text.count(" check "))
        box = browser.evaluate("(() => { const r = document.getElementById('flak-replay-download')"
                               ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        for kind in ("mousePressed", "mouseReleased"):
            browser.page("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1], button="left", clickCount=1)
        downloaded = os.path.join(work, "web.rep")
        check(eventually(lambda: os.path.isfile(downloaded) and open(downloaded, "rb").read() == web_rep, 20),
              "its button downloads the recording")
    except BrowserError as error:
        check(False, "replays in the page: %s" % error)
        web_rep = b""
    finally:
        browser.close()
        server.stop()
    kept = os.path.join(out, "web.rep")
    with open(kept, "wb") as f:
        f.write(web_rep)
    played = subprocess.run([flak, "--replay", kept], cwd=work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
    check(played.returncode == 0, "the page's recording plays back on the desktop as recorded (status %d; %s)"
          % (played.returncode, played.stdout.strip()[-300:]))
