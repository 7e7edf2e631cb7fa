"""Enemy aircraft, heavy aircraft and the big bosses, side view.

Ordinary kinds face right (the game mirrors them when they fly left); the big bosses enter
from the right and face left. Each kind has its own silhouette so a player tells a fighter
from a bomber or a gunship at a glance."""

import math

from . import draw
from .draw import col, rrect, paint_path, vgrad, poly, ellipse

GREY = ("foe_hi", "foe", "foe_lo")
SAND = ("#e3d2a4", "#b59b63", "#6f5a30")
NAVY = ("#9fb4cc", "#5a7594", "#2c3f58")
DARK = ("#9aa0aa", "#5a616c", "#2e333b")
PURPLE = ("boss_hi", "boss", "boss_lo")


def _fuselage(ctx, x0, x1, cy, th, skin, nose=0.5, tail_rise=0.35):
    """A tapered body from tail (x0) to nose (x1), th thick at its widest."""
    length = x1 - x0
    top = cy - th / 2
    bot = cy + th / 2
    ctx.move_to(x0, cy - th * tail_rise)
    ctx.curve_to(x0 + length * 0.3, top, x0 + length * 0.55, top, x1 - length * 0.18, top + th * 0.08)
    ctx.curve_to(x1 - length * 0.05, top + th * 0.2, x1, cy - th * 0.05 * nose, x1, cy + th * 0.05)
    ctx.curve_to(x1 - length * 0.04, bot - th * 0.15, x1 - length * 0.2, bot, x0 + length * 0.5, bot)
    ctx.curve_to(x0 + length * 0.25, bot, x0 + length * 0.08, cy + th * 0.15, x0, cy + th * 0.05)
    ctx.close_path()
    draw.shaded(ctx, top, bot, *skin)
    # belly shadow line
    ctx.move_to(x0 + length * 0.12, cy + th * 0.22)
    ctx.curve_to(x0 + length * 0.4, bot - th * 0.12, x1 - length * 0.3, bot - th * 0.12, x1 - length * 0.08, cy + th * 0.18)
    ctx.set_source_rgba(0, 0, 0, 0.18)
    ctx.set_line_width(max(1.5, th * 0.1))
    ctx.stroke()


def _canopy(ctx, x, cy, w, h):
    ctx.move_to(x, cy)
    ctx.curve_to(x + w * 0.15, cy - h, x + w * 0.7, cy - h, x + w, cy)
    ctx.close_path()
    paint_path(ctx, vgrad(cy - h, cy, [(0, "#c9f4ff"), (0.4, "foe_glass"), (1, "foe_glass_lo")]), "ink", 1.6)
    ctx.move_to(x + w * 0.3, cy - h * 0.55)
    ctx.line_to(x + w * 0.55, cy - h * 0.7)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(2)
    ctx.stroke()


def _fin(ctx, x, base_y, w, h, skin, sweep=0.6):
    poly(ctx, [(x, base_y), (x + w * sweep * 0.4, base_y - h), (x + w * 0.55, base_y - h), (x + w, base_y)])
    draw.shaded(ctx, base_y - h, base_y, *skin)
    poly(ctx, [(x + w * sweep * 0.4 + 1, base_y - h + 2), (x + w * 0.54, base_y - h + 2),
               (x + w * 0.6, base_y - h * 0.6), (x + w * sweep * 0.4 + w * 0.14, base_y - h * 0.6)])
    paint_path(ctx, "foe_red", None)


def _wing(ctx, root_x, root_y, span, chord, sweep, skin, down=1.0):
    """A near-side wing seen from slightly below: a swept quad hanging from the body."""
    tip_y = root_y + span * down
    poly(ctx, [(root_x, root_y), (root_x + chord, root_y), (root_x + chord - sweep * 0.6, tip_y),
               (root_x - sweep, tip_y)])
    draw.shaded(ctx, root_y, tip_y, skin[0], skin[1], skin[2])
    poly(ctx, [(root_x - sweep + 2, tip_y - 4), (root_x + chord - sweep * 0.6 - 2, tip_y - 4),
               (root_x + chord - sweep * 0.6 - 1, tip_y - 1), (root_x - sweep + 1, tip_y - 1)])
    paint_path(ctx, "foe_red", None)


def _far_wing(ctx, root_x, root_y, span, chord, sweep, skin):
    poly(ctx, [(root_x + 4, root_y), (root_x + chord - 2, root_y), (root_x + chord - sweep * 0.5, root_y - span),
               (root_x - sweep * 0.6, root_y - span)])
    paint_path(ctx, skin[2], "ink", 1.6)


def _exhaust(ctx, x, cy, r, length):
    ctx.save()
    ellipse(ctx, x - length / 2, cy, length / 2, r)
    ctx.set_source(draw.hgrad(x - length, x, [(0, col("fire_red", 0.0)), (0.5, col("fire_orange", 0.7)),
                                              (1, col("fire_yellow", 0.95))]))
    ctx.fill()
    ellipse(ctx, x - length * 0.2, cy, length * 0.2, r * 0.5)
    ctx.set_source_rgba(*col("fire_white", 0.9))
    ctx.fill()
    ctx.restore()


