"""The browser test's checks of the page following its viewport (browser-test.py calls run()):
  1. the viewport changed on the start screen, the hangar and in a battle (960x640 to the
     shape of a 2340x1080 phone, and the start screen on to 4:3): the page then looks as a
     fresh load in the new viewport does (the start screen and the hangar as pictures, the
     hangar's buttons and the battle display's pieces at the same points), with no black band;
  2. a phone turned upright in a battle: the rotate notice covers the game and the battle
     stands still; turned back, the battle waits under its pause menu;
  3. a phone with a notch and a home bar (CSS safe-area insets): the battle display's corners
     sit inside the safe area, and the sky still fills the screen under the insets.
"""
import io
import json
import time

import numpy
from PIL import Image

from chromium import BrowserError, Chromium

WIDTH, HEIGHT = 960, 640
WIDE = (1170, 540)  # the shape of a 2340x1080 phone held sideways
FOUR_THREE = (800, 600)
HUD = ("ui/left-top.png", "ui/icon_pause.png", "ui/icon_bomb.png", "ui/jindu.png")


def logical_width(width, height):
    return width / min(width / 960.0, height / 640.0)


def scene(browser):
    text = browser.evaluate("Module._engine_web_scene_json ? Module.UTF8ToString(Module._engine_web_scene_json()) : ''")
    return json.loads(text) if text else {}


def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)


def places(tree, images=None):
    """(image or button class, worldX, worldY) of the shown pictures named, or of every button."""
    found = []
    for node in walk(tree):
        if not node.get("visible", True):
            continue
        image = node.get("image")
        if (images is None and node.get("class") == "UIButtonObject") or (images and image in images):
            found.append((image or node.get("class"), round(node["worldX"], 1), round(node["worldY"], 1)))
    return sorted(found)


def picture(png):
    return numpy.asarray(Image.open(io.BytesIO(png)).convert("RGB")).astype(int)


def difference(a, b):
    if a.shape != b.shape:
        return 255.0, 1.0
    d = numpy.abs(a - b).max(axis=2)
    return float(d.mean()), float((d > 48).mean())


def black_band(shot):
    """The widest run of black columns at the right or rows at the top, in pixels."""
    dark = shot.max(axis=2) < 8
    columns = dark.all(axis=0)[::-1]
    rows = dark.all(axis=1)
    return max(int(numpy.argmin(columns)) if not columns.all() else len(columns),
               int(numpy.argmin(rows)) if not rows.all() else len(rows))


def set_viewport(browser, width, height, mobile=False, scale=1, orientation=None):
    params = dict(width=width, height=height, deviceScaleFactor=scale, mobile=mobile)
    if orientation:
        params["screenOrientation"] = orientation
    browser.page("Emulation.setDeviceMetricsOverride", **params)


def followed(browser, width, height):
    """Waits until the game has laid its scene out for the viewport, has downloaded the pictures
    for it, and has drawn a few frames (the pictures swapped in)."""
    want = logical_width(width, height)
    settled = "Module.flakPictureDownloads() === 0"
    deadline = time.time() + 30
    while time.time() < deadline:
        if abs(scene(browser).get("width", 0) - want) < 0.5 and browser.evaluate(settled):
            time.sleep(1.5)  # decoded, swapped in and drawn
            if browser.evaluate(settled):
                return True
        time.sleep(0.1)
    return False


def start(browser, base, script=None):
    browser.navigate(base + "index.html" + ("?script=" + script if script else ""))
    if script:
        result = browser.wait_for("window.flakScriptResult", 240, "the end of " + script)
        return result["status"] == 0
    browser.wait_for("window.flakFirstFrameMs", 120, "the first frame")
    time.sleep(1.0)
    return True


def fresh(base, width, height, script=None):
    """(screenshot, scene) of a page loaded in this viewport and run to the script's end."""
    browser = Chromium(width, height)
    try:
        start(browser, base, script)
        return browser.screenshot(), scene(browser)
    finally:
        browser.close()


