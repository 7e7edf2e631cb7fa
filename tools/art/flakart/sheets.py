"""Sprite sheets and animation packs in the format the engine's pack loader reads.

A sheet is one PNG with its frames in a grid (2 px apart so filtering never bleeds one frame
into the next) and a property list naming each frame's rectangle. A pack names its sheets
and its animations. Frame names are global across packs, so each is prefixed with its
animation's name."""

import math
import os
import random
import zlib
from xml.sax.saxutils import escape

from . import draw
from .registry import FRAME_STYLES

GAP = 2


def grid(n, fw, fh):
    cols = max(1, min(n, round(math.sqrt(n * (fh + GAP) / float(fw + GAP)))))
    while cols * (fw + GAP) > 4096 and cols > 1:
        cols -= 1
    rows = int(math.ceil(n / float(cols)))
    return cols, rows


def frame_name(anim, i):
    return f"{anim.name}_{i + 1:02d}.png"


def sheet_base(anim):
    return os.path.join(os.path.dirname(anim.pack), anim.name)


def render_sheet(anim, out_root, scale=1, folder=""):
    """Draws every frame of one animation into its sheet; writes the PNG and the plist under
    folder. At scale 2 the grid is the 1x grid at twice the pixels, and the plist's numbers are
    pixels of that image. Returns the paths (under folder) and the sheet's pixel size."""
    style = FRAME_STYLES.get(anim.style)
    if style is None:
        raise ValueError(f"animation {anim.name}: unknown frame style {anim.style!r}")
    cols, rows = grid(anim.frames, anim.w, anim.h)
    sw, sh = cols * (anim.w + GAP) - GAP, rows * (anim.h + GAP) - GAP
    surf, ctx = draw.new_surface(sw * scale, sh * scale)
    ctx.scale(scale, scale)
    rects = []
    for i in range(anim.frames):
        x, y = (i % cols) * (anim.w + GAP), (i // cols) * (anim.h + GAP)
        rnd = random.Random(zlib.crc32(f"{anim.name}:{i}".encode()))
        ctx.save()
        ctx.rectangle(x, y, anim.w, anim.h)
        ctx.clip()
        ctx.translate(x, y)
        style(ctx, anim.w, anim.h, i, anim.frames, rnd, anim.params)
        ctx.restore()
        rects.append((frame_name(anim, i), x * scale, y * scale))
    base = sheet_base(anim)
    png_rel, plist_rel = folder + base + ".png", folder + base + ".plist"
    draw.save_png(surf, os.path.join(out_root, png_rel))
    write_plist(os.path.join(out_root, plist_rel), os.path.basename(png_rel), rects, anim.w * scale,
                anim.h * scale, sw * scale, sh * scale)
    return png_rel, plist_rel, sw * scale, sh * scale


def write_plist(path, texture, rects, fw, fh, sw, sh):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for name, x, y in rects:
        lines += [f"        <key>{escape(name)}</key>", "        <dict>",
                  "            <key>frame</key>", f"            <string>{{{{{x},{y}}},{{{fw},{fh}}}}}</string>",
                  "            <key>offset</key>", "            <string>{0,0}</string>",
                  "            <key>rotated</key>", "            <false/>",
                  "            <key>sourceSize</key>", f"            <string>{{{fw},{fh}}}</string>",
                  "        </dict>"]
    lines += ["    </dict>", "    <key>metadata</key>", "    <dict>",
              "        <key>format</key>", "        <integer>2</integer>",
              "        <key>textureFileName</key>", f"        <string>{escape(texture)}</string>",
              "        <key>size</key>", f"        <string>{{{sw},{sh}}}</string>",
              "    </dict>", "</dict>", "</plist>", ""]
    _write(path, "\n".join(lines))


def write_pack(path, anims):
    """One pack file for the animations that share it, each with its own sheet."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<animationPack>"]
    for a in anims:
        lines.append(f"    <plist>{escape(a.name)}.plist</plist>")
    for a in anims:
        flip_x = "true" if a.params.get("flipX") == "true" else "false"
        lines += ["    <animation>", f"        <name>{escape(a.name)}</name>",
                  f"        <delay>{a.delay:g}</delay>",
                  f"        <flipX>{flip_x}</flipX>", "        <flipY>false</flipY>"]
        lines += [f"        <spriteFrame>{escape(frame_name(a, i))}</spriteFrame>" for i in range(a.frames)]
        lines.append("    </animation>")
    lines += ["</animationPack>", ""]
    _write(path, "\n".join(lines))


def _write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)