def _prop(ctx, x, cy, r):
    ellipse(ctx, x, cy, r * 0.18, r)
    paint_path(ctx, col("steel_hi", 0.35), col("ink", 0.5), 1)
    ellipse(ctx, x + 2, cy, 5, 5)
    paint_path(ctx, "foe_red", "ink", 1.4)


def _engine_pod(ctx, x, cy, w, h, skin, jet=True):
    rrect(ctx, x, cy - h / 2, w, h, h / 2)
    draw.shaded(ctx, cy - h / 2, cy + h / 2, *skin)
    rrect(ctx, x + w - 6, cy - h / 2 + 2, 5, h - 4, 2)
    paint_path(ctx, "ink_soft", None)
    if jet:
        _exhaust(ctx, x + 2, cy, h * 0.35, w * 0.6)
    else:
        _prop(ctx, x + w + 2, cy, h * 1.1)


def _roundel(ctx, cx, cy, r):
    ellipse(ctx, cx, cy, r, r)
    paint_path(ctx, "white", "ink", 1.4)
    draw.star_path(ctx, cx, cy, r * 0.85, r * 0.36)
    paint_path(ctx, "foe_red", None)


# ---------------------------------------------------------------- ordinary kinds


def fighter(ctx, w, h, skin=GREY, prop=False, canopy_at=0.62, fin_h=0.42, stripe=False):
    cy = h * 0.55
    th = h * 0.34
    _far_wing(ctx, w * 0.42, cy - th * 0.1, h * 0.22, w * 0.22, w * 0.08, skin)
    _exhaust(ctx, w * 0.12, cy, th * 0.3, w * 0.22)
    _fin(ctx, w * 0.06, cy - th * 0.3, w * 0.2, h * fin_h, skin)
    _fuselage(ctx, w * 0.08, w * 0.98, cy, th, skin)
    _canopy(ctx, w * canopy_at, cy - th * 0.38, w * 0.2, th * 0.55)
    _wing(ctx, w * 0.42, cy + th * 0.1, h * 0.3, w * 0.2, w * 0.12, skin)
    if stripe:
        rrect(ctx, w * 0.3, cy - th * 0.18, w * 0.2, 4, 2)
        paint_path(ctx, "foe_red", None)
    _roundel(ctx, w * 0.3, cy + th * 0.05, th * 0.26)
    if prop:
        _prop(ctx, w - 8, cy, h * 0.36)


def twin_boom(ctx, w, h, skin=NAVY):
    cy = h * 0.52
    th = h * 0.3
    for dy, dark in ((-h * 0.14, True), (h * 0.02, False)):
        rrect(ctx, w * 0.08, cy + dy, w * 0.55, th * 0.42, th * 0.2)
        draw.shaded(ctx, cy + dy, cy + dy + th * 0.42, *(skin if not dark else (skin[1], skin[2], skin[2])))
        _fin(ctx, w * 0.06, cy + dy, w * 0.14, h * 0.3, skin)
    _fuselage(ctx, w * 0.3, w * 0.98, cy, th * 1.1, skin, tail_rise=0.2)
    _canopy(ctx, w * 0.62, cy - th * 0.45, w * 0.2, th * 0.6)
    _wing(ctx, w * 0.44, cy + th * 0.2, h * 0.26, w * 0.22, w * 0.04, skin)
    _exhaust(ctx, w * 0.3, cy, th * 0.3, w * 0.16)
    _roundel(ctx, w * 0.5, cy + th * 0.08, th * 0.22)


def delta(ctx, w, h, skin=DARK):
    cy = h * 0.55
    th = h * 0.3
    _exhaust(ctx, w * 0.1, cy, th * 0.32, w * 0.26)
    _fin(ctx, w * 0.08, cy - th * 0.3, w * 0.28, h * 0.45, skin, sweep=1.0)
    _fuselage(ctx, w * 0.08, w, cy, th, skin, nose=1.0)
    poly(ctx, [(w * 0.2, cy + th * 0.3), (w * 0.62, cy + th * 0.1), (w * 0.26, cy + h * 0.42)])
    draw.shaded(ctx, cy, cy + h * 0.42, *skin)
    _canopy(ctx, w * 0.66, cy - th * 0.4, w * 0.18, th * 0.5)
    rrect(ctx, w * 0.7, cy + th * 0.12, w * 0.1, 3, 1.5)
    paint_path(ctx, "foe_red", None)