def follow_viewport(check, base, out):
    cases = (
        ("the start screen", None, None, (WIDE, FOUR_THREE)),
        ("the hangar", "into-hangar.txt", "wide-hangar.txt", (WIDE,)),
        ("a battle", "phone-battle.txt", "wide-battle.txt", (WIDE,)),
    )
    for what, script, wide_script, shapes in cases:
        browser = Chromium(WIDTH, HEIGHT)
        try:
            check(start(browser, base, script), "%s reached in the page" % what)
            for width, height in shapes:
                set_viewport(browser, width, height)
                if not check(followed(browser, width, height),
                             "%s follows the viewport from %dx%d to %dx%d" % (what, WIDTH, HEIGHT, width, height)):
                    continue
                shot, tree = browser.screenshot(), scene(browser)
                name = "viewport-%s-%dx%d" % (what.split()[-1], width, height)
                with open("%s/%s.png" % (out, name), "wb") as f:
                    f.write(shot)
                band = black_band(picture(shot))
                check(band == 0, "%s at %dx%d has no black band (%d px)" % (what, width, height, band))
                want_shot, want_tree = fresh(base, width, height, wide_script if (width, height) == WIDE else None)
                with open("%s/%s-fresh.png" % (out, name), "wb") as f:
                    f.write(want_shot)
                if what == "a battle":
                    got, want = places(tree, HUD), places(want_tree, HUD)
                    check(got == want and len(want) == len(HUD),
                          "the battle display resized to %dx%d sits where a battle loaded so has it (%s; fresh %s)"
                          % (width, height, got, want))
                    continue
                mean, off = difference(picture(shot), picture(want_shot))
                check(mean < 6 and off < 0.02, "%s resized to %dx%d looks as a fresh load so (mean difference %.2f, "
                      "%.2f%% of pixels off)" % (what, width, height, mean, 100 * off))
                got, want = places(tree), places(want_tree)
                check(got == want, "%s resized to %dx%d has its buttons where a fresh load has them (%s; fresh %s)"
                      % (what, width, height, got, want))
        finally:
            browser.close()


def turned_upright(check, base):
    landscape = {"type": "landscapePrimary", "angle": 90}
    browser = Chromium(844, 390, mobile=True)
    try:
        check(start(browser, base, "wide-battle.txt"), "a battle on a phone held sideways")
        frame = lambda: scene(browser).get("frame", 0)  # noqa: E731
        set_viewport(browser, 390, 844, mobile=True, orientation={"type": "portraitPrimary", "angle": 0})
        shown = "getComputedStyle(document.getElementById('rotate')).display !== 'none'"
        check(browser.wait_for(shown, 10, "the rotate notice") is True, "turned upright, the page shows its rotate notice")
        time.sleep(0.5)
        before = frame()
        time.sleep(1.0)
        check(frame() == before, "under the rotate notice the battle stands still (frame %d, then %d)" % (before, frame()))
        set_viewport(browser, 844, 390, mobile=True, orientation=landscape)
        try:
            browser.wait_for("!(%s)" % shown, 10, "the notice gone")
        except BrowserError:
            pass
        time.sleep(1.0)
        classes = [n.get("class") for n in walk(scene(browser))]
        check("FightPauseLayer" in classes, "turned back sideways, the battle waits under its pause menu")
    finally:
        browser.close()


def safe_area(check, base, out):
    width, height, scale = 844, 390, 2
    insets = {"left": 47, "right": 47, "bottom": 21, "top": 0}
    browser = Chromium(width, height, scale=scale, mobile=True)
    try:
        try:
            browser.page("Emulation.setSafeAreaInsetsOverride",
                         insets=dict(insets, leftMax=47, rightMax=47, bottomMax=21, topMax=0))
        except BrowserError as error:
            check(False, "the browser emulates a notch's safe area (%s)" % error)
            return
        check(start(browser, base, "wide-battle.txt"), "a battle on a phone with a notch")
        time.sleep(0.5)
        tree = scene(browser)
        points = scale / min(width * scale / 960.0, height * scale / 640.0)  # design points per CSS pixel
        left, right, bottom = (insets[k] * points for k in ("left", "right", "bottom"))
        window = logical_width(width, height)
        at = {image: (x, y) for image, x, y in places(tree, ("ui/left-top.png", "ui/jindu.png"))}
        frames = [n for n in walk(tree) if n.get("image") == "ui/icon_bg.png"]
        shot = browser.screenshot()
        with open("%s/safe-area-battle.png" % out, "wb") as f:
            f.write(shot)
        check("ui/left-top.png" in at and abs(at["ui/left-top.png"][0] - (20 + left)) < 0.5,
              "the gold frame sits 20 points inside the safe area's left edge (%s, inset %.1f)"
              % (at.get("ui/left-top.png"), left))
        check(len(frames) == 2 and abs(frames[0]["worldX"] - (window - 10 - right)) < 0.5
              and abs(frames[1]["worldY"] - (10 + bottom)) < 0.5,
              "the pause and bomb buttons sit inside the safe area (%s)"
              % [(round(f["worldX"], 1), round(f["worldY"], 1)) for f in frames])
        check("ui/jindu.png" in at and abs(at["ui/jindu.png"][1] - (10 + bottom)) < 0.5,
              "the level bar sits above the home bar (%s, inset %.1f)" % (at.get("ui/jindu.png"), bottom))
        sky = picture(shot)[: 40, : 40]
        check(sky.max() > 30, "the sky still fills the corner a notch hides")
    finally:
        browser.close()


def run(check, base, out):
    follow_viewport(check, base, out)
    turned_upright(check, base)
    safe_area(check, base, out)
