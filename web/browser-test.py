#!/usr/bin/python3
"""The browser build played in headless Chromium, checked against the desktop build.

The same scripts run in the page (index.html?script=FILE) and in the desktop executable
headless; the pictures the page drew must match the desktop's (the site's pictures are
re-encoded and the page draws through WebGL, so "match" allows small colour differences, never a
missing picture, a missing text or a shifted layout). Checked:
  1. a first visit: the start screen, the first battle past its guide, leaving it through the
     pause menu; then the browser is closed and opened again on the same profile folder, and
     the start button leads to the main screen: the player is no longer new (IndexedDB); the
     captions the game draws at run time on the main screen and in its exit prompt, each on its
     own (a missing caption is well under 2 % of the picture);
  2. a phone: a 2x screen drawn at its full pixel size; no sound before the first touch, and
     with it sound, full screen and the screen asked to be held sideways; a finger's tap arriving
     as a touch only (no mouse events after it) and starting the first battle; in battle, focus
     leaving a page still in view changing nothing, and the page hidden and shown again opening
     the pause menu;
  3. a keyboard: real key presses (no script) show the focus on the start button and press it,
     and the first battle's guide names the keys; the page keeps the keys the game plays with
     (arrows, Space, Tab, Enter) from scrolling it or moving the browser's focus;
  4. the start: the time to the first frame and the bytes the page transferred, on a desktop
     window and on a phone held sideways;
  5. the page as an installed app (web/app_checks.py): installable, offline, a new build picked
     up whole, two tabs on one profile, and leaving through the exit prompt;
  6. the page following its viewport (web/shape_checks.py): resized on the start screen, the
     hangar and in a battle as a fresh load in the new viewport looks, a phone turned upright
     pausing the battle, a notch's safe area kept clear.Usage: browser-test.py SITE_DIR DESKTOP_FLAK OUT_DIR   (pictures and dumps are left in OUT_DIR)
"""
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import numpy
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from chromium import BrowserError, Chromium  # noqa: E402
import app_checks  # noqa: E402
import shape_checks  # noqa: E402

SCRIPTS = os.path.join(HERE, "tests")
WIDTH, HEIGHT = 960, 640
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def pixels(data_or_path, box=None):
    image = Image.open(io.BytesIO(data_or_path) if isinstance(data_or_path, bytes) else data_or_path)
    image = image.convert("RGB")
    if box:
        image = image.crop(box)
    return numpy.asarray(image).astype(int)


def difference(a, b):
    """(mean channel difference, share of pixels off by more than 48 in some channel)"""
    if a.shape != b.shape:
        return 255.0, 1.0
    d = numpy.abs(a - b).max(axis=2)
    return float(d.mean()), float((d > 48).mean())


def same_picture(web, desktop, what):
    mean, off = difference(web, desktop)
    # Re-encoded pictures and WebGL blending move colours by a few steps; a missing sprite,
    # text or a shifted layout changes whole areas.
    return check(mean < 6 and off < 0.02, "%s looks as on the desktop (mean difference %.2f, %.2f%% of pixels off)"
                 % (what, mean, 100 * off))


def captions(dump_text, inside=None):
    """(text, box in window pixels) of each shown label with Chinese in it, under a node of class
    inside when given (a dialog's own, not those it covers)."""
    found = []

    def walk(node, under, shown):
        shown = shown and node.get("visible", True) and node.get("opacity", 255) > 0
        under = under or node.get("class") == inside
        text = node.get("text") or ""
        if node.get("class") == "Label" and under and shown and any(ord(c) >= 0x80 for c in text):
            w, h = node["width"] * node["scaleX"], node["height"] * node["scaleY"]
            left = node["worldX"] - node["anchorX"] * w
            top = HEIGHT - (node["worldY"] + (1 - node["anchorY"]) * h)
            found.append((text, (round(left), round(top), round(left + w), round(top + h))))
        for child in node.get("children", []):
            walk(child, under, shown)

    walk(json.loads(dump_text), inside is None, True)
    return found


def ink(area):
    """Share of the pixels far from the area's median colour: a caption's strokes."""
    median = numpy.median(area.reshape(-1, 3), axis=0)
    return float((numpy.abs(area - median).max(axis=2) > 60).mean())