def attacker(ctx, w, h, skin=SAND):
    cy = h * 0.5
    th = h * 0.36
    _far_wing(ctx, w * 0.4, cy, h * 0.18, w * 0.25, w * 0.02, skin)
    _engine_pod(ctx, w * 0.1, cy - th * 0.55, w * 0.28, th * 0.5, skin)
    _fin(ctx, w * 0.04, cy - th * 0.4, w * 0.18, h * 0.38, skin)
    _fuselage(ctx, w * 0.06, w * 0.98, cy, th, skin)
    _canopy(ctx, w * 0.64, cy - th * 0.4, w * 0.17, th * 0.55)
    _wing(ctx, w * 0.38, cy + th * 0.15, h * 0.3, w * 0.26, w * 0.02, skin)
    for k in range(2):
        rrect(ctx, w * 0.34 + k * w * 0.13, cy + h * 0.36, w * 0.11, 5, 2.5)
        paint_path(ctx, "foe_red", "ink", 1.2)
    _roundel(ctx, w * 0.28, cy + th * 0.05, th * 0.22)


def heavy_fighter(ctx, w, h, skin=GREY):
    fighter(ctx, w, h, skin, canopy_at=0.6, fin_h=0.46, stripe=True)
    cy = h * 0.55
    _engine_pod(ctx, w * 0.36, cy + h * 0.22, w * 0.3, h * 0.14, skin)


def cargo(ctx, w, h):
    """The supply plane: bright stripes, because shooting it down drops a pickup."""
    skin = ("#f1e3a0", "#d6b845", "#8e7419")
    cy = h * 0.52
    th = h * 0.44
    _far_wing(ctx, w * 0.42, cy - th * 0.35, h * 0.14, w * 0.18, 0, skin)
    _fin(ctx, w * 0.04, cy - th * 0.25, w * 0.18, h * 0.38, skin)
    _fuselage(ctx, w * 0.05, w * 0.97, cy, th, skin, tail_rise=0.2)
    ctx.save()
    _fuselage_clip(ctx, w * 0.05, w * 0.97, cy, th)
    ctx.set_source_rgba(*col("ink", 0.85))
    for k in range(5):
        x = w * 0.3 + k * 12
        poly(ctx, [(x, cy - th), (x + 6, cy - th), (x + 6 - th, cy + th), (x - th, cy + th)])
        ctx.fill()
    ctx.restore()
    _canopy(ctx, w * 0.74, cy - th * 0.4, w * 0.14, th * 0.4)
    _wing(ctx, w * 0.4, cy - th * 0.2, h * 0.3, w * 0.2, 0, skin)
    _engine_pod(ctx, w * 0.42, cy + h * 0.06, w * 0.2, h * 0.16, skin, jet=False)
    # cargo crate mark
    rrect(ctx, w * 0.16, cy - 6, 14, 12, 2)
    paint_path(ctx, "btn_green", "ink", 1.4)


def _fuselage_clip(ctx, x0, x1, cy, th):
    length = x1 - x0
    top, bot = cy - th / 2, cy + th / 2
    ctx.move_to(x0, cy - th * 0.2)
    ctx.curve_to(x0 + length * 0.3, top, x0 + length * 0.55, top, x1 - length * 0.18, top + th * 0.08)
    ctx.curve_to(x1 - length * 0.05, top + th * 0.2, x1, cy, x1, cy + th * 0.05)
    ctx.curve_to(x1 - length * 0.04, bot - th * 0.15, x1 - length * 0.2, bot, x0 + length * 0.5, bot)
    ctx.curve_to(x0 + length * 0.25, bot, x0 + length * 0.08, cy + th * 0.15, x0, cy + th * 0.05)
    ctx.close_path()
    ctx.clip()


def dive_bomber(ctx, w, h, skin=NAVY):
    cy = h * 0.5
    th = h * 0.34
    _far_wing(ctx, w * 0.44, cy, h * 0.2, w * 0.2, -w * 0.05, skin)
    _fin(ctx, w * 0.05, cy - th * 0.3, w * 0.18, h * 0.4, skin)
    _fuselage(ctx, w * 0.06, w * 0.96, cy, th, skin)
    _canopy(ctx, w * 0.5, cy - th * 0.4, w * 0.3, th * 0.5)
    # gull wing
    poly(ctx, [(w * 0.42, cy + th * 0.2), (w * 0.62, cy + th * 0.2), (w * 0.56, cy + h * 0.3),
               (w * 0.6, cy + h * 0.46), (w * 0.46, cy + h * 0.46), (w * 0.4, cy + h * 0.3)])
    draw.shaded(ctx, cy, cy + h * 0.46, *skin)
    ellipse(ctx, w * 0.52, cy + h * 0.42, w * 0.1, h * 0.06)
    paint_path(ctx, "foe_lo", "ink", 1.4)
    _prop(ctx, w - 8, cy, h * 0.38)
    _roundel(ctx, w * 0.3, cy, th * 0.24)


