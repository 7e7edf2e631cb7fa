#!/usr/bin/python3
"""Draws the game's application icon: the light tank under a dusk sky with its barrel raised at
two flak bursts, from the same palette and tank recipe as the game's own pictures.

Usage: appicon.py --src assets-src/art --out DIR

Writes into DIR:
  flak-N.png          N = 16 32 48 64 128 256 512: the desktop's hicolor sizes (a rounded
                      square on a transparent ground)
  icon-192.png, icon-512.png   the web app's icons (the same picture)
  maskable-512.png    full bleed: the sky fills the square and the picture keeps to the inner
                      circle a launcher's mask leaves (80% of the side)
  apple-touch-icon.png 180 px, full bleed (iOS rounds the corners itself)
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from flakart import draw, vehicles  # noqa: E402
from flakart.draw import col  # noqa: E402

DESKTOP_SIZES = (16, 32, 48, 64, 128, 256, 512)
CANVAS = 512.0  # the picture is drawn on a 512-point square and scaled to each size


def _sky(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    ctx.set_source(draw.vgrad(y, y + h, [(0, col("panel_lo")), (0.55, col("btn_blue_lo")),
                                         (0.85, col("btn_orange")), (1, col("fire_yellow"))]))
    ctx.fill()


def _burst(ctx, cx, cy, r):
    ctx.set_source(draw.rgrad(cx, cy, r, [(0, col("fire_white")), (0.35, col("fire_yellow")),
                                          (0.7, col("fire_orange", 0.85)), (1, col("fire_red", 0.0))]))
    draw.ellipse(ctx, cx, cy, r, r)
    ctx.fill()
    ctx.set_line_width(r * 0.08)
    for k in range(8):
        a = k * math.pi / 4 + 0.3
        ctx.move_to(cx + math.cos(a) * r * 0.75, cy + math.sin(a) * r * 0.75)
        ctx.line_to(cx + math.cos(a) * r * 1.15, cy + math.sin(a) * r * 1.15)
        ctx.set_source_rgba(*col("fire_yellow", 0.9))
        ctx.stroke()


def _scene(ctx, inset):
    """The sky's contents in a square of CANVAS points, kept inside `inset` of each side."""
    size = CANVAS - 2 * inset
    # the ground the tank stands on runs to the edges
    ground = inset + 430 * size / CANVAS
    ctx.rectangle(0, ground, CANVAS, CANVAS - ground)
    ctx.set_source(draw.vgrad(ground, CANVAS, [(0, col("khaki_lo")), (1, col("ink"))]))
    ctx.fill()
    ctx.save()
    ctx.translate(inset, inset)
    ctx.scale(size / CANVAS, size / CANVAS)
    _burst(ctx, 150, 130, 62)
    _burst(ctx, 360, 95, 44)
    tank = vehicles.TANKS[1]
    scale = 2.6
    body_w, body_h = tank["w"], tank["h"]
    left = (CANVAS - body_w * scale) / 2
    top = 440 - body_h * scale
    # the barrel hangs with its foot 20 points below the body's top, aimed up and to the left
    fire_w, fire_h = vehicles.fire_size(1, 3)
    ctx.save()
    ctx.translate(left + body_w * scale / 2, top + 20 * scale)
    ctx.rotate(-0.45)
    ctx.scale(scale, scale)
    ctx.translate(-fire_w / 2, -fire_h)
    vehicles.draw_barrel(ctx, fire_w, fire_h, 1, 3)
    ctx.restore()
    ctx.save()
    ctx.translate(left, top)
    ctx.scale(scale, scale)
    vehicles.draw_body(ctx, body_w, body_h, 1, 3)
    ctx.restore()
    ctx.restore()


def rounded_icon(px):
    surf, ctx = draw.new_surface(px, px)
    ctx.scale(px / CANVAS, px / CANVAS)
    margin, radius = 16, 96
    draw.rrect(ctx, margin, margin, CANVAS - 2 * margin, CANVAS - 2 * margin, radius)
    ctx.save()
    ctx.clip_preserve()
    _sky(ctx, 0, 0, CANVAS, CANVAS)
    _scene(ctx, margin)
    ctx.restore()
    draw.rrect(ctx, margin, margin, CANVAS - 2 * margin, CANVAS - 2 * margin, radius)
    ctx.set_source_rgba(*col("brass"))
    ctx.set_line_width(10)
    ctx.stroke()
    return surf


def full_bleed_icon(px, safe_inset):
    surf, ctx = draw.new_surface(px, px)
    ctx.scale(px / CANVAS, px / CANVAS)
    _sky(ctx, 0, 0, CANVAS, CANVAS)
    _scene(ctx, safe_inset)
    return surf


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--src", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args(argv)
    draw.load_palette(os.path.join(args.src, "palette.txt"))
    os.makedirs(args.out, exist_ok=True)
    for px in DESKTOP_SIZES:
        draw.save_png(rounded_icon(px), os.path.join(args.out, "flak-%d.png" % px))
    for px in (192, 512):
        draw.save_png(rounded_icon(px), os.path.join(args.out, "icon-%d.png" % px))
    # a maskable icon's safe zone is the centred circle of 40% radius: the picture's corners at
    # 10% of the side stay inside it
    draw.save_png(full_bleed_icon(512, CANVAS * 0.1), os.path.join(args.out, "maskable-512.png"))
    draw.save_png(full_bleed_icon(180, CANVAS * 0.04), os.path.join(args.out, "apple-touch-icon.png"))
    print("art: application icons in %s" % args.out)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except (ValueError, KeyError, OSError) as e:
        sys.stderr.write(f"appicon.py: error: {e}\n")
        sys.exit(1)