def same_captions(web_png, web_dump, desktop_png, desktop_dump, what, inside=None):
    """Each caption drawn at run time shows its text in the page as on the desktop: the whole
    picture may be 98 % right with every caption gone, so each caption's box is held on its own."""
    expected = captions(desktop_dump, inside)
    check(bool(expected), "%s has captions to compare" % what)
    check([t for t, _ in captions(web_dump, inside)] == [t for t, _ in expected],
          "%s holds the same captions in the page" % what)
    web, desktop = pixels(web_png), pixels(desktop_png)
    for text, (left, top, right, bottom) in expected:
        got, want = web[top:bottom, left:right], desktop[top:bottom, left:right]
        mean, off = difference(got, want)
        # Glyph edges fall a little differently in the page (5-11 % of a caption's pixels), but
        # the strokes' share holds; a caption gone or in boxes moves it by far more.
        check(0.7 * ink(want) <= ink(got) <= 1.4 * ink(want) and off < 0.2,
              "%s: the caption \"%s\" is drawn (ink %.3f, desktop %.3f; %.1f%% of its pixels off)"
              % (what, text, ink(got), ink(want), 100 * off))


def classes(dump_text):
    scene = json.loads(dump_text)
    return [child.get("class") for child in scene.get("children", [])]


def desktop(flak, script, data_dir, out, width=WIDTH, height=HEIGHT):
    os.makedirs(out, exist_ok=True)
    result = subprocess.run([flak, "--headless", "--window", "%dx%d" % (width, height), "--data-dir", data_dir,
                             "--script", os.path.join(SCRIPTS, script)], cwd=out,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if result.returncode != 0:
        sys.exit("browser test: the desktop build failed on %s:\n%s" % (script, result.stdout.decode()))


def run_script(browser, base, script, timeout=240):
    browser.navigate(base + "index.html?script=" + script)
    result = browser.wait_for("window.flakScriptResult", timeout, "the end of " + script)
    check(result["status"] == 0, "%s runs in the page (%s)" % (script, result["message"] or "no error"))


def eventually(browser, expression, timeout):
    try:
        browser.wait_for(expression, timeout, expression)
        return True
    except BrowserError:
        return False


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def keep(out, name, data):
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
    return data


def first_visit(base, flak, out, work):
    ref = os.path.join(work, "desktop")
    desktop(flak, "first-visit.txt", os.path.join(work, "desktop-profile"), ref)
    desktop(flak, "second-visit.txt", os.path.join(work, "desktop-profile"), ref)

    browser_profile = os.path.join(work, "browser-profile")
    browser = Chromium(WIDTH, HEIGHT, profile_dir=browser_profile)
    try:
        run_script(browser, base, "first-visit.txt")
        for shot, what in (("start.png", "the start screen"), ("battle.png", "the first battle")):
            web = keep(out, "web-" + shot, browser.read_file("/" + shot))
            same_picture(pixels(web), pixels(os.path.join(ref, shot)), what)
        check(classes(browser.read_file("/start.json")) == ["GameStartLayer"], "the page starts on the start screen")
        check(classes(browser.read_file("/battle.json")) == ["GameFightLayer"], "the start button leads a new player into battle")
        check(classes(browser.read_file("/left.json")) == ["GameMainScene"], "the pause menu's main-menu button leaves it")
        browser.wait_for("Module.engineProfileSaveIdle && Module.engineProfileSaveIdle()", 30, "the profile kept in IndexedDB")
    finally:
        browser.close()

    # The tab and the browser are gone; a new one on the same profile folder is the next visit.
    browser = Chromium(WIDTH, HEIGHT, profile_dir=browser_profile)
    try:
        run_script(browser, base, "second-visit.txt")
        check(classes(browser.read_file("/again.json")) == ["GameMainScene"],
              "after the browser was closed and opened again, the player is no longer new")
        web = keep(out, "web-again.png", browser.read_file("/again.png"))
        same_picture(pixels(web), pixels(os.path.join(ref, "again.png")), "the main screen of the second visit")
        same_captions(web, browser.read_file("/again.json").decode(), os.path.join(ref, "again.png"),
                      read_text(os.path.join(ref, "again.json")), "the hangar")
        web = keep(out, "web-tip.png", browser.read_file("/tip.png"))
        same_picture(pixels(web), pixels(os.path.join(ref, "tip.png")), "the exit prompt")
        same_captions(web, browser.read_file("/tip.json").decode(), os.path.join(ref, "tip.png"),
                      read_text(os.path.join(ref, "tip.json")), "the exit prompt", inside="GameTipDialog")
    finally:
        browser.close()


def wait_for_picture(browser, reference, box, timeout, what):
    """Page screenshots until the box looks like the reference's box; the last difference."""
    deadline = time.time() + timeout
    best = (255.0, 1.0)
    while time.time() < deadline:
        shot = browser.screenshot()
        got = difference(pixels(shot, box), pixels(reference, box))
        best = min(best, got)
        if got[0] < 8 and got[1] < 0.03:
            return shot, got
        time.sleep(0.2)
    return shot, best


def phone(base, flak, out, work):
    ref = os.path.join(work, "desktop-phone")
    desktop(flak, "phone-start.txt", os.path.join(work, "desktop-phone-profile"), ref, 2 * WIDTH, 2 * HEIGHT)
    desktop(flak, "phone-pause.txt", os.path.join(work, "desktop-phone-profile2"), ref)

    browser = Chromium(WIDTH, HEIGHT, scale=2, mobile=True, autoplay=False)
    try:
        # A 2x screen: the page's canvas has the device's pixels and the game fills them.
        run_script(browser, base, "phone-start.txt")
        web = keep(out, "web-phone-start.png", browser.read_file("/phone-start.png"))
        check(pixels(web).shape == (2 * HEIGHT, 2 * WIDTH, 3), "a 2x screen is drawn at %dx%d pixels" % (2 * WIDTH, 2 * HEIGHT))
        same_picture(pixels(web), pixels(os.path.join(ref, "phone-start.png")), "the start screen on a 2x screen")

        # A finger on the start button (a real touch event, no script) starts the first battle.
        browser.navigate(base + "index.html")
        browser.wait_for("window.flakFirstFrameMs", 60, "the first frame")
        time.sleep(0.5)
        audio = "Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state"
        check(browser.evaluate(audio) == "suspended", "no sound before the first touch, as a phone's browser wants")
        # A browser follows a tap with mouse events of its own unless the page stops them; the
        # game would take those for a second touch.
        browser.evaluate("window.flakMouseEvents = 0; ['mousedown', 'mouseup', 'click'].forEach(t =>"
                         " document.addEventListener(t, () => window.flakMouseEvents++, true)); true")
        # What the first touch asks of the browser: full screen, then the screen held sideways
        # (watched on the way through; headless Chromium has no screen to turn).
        browser.evaluate("""(() => {
          window.flakFullscreenAsked = 0; window.flakLocksAsked = [];
          const root = document.documentElement, request = root.requestFullscreen.bind(root);
          root.requestFullscreen = o => { window.flakFullscreenAsked++; return request(o); };
          const o = screen.orientation;
          if (o && o.lock) { const lock = o.lock.bind(o); o.lock = k => { window.flakLocksAsked.push(k); return lock(k); }; }
          return true; })()""")
        check(browser.evaluate("document.fullscreenElement") is None, "the page opens in the browser's window, not full screen")
        for kind in ("touchStart", "touchEnd"):
            points = [{"x": WIDTH / 2, "y": HEIGHT - 80, "id": 1}] if kind == "touchStart" else []
            browser.page("Input.dispatchTouchEvent", type=kind, touchPoints=points)
        check(eventually(browser, "(%s) === 'running'" % audio, 5), "the sound starts with the first touch")
        check(eventually(browser, "document.fullscreenElement === document.documentElement", 5)
              and browser.evaluate("window.flakFullscreenAsked") == 1,
              "the first touch takes the page full screen")
        check(eventually(browser, "window.flakLocksAsked.length > 0", 5)
              and browser.evaluate("window.flakLocksAsked") == ["landscape"],
              "and asks for the screen held sideways (asked: %s)" % browser.evaluate("window.flakLocksAsked"))
        time.sleep(0.5)
        check(browser.evaluate("window.flakMouseEvents") == 0, "a finger's tap comes as a touch only, with no mouse events after it")
        # The first battle's guide, where the battle waits for the player, comes up (through the
        # loading screen, too brief to catch on a busy machine).
        guide, got = wait_for_picture(browser, os.path.join(ref, "guide.png"), None, 40, "guide")
        keep(out, "web-phone-touched.png", guide)
        check(got[0] < 8 and got[1] < 0.03,
              "a finger on the start button starts the first battle (mean difference %.2f)" % got[0])
    finally:
        browser.close()

    browser = Chromium(WIDTH, HEIGHT)
    try:
        # Into a live battle, then the page is hidden and shown, as when the player switches
        # apps: the battle waits under its pause menu.
        run_script(browser, base, "phone-battle.txt")
        # Focus coming to the page and then going to the address bar leaves it in plain view:
        # the fight goes on.
        frames = browser.evaluate("JSON.parse(Module.UTF8ToString(Module._engine_web_scene_json())).frame")
        browser.evaluate("window.dispatchEvent(new FocusEvent('focus'));"
                         " window.dispatchEvent(new FocusEvent('blur')); true")
        time.sleep(1.5)
        tree = app_checks.scene(browser)
        check(tree.get("frame", 0) > frames + 10 and "FightPauseLayer" not in
              [n.get("class") for n in app_checks.nodes(tree)],
              "a page that loses focus but stays in view fights on, with no pause menu (%s frames later)"
              % (tree.get("frame", 0) - frames))
        browser.evaluate("window.dispatchEvent(new FocusEvent('focus')); true")
        for hidden in (True, False):
            browser.evaluate(
                "Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
                "Object.defineProperty(document, 'visibilityState', {value: '%s', configurable: true});"
                "document.dispatchEvent(new Event('visibilitychange')); true"
                % ("true" if hidden else "false", "hidden" if hidden else "visible"))
            time.sleep(0.3)
        box = (270, 150, 690, 490)  # the pause menu's box, opaque over the battle
        shot, got = wait_for_picture(browser, os.path.join(ref, "pause.png"), box, 10, "pause")
        keep(out, "web-pause.png", shot)
        check(got[0] < 8 and got[1] < 0.03,
              "a hidden and shown page shows the battle's pause menu (mean difference %.2f)" % got[0])
    finally:
        browser.close()


KEY_CODES = {"Tab": 9, "Enter": 13, " ": 32, "ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40}


def press_key(browser, key):
    code = {" ": "Space", "Enter": "Enter", "Tab": "Tab"}.get(key, key)
    for kind in ("rawKeyDown", "keyUp"):
        browser.page("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                     windowsVirtualKeyCode=KEY_CODES[key], nativeVirtualKeyCode=KEY_CODES[key])
        time.sleep(0.1)


def keyboard(base, flak, out, work):
    ref = os.path.join(work, "desktop-keys")
    desktop(flak, "keys-start.txt", os.path.join(work, "desktop-keys-profile"), ref)
    browser = Chromium(WIDTH, HEIGHT)
    try:
        browser.navigate(base + "index.html")
        browser.wait_for("window.flakFirstFrameMs", 60, "the first frame")
        time.sleep(0.5)
        # Whether the page let the browser act on each game key: counted after every other
        # listener has had its turn.
        browser.evaluate("window.flakKeysLeftToBrowser = []; window.addEventListener('keydown', e => {"
                         " if (!e.defaultPrevented) window.flakKeysLeftToBrowser.push(e.key); }); true")
        press_key(browser, "Tab")
        shot, got = wait_for_picture(browser, os.path.join(ref, "keys-start.png"), None, 10, "keys-start")
        keep(out, "web-keys-start.png", shot)
        check(got[0] < 8 and got[1] < 0.03, "Tab shows the focus on the start button (mean difference %.2f)" % got[0])
        check(browser.evaluate("document.activeElement === document.body || document.activeElement.id === 'canvas'"),
              "Tab leaves the browser's focus on the game")
        press_key(browser, "Enter")
        guide, got = wait_for_picture(browser, os.path.join(ref, "keys-guide.png"), None, 40, "keys-guide")
        keep(out, "web-keys-guide.png", guide)
        check(got[0] < 8 and got[1] < 0.03,
              "Enter presses the start button and the guide names the keys (mean difference %.2f)" % got[0])
        for key in ("ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", " "):
            press_key(browser, key)
        left = browser.evaluate("window.flakKeysLeftToBrowser")
        check(left == [], "the page keeps the game's keys from the browser (left to it: %s)" % left)
        check(browser.evaluate("window.scrollX === 0 && window.scrollY === 0"), "the page has not scrolled")
    finally:
        browser.close()


def start_figures(base, out):
    """Time to the first frame and bytes sent, on a desktop window and on a phone held sideways
    (844x390 points at 3 pixels a point: a wide, dense screen, which gets the 2x pictures)."""
    figures = {}
    for name, width, height, scale in (("desktop 960x640", WIDTH, HEIGHT, 1), ("phone 844x390 x3", 844, 390, 3)):
        browser = Chromium(width, height, scale=scale, mobile=scale > 1)
        try:
            browser.navigate(base + "index.html")
            first = browser.wait_for("window.flakFirstFrameMs", 120, "the first frame")
            transferred = browser.evaluate(
                "performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
                ".reduce((sum, e) => sum + (e.transferSize || 0), 0)")
            pack = browser.evaluate("Module.flakAssetPack")
            figures[name] = {"firstFrameMs": round(first), "transferredBytes": transferred, "pack": pack}
            print("figures: %s: first frame after %d ms, %.2f MB transferred (pictures for [%s])"
                  % (name, first, transferred / 1e6, pack["folders"]), flush=True)
        finally:
            browser.close()
    with open(os.path.join(out, "figures.json"), "w") as f:
        json.dump(figures, f, indent=1)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    site, flak, out = (os.path.abspath(a) for a in sys.argv[1:])
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="flak-web-test-")
    server = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "serve.py"), site, "0", SCRIPTS],
                              stdout=subprocess.PIPE)
    try:
        base = server.stdout.readline().decode().strip()
        first_visit(base, flak, out, work)
        phone(base, flak, out, work)
        keyboard(base, flak, out, work)
        start_figures(base, out)
        app_checks.run(check, site, flak, out, work)
        shape_checks.run(check, base, out)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        sys.exit("browser test: %d check(s) failed; pictures in %s" % (len(failures), out))
    print("browser test: all passed")


if __name__ == "__main__":
    main()