def bomber(ctx, w, h, skin=GREY, engines=2, glass_nose=True, twin_tail=False):
    cy = h * 0.5
    th = h * 0.42
    _far_wing(ctx, w * 0.38, cy - th * 0.1, h * 0.18, w * 0.2, w * 0.06, skin)
    if twin_tail:
        # a second, farther fin: the heavy bomber's twin tail
        _fin(ctx, w * 0.07, cy - th * 0.34, w * 0.14, h * 0.4, (skin[1], skin[2], skin[2]))
    _fin(ctx, w * 0.03, cy - th * 0.3, w * 0.16, h * 0.42, skin)
    _fuselage(ctx, w * 0.04, w * 0.97, cy, th, skin)
    if glass_nose:
        ctx.save()
        ellipse(ctx, w * 0.92, cy, w * 0.06, th * 0.42)
        paint_path(ctx, vgrad(cy - th / 2, cy + th / 2, [(0, "#c9f4ff"), (1, "foe_glass_lo")]), "ink", 1.4)
        ctx.restore()
    _canopy(ctx, w * 0.72, cy - th * 0.42, w * 0.12, th * 0.38)
    _wing(ctx, w * 0.36, cy + th * 0.05, h * 0.3, w * 0.22, w * 0.08, skin)
    for k in range(engines):
        _engine_pod(ctx, w * (0.3 + k * 0.14), cy + h * (0.18 + k * 0.1), w * 0.14, h * 0.13, skin, jet=False)
    # bomb bay
    rrect(ctx, w * 0.36, cy + th * 0.28, w * 0.22, 4, 2)
    paint_path(ctx, "ink_soft", None)
    _roundel(ctx, w * 0.2, cy, th * 0.2)


def gunship_bomber(ctx, w, h):
    bomber(ctx, w, h, skin=DARK, engines=2, glass_nose=False)
    cy = h * 0.5
    for k in range(3):
        rrect(ctx, w * (0.46 + k * 0.1), cy - h * 0.05, w * 0.06, 5, 2)
        paint_path(ctx, "ink", None)
    # dorsal turret
    ctx.new_path()
    ctx.arc(w * 0.5, cy - h * 0.2, h * 0.09, math.pi, 2 * math.pi)
    ctx.close_path()
    paint_path(ctx, vgrad(cy - h * 0.3, cy - h * 0.2, [(0, "#c9f4ff"), (1, "foe_glass_lo")]), "ink", 1.4)


def helicopter(ctx, w, h, skin=("#b7c47f", "#7e8b46", "#475224"), heavy=False):
    cy = h * 0.58
    body_h = h * (0.42 if heavy else 0.38)
    # tail boom
    poly(ctx, [(w * 0.05, cy - body_h * 0.3), (w * 0.45, cy - body_h * 0.3), (w * 0.45, cy), (w * 0.05, cy - body_h * 0.1)])
    draw.shaded(ctx, cy - body_h * 0.3, cy, *skin)
    _fin(ctx, w * 0.02, cy - body_h * 0.2, w * 0.1, h * 0.3, skin)
    ellipse(ctx, w * 0.06, cy - body_h * 0.35, h * 0.16, h * 0.16)
    paint_path(ctx, col("steel_hi", 0.3), col("ink", 0.5), 1)
    # cabin
    ctx.move_to(w * 0.35, cy - body_h * 0.5)
    ctx.curve_to(w * 0.6, cy - body_h * 0.7, w * 0.85, cy - body_h * 0.6, w * 0.96, cy + body_h * 0.05)
    ctx.curve_to(w * 0.92, cy + body_h * 0.45, w * 0.6, cy + body_h * 0.55, w * 0.4, cy + body_h * 0.45)
    ctx.curve_to(w * 0.32, cy + body_h * 0.3, w * 0.3, cy - body_h * 0.3, w * 0.35, cy - body_h * 0.5)
    ctx.close_path()
    draw.shaded(ctx, cy - body_h * 0.7, cy + body_h * 0.5, *skin)
    # glass
    ctx.move_to(w * 0.72, cy - body_h * 0.52)
    ctx.curve_to(w * 0.86, cy - body_h * 0.45, w * 0.93, cy - body_h * 0.2, w * 0.95, cy + body_h * 0.02)
    ctx.line_to(w * 0.74, cy)
    ctx.close_path()
    paint_path(ctx, vgrad(cy - body_h * 0.5, cy, [(0, "#c9f4ff"), (1, "foe_glass_lo")]), "ink", 1.5)
    # stub wing with rocket pods and the electric emitter underneath
    rrect(ctx, w * 0.42, cy + body_h * 0.1, w * 0.26, 7, 3)
    paint_path(ctx, skin[2], "ink", 1.5)
    for k in range(2 if not heavy else 3):
        rrect(ctx, w * (0.42 + k * 0.09), cy + body_h * 0.1 + 6, w * 0.08, 8, 4)
        paint_path(ctx, "foe_lo", "ink", 1.2)
    ellipse(ctx, w * 0.55, cy + body_h * 0.62, 7, 5)
    paint_path(ctx, draw.rgrad(w * 0.55, cy + body_h * 0.62, 8, [(0, "volt_hi"), (1, "volt_lo")]), "ink", 1.4)
    # skids
    ctx.move_to(w * 0.4, cy + body_h * 0.75)
    ctx.line_to(w * 0.86, cy + body_h * 0.75)
    ctx.set_source_rgba(*col("ink"))
    ctx.set_line_width(3)
    ctx.stroke()
    # rotor mast and blur
    rrect(ctx, w * 0.58, cy - body_h * 0.85, 6, body_h * 0.25, 2)
    paint_path(ctx, "steel_lo", "ink", 1.2)
    ellipse(ctx, w * 0.6, cy - body_h * 0.88, w * 0.5, h * 0.05)
    paint_path(ctx, col("steel_hi", 0.35), col("ink", 0.6), 1.2)
    ctx.move_to(w * 0.14, cy - body_h * 0.88)
    ctx.line_to(w * 1.0, cy - body_h * 0.9)
    ctx.set_source_rgba(*col("ink", 0.8))
    ctx.set_line_width(2.5)
    ctx.stroke()
    _roundel(ctx, w * 0.46, cy - body_h * 0.08, body_h * 0.18)
    if heavy:
        rrect(ctx, w * 0.3, cy - body_h * 0.62, w * 0.26, body_h * 0.2, 5)
        draw.shaded(ctx, cy - body_h * 0.62, cy - body_h * 0.42, *skin)
        _exhaust(ctx, w * 0.3, cy - body_h * 0.52, body_h * 0.08, w * 0.1)


# ---------------------------------------------------------------- heavy aircraft and bosses


def heavy_bomber(ctx, w, h, skin, engines, twin_tail=False):
    bomber(ctx, w, h, skin=skin, engines=engines, twin_tail=twin_tail)
    cy = h * 0.5
    for k in range(6):
        ellipse(ctx, w * (0.5 + k * 0.05), cy - h * 0.08, 2.5, 2.5)
        paint_path(ctx, "foe_glass", "ink", 0.8)


def lightning_carrier(ctx, w, h, skin, offsets):
    """A gunship slung under rotors that lets down lightning from coils; its bolts leave from
    its centre line at the given offsets, so the coils hang exactly there."""
    cy = h * 0.5
    xs = [w / 2.0 + o for o in offsets]
    # outrigger boom joining the outer coils
    if max(offsets) - min(offsets) > w * 0.6:
        rrect(ctx, xs[0] - 6, cy + h * 0.02, xs[-1] - xs[0] + 12, h * 0.1, 5)
        draw.shaded(ctx, cy, cy + h * 0.12, *skin)
    # hull
    hx0, hx1 = w * 0.5 - min(w * 0.45, 160), w * 0.5 + min(w * 0.46, 166)
    hw = hx1 - hx0
    ctx.move_to(hx0, cy - h * 0.08)
    ctx.curve_to(hx0 + hw * 0.26, cy - h * 0.32, hx0 + hw * 0.72, cy - h * 0.32, hx1, cy - h * 0.02)
    ctx.curve_to(hx1 - hw * 0.06, cy + h * 0.22, hx0 + hw * 0.26, cy + h * 0.24, hx0, cy + h * 0.08)
    ctx.close_path()
    draw.shaded(ctx, cy - h * 0.32, cy + h * 0.24, *skin)
    for k in range(5):
        rrect(ctx, hx0 + hw * (0.22 + k * 0.11), cy - h * 0.12, hw * 0.06, h * 0.07, 3)
        paint_path(ctx, "foe_glass", "ink", 1.2)
    # rotor pylons
    for x in (hx0 + hw * 0.2, hx0 + hw * 0.8):
        rrect(ctx, x - 5, cy - h * 0.44, 10, h * 0.16, 3)
        paint_path(ctx, skin[2], "ink", 1.4)
        ellipse(ctx, x, cy - h * 0.45, hw * 0.22, h * 0.045)
        paint_path(ctx, col("steel_hi", 0.35), col("ink", 0.6), 1.2)
    # coils underneath, one per bolt
    for x in xs:
        x = min(w - 13, max(13, x))
        rrect(ctx, x - 9, cy + h * 0.08, 18, h * 0.24, 4)
        paint_path(ctx, vgrad(cy + h * 0.08, cy + h * 0.32, [(0, "steel_hi"), (1, "steel_lo")]), "ink", 1.4)
        for j in range(3):
            rrect(ctx, x - 12, cy + h * (0.13 + j * 0.055), 24, 3, 1.5)
            paint_path(ctx, "brass", None)
        ellipse(ctx, x, cy + h * 0.37, 10, 8)
        paint_path(ctx, draw.rgrad(x, cy + h * 0.37, 11, [(0, "volt_hi"), (0.6, "volt"), (1, "volt_lo")]), "ink", 1.4)
    _roundel(ctx, hx0 + hw * 0.12, cy, h * 0.07)


def fortress(ctx, w, h):
    """Boss 5: a flying fortress facing left, engines burning at its right edge."""
    skin = PURPLE
    ctx.save()
    ctx.translate(w, 0)
    ctx.scale(-1, 1)
    cy = h * 0.5
    # rear engines at the left of this mirrored drawing: nozzles at y 130 and 65 (cairo)
    for ny in (h - 110, h - 175):
        rrect(ctx, 0, ny - 16, w * 0.22, 32, 14)
        draw.shaded(ctx, ny - 16, ny + 16, "steel_hi", "steel", "steel_lo")
        rrect(ctx, 0, ny - 12, 10, 24, 4)
        paint_path(ctx, "ink_soft", None)
    # far wing
    poly(ctx, [(w * 0.35, cy - h * 0.1), (w * 0.62, cy - h * 0.1), (w * 0.5, cy - h * 0.48), (w * 0.38, cy - h * 0.48)])
    paint_path(ctx, skin[2], "ink", 2)
    # hull
    ctx.move_to(w * 0.05, cy - h * 0.2)
    ctx.curve_to(w * 0.3, cy - h * 0.34, w * 0.75, cy - h * 0.32, w * 0.98, cy - h * 0.02)
    ctx.curve_to(w * 0.92, cy + h * 0.2, w * 0.6, cy + h * 0.28, w * 0.25, cy + h * 0.24)
    ctx.curve_to(w * 0.1, cy + h * 0.22, w * 0.04, cy + h * 0.05, w * 0.05, cy - h * 0.2)
    ctx.close_path()
    draw.shaded(ctx, cy - h * 0.34, cy + h * 0.28, *skin)
    # armour bands
    for x in (0.3, 0.45, 0.6):
        ctx.move_to(w * x, cy - h * 0.3)
        ctx.line_to(w * (x + 0.02), cy + h * 0.25)
        ctx.set_source_rgba(0, 0, 0, 0.25)
        ctx.set_line_width(4)
        ctx.stroke()
    # shark mouth on the nose and a red-lit cockpit: it should look like it bites
    mouth = [(w * 0.8, cy + h * 0.02)]
    for k in range(9):
        x = w * (0.8 + 0.018 * k)
        mouth.append((x + w * 0.009, cy + h * (0.12 if k % 2 == 0 else 0.05)))
    mouth += [(w * 0.965, cy + h * 0.02), (w * 0.92, cy + h * 0.16), (w * 0.82, cy + h * 0.16)]
    poly(ctx, mouth)
    paint_path(ctx, "#2a0d12", "ink", 1.5)
    teeth = []
    for k in range(8):
        x = w * (0.81 + 0.018 * k)
        teeth.append([(x, cy + h * 0.03), (x + w * 0.009, cy + h * 0.09), (x + w * 0.018, cy + h * 0.03)])
    for tooth in teeth:
        poly(ctx, tooth)
        paint_path(ctx, "white", None)
    ellipse(ctx, w * 0.86, cy - h * 0.09, w * 0.025, h * 0.03)
    paint_path(ctx, draw.rgrad(w * 0.86, cy - h * 0.09, w * 0.03, [(0, "white"), (0.4, "boss_glow"), (1, "foe_red_lo")]),
               "ink", 1.5)
    ctx.move_to(w * 0.62, cy - h * 0.26)
    ctx.curve_to(w * 0.68, cy - h * 0.36, w * 0.8, cy - h * 0.33, w * 0.84, cy - h * 0.2)
    ctx.line_to(w * 0.64, cy - h * 0.2)
    ctx.close_path()
    paint_path(ctx, vgrad(cy - h * 0.36, cy - h * 0.2, [(0, "#ffb0c0"), (0.5, "boss_glow"), (1, "foe_red_lo")]), "ink", 1.6)
    # gun turrets above and below, barrels forward
    for tx, ty, up in ((w * 0.45, cy - h * 0.3, True), (w * 0.62, cy + h * 0.24, False)):
        for k in (-1, 1):
            rrect(ctx, tx, ty + k * 5 - 2.5, w * 0.1, 5, 2)
            paint_path(ctx, "steel", "ink", 1.2)
        ctx.new_path()
        if up:
            ctx.arc(tx, ty + 4, 16, math.pi, 2 * math.pi)
        else:
            ctx.arc(tx, ty - 4, 16, 0, math.pi)
        ctx.close_path()
        paint_path(ctx, draw.rgrad(tx - 4, ty - 4, 18, [(0, "boss_hi"), (1, "boss_lo")]), "ink", 1.6)
    # big near wing
    poly(ctx, [(w * 0.32, cy + h * 0.05), (w * 0.6, cy + h * 0.05), (w * 0.46, cy + h * 0.48), (w * 0.26, cy + h * 0.48)])
    draw.shaded(ctx, cy, cy + h * 0.48, *skin)
    for k in range(3):
        rrect(ctx, w * (0.3 + k * 0.07), cy + h * (0.26 + k * 0.06), w * 0.12, 10, 5)
        paint_path(ctx, "foe_lo", "ink", 1.4)
    # glowing weapon ports (where its orbs leave)
    for k in range(3):
        ellipse(ctx, w * (0.78 + k * 0.05), cy + h * (0.1 + k * 0.03), 6, 6)
        paint_path(ctx, draw.rgrad(w * (0.78 + k * 0.05), cy + h * (0.1 + k * 0.03), 7,
                                   [(0, "white"), (0.5, "boss_glow"), (1, "foe_red_lo")]), "ink", 1.2)
    _fin(ctx, w * 0.04, cy - h * 0.2, w * 0.16, h * 0.28, skin)
    ctx.restore()


def flying_wing(ctx, w, h):
    """Boss 6: a heavy flying wing facing left, missile racks under its belly."""
    skin = ("#93a3a8", "#55656c", "#2b363c")
    cy = h * 0.45
    # far wing half
    poly(ctx, [(w * 0.2, cy - h * 0.05), (w * 0.55, cy - h * 0.1), (w * 0.95, cy - h * 0.42), (w * 0.75, cy - h * 0.42)])
    paint_path(ctx, skin[2], "ink", 2)
    # centre body
    ctx.move_to(w * 0.02, cy + h * 0.02)
    ctx.curve_to(w * 0.15, cy - h * 0.22, w * 0.55, cy - h * 0.26, w * 0.95, cy - h * 0.08)
    ctx.line_to(w * 0.98, cy + h * 0.12)
    ctx.curve_to(w * 0.6, cy + h * 0.2, w * 0.2, cy + h * 0.18, w * 0.02, cy + h * 0.02)
    ctx.close_path()
    draw.shaded(ctx, cy - h * 0.26, cy + h * 0.2, *skin)
    # near wing
    poly(ctx, [(w * 0.3, cy + h * 0.08), (w * 0.7, cy + h * 0.1), (w * 0.98, cy + h * 0.52), (w * 0.72, cy + h * 0.52)])
    draw.shaded(ctx, cy, cy + h * 0.52, *skin)
    poly(ctx, [(w * 0.74, cy + h * 0.46), (w * 0.97, cy + h * 0.46), (w * 0.98, cy + h * 0.52), (w * 0.72, cy + h * 0.52)])
    paint_path(ctx, "foe_red", None)
    # cockpit strip
    ctx.move_to(w * 0.1, cy - h * 0.05)
    ctx.curve_to(w * 0.16, cy - h * 0.16, w * 0.28, cy - h * 0.17, w * 0.34, cy - h * 0.12)
    ctx.line_to(w * 0.12, cy - h * 0.02)
    ctx.close_path()
    paint_path(ctx, vgrad(cy - h * 0.17, cy, [(0, "#c9f4ff"), (1, "foe_glass_lo")]), "ink", 1.6)
    # missile racks
    for k in range(2):
        x = w * (0.3 + k * 0.22)
        rrect(ctx, x, cy + h * 0.16, w * 0.18, h * 0.06, 6)
        paint_path(ctx, "foe_lo", "ink", 1.5)
        poly(ctx, [(x - 8, cy + h * 0.19), (x + 4, cy + h * 0.16), (x + 4, cy + h * 0.22)])
        paint_path(ctx, "foe_red", "ink", 1.2)
    # engine glow at the trailing edge (right)
    for k in range(3):
        ellipse(ctx, w * 0.96, cy - h * 0.02 + k * 12, 6, 4)
        paint_path(ctx, "fire_yellow", None)
    # gun blister at the lower left quarter, where its fan leaves
    ellipse(ctx, w * 0.25, cy + h * 0.2, 16, 12)
    paint_path(ctx, draw.rgrad(w * 0.25, cy + h * 0.2, 16, [(0, "white"), (0.5, "boss_glow"), (1, "foe_red_lo")]), "ink", 1.6)
    _roundel(ctx, w * 0.55, cy - h * 0.02, h * 0.05)


def airship(ctx, w, h):
    """Boss 7: an armoured sky battleship; its coil glows at (150, 50) from the bottom left."""
    skin = ("#a39a86", "#6d6554", "#3c372c")
    cy = h * 0.38
    # envelope
    ellipse(ctx, w * 0.5, cy, w * 0.48, h * 0.32)
    draw.shaded(ctx, cy - h * 0.32, cy + h * 0.32, *skin)
    ctx.save()
    ellipse(ctx, w * 0.5, cy, w * 0.48, h * 0.32)
    ctx.clip()
    for k in range(1, 8):
        ctx.move_to(w * k / 8.0, 0)
        ctx.line_to(w * k / 8.0, h)
    ctx.set_source_rgba(0, 0, 0, 0.2)
    ctx.set_line_width(3)
    ctx.stroke()
    rrect(ctx, 0, cy - 6, w, 12, 0)
    ctx.set_source_rgba(*col("foe_red", 0.85))
    ctx.fill()
    ctx.restore()
    # fins at the right (tail; it moves both ways, so it carries fins at its rear only)
    for dy in (-1, 1):
        poly(ctx, [(w * 0.86, cy + dy * h * 0.1), (w * 1.0, cy + dy * h * 0.34), (w * 0.99, cy + dy * h * 0.08)])
        draw.shaded(ctx, cy - h * 0.34, cy + h * 0.34, *skin)
    # gondola / battle deck
    gy = cy + h * 0.26
    rrect(ctx, w * 0.2, gy, w * 0.55, h * 0.22, 12)
    draw.shaded(ctx, gy, gy + h * 0.22, "steel_hi", "steel", "steel_lo")
    for k in range(7):
        rrect(ctx, w * (0.24 + k * 0.07), gy + h * 0.06, w * 0.04, h * 0.05, 2)
        paint_path(ctx, "foe_glass", "ink", 1)
    # turrets on the deck
    for k in range(3):
        x = w * (0.32 + k * 0.16)
        ctx.new_path()
        ctx.arc(x, gy + h * 0.22, 14, 0, math.pi)
        paint_path(ctx, "foe_lo", "ink", 1.5)
        rrect(ctx, x - 3, gy + h * 0.22, 6, 18, 2)
        paint_path(ctx, "steel_lo", "ink", 1.2)
    # the coil housing under the lightning glow
    x, y = 150, h - 50
    rrect(ctx, x - 16, gy + h * 0.1, 32, y - gy - h * 0.1, 6)
    draw.shaded(ctx, gy + h * 0.1, y, "steel_hi", "steel", "steel_lo")
    for j in range(4):
        rrect(ctx, x - 20, gy + h * 0.12 + j * 8, 40, 4, 2)
        paint_path(ctx, "brass", None)
    # propellers on pylons
    for px in (0.12, 0.88):
        ellipse(ctx, w * px, cy + h * 0.3, 8, 26)
        paint_path(ctx, col("steel_hi", 0.35), col("ink", 0.6), 1)
    draw.star_path(ctx, w * 0.5, cy - h * 0.12, 18, 7)
    paint_path(ctx, "foe_red", "ink", 1.6)


KINDS = {
    1: ("plain fighter", 84, 42, lambda c, w, h: fighter(c, w, h, GREY, prop=True)),
    2: ("twin-boom fighter", 96, 46, twin_boom),
    3: ("delta-wing interceptor", 98, 40, delta),
    4: ("sand attack jet", 92, 46, attacker),
    5: ("heavy escort fighter", 108, 50, heavy_fighter),
    6: ("striped supply plane (drops pickups)", 112, 52, cargo),
    7: ("gull-wing dive bomber", 100, 48, dive_bomber),
    8: ("twin-engine bomber", 132, 58, lambda c, w, h: bomber(c, w, h, GREY, 1)),
    9: ("twin-tailed heavy bomber", 144, 60, lambda c, w, h: bomber(c, w, h, SAND, 2, twin_tail=True)),
    10: ("gunship bomber", 152, 62, gunship_bomber),
    11: ("lightning helicopter gunship", 132, 68, lambda c, w, h: helicopter(c, w, h)),
    12: ("heavy lightning helicopter", 152, 74, lambda c, w, h: helicopter(c, w, h, DARK, heavy=True)),
}


def register(add):
    for kind, (desc, w, h, fn) in sorted(KINDS.items()):
        add(f"enemy/plain{kind:02d}.png", w, h, f"enemy kind {kind}: {desc}, facing right", fn)
    add("enemy/super01.png", 240, 104, "heavy aircraft 1: four-engine grey bomber, facing right",
        heavy_bomber, GREY, 2)
    add("enemy/super02.png", 264, 112, "heavy aircraft 2: dark twin-tailed strategic bomber, facing right",
        heavy_bomber, DARK, 2, True)
    # coils where their bolts leave: 150 either side of the centre, and -300, 0, 300
    add("enemy/super03.png", 330, 128, "heavy aircraft 3: twin-rotor gunship with two lightning coils",
        lightning_carrier, ("#b7c47f", "#7e8b46", "#475224"), (-150, 150))
    add("enemy/super04.png", 640, 140, "heavy aircraft 4: lightning mothership with three coils on a long boom",
        lightning_carrier, DARK, (-300, 0, 300))
    add("enemy/boss01.png", 420, 240, "boss 1: purple flying fortress facing left, engines at its right edge",
        fortress)
    add("enemy/boss02.png", 380, 280, "boss 2: steel flying wing facing left with missile racks", flying_wing)
    add("enemy/boss03.png", 560, 240, "boss 3: armoured sky battleship with a lightning coil at lower left",
        airship)
