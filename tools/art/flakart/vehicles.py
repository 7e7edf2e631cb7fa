"""The player's tanks (side view) and their turret barrels.

The game hangs the barrel picture with its foot at (body width / 2, 20 below the body's top
edge) and draws the body in front of it, so every body carries an opaque dome around that
point that hides the barrel's root at any angle. Each upgrade level keeps the body's size
(hit boxes stay fair) and adds armour, trim and a heavier barrel."""

import math

from . import draw
from .draw import col, rrect, paint_path, vgrad, poly

# per tank: body size, barrel length per level, colours, silhouette
TANKS = {
    1: dict(w=140, h=80, skin=("olive_hi", "olive", "olive_lo"), accent="olive_mid", slope=0.30, wheels=5,
            dome=22, turret="round", barrel=(56, 62, 68), bore=(7, 9, 11)),
    2: dict(w=150, h=84, skin=("khaki_hi", "khaki", "khaki_lo"), accent="#9c8c50", slope=0.22, wheels=6,
            dome=22, turret="angular", barrel=(60, 66, 72), bore=(8, 10, 12)),
    3: dict(w=164, h=88, skin=("#a9b48a", "#6f7d55", "#3e4a2c"), accent="#56633f", slope=0.16, wheels=7,
            dome=24, turret="box", barrel=(62, 70, 78), bore=(9, 11, 13)),
}
TRIM = {1: "trim_bronze", 2: "trim_silver", 3: "trim_gold"}
FIRE_W = 44


def _track(ctx, w, h, t, wheels):
    y0, th = h - 30, 28
    rrect(ctx, 6, y0, w - 12, th, th / 2)
    paint_path(ctx, vgrad(y0, y0 + th, [(0, "track_hi"), (0.3, "track"), (1, "#22221e")]), "ink", 2.2)
    # tread teeth
    ctx.save()
    rrect(ctx, 6, y0, w - 12, th, th / 2)
    ctx.clip()
    ctx.set_source_rgba(0, 0, 0, 0.35)
    for x in range(10, int(w) - 6, 9):
        ctx.rectangle(x, y0, 4, 3)
        ctx.rectangle(x + 3, y0 + th - 3, 4, 3)
    ctx.fill()
    ctx.restore()
    span = w - 12 - th
    for i in range(wheels):
        cx = 6 + th / 2 + span * i / float(wheels - 1)
        cy = y0 + th / 2
        r = th * 0.36 if 0 < i < wheels - 1 else th * 0.3
        draw.ellipse(ctx, cx, cy, r, r)
        paint_path(ctx, draw.rgrad(cx - r * 0.3, cy - r * 0.3, r * 1.3, [(0, "steel_hi"), (0.6, "steel"), (1, "steel_lo")]),
                   "ink", 1.6)
        draw.ellipse(ctx, cx, cy, r * 0.38, r * 0.38)
        paint_path(ctx, "steel_lo", None)


def _hull(ctx, w, h, t):
    hi, mid, lo = t["skin"]
    s = t["slope"]
    top, bottom = h - 58, h - 24
    pts = [(4 + (bottom - top) * s * 1.4, top), (w - 4 - (bottom - top) * s * 2.2, top), (w - 2, bottom - 10),
           (w - 8, bottom), (8, bottom), (2, bottom - 8)]
    poly(ctx, pts)
    draw.shaded(ctx, top, bottom, hi, mid, lo, "ink", 2.4)
    # a darker belt line gives the hull depth
    poly(ctx, [(4, bottom - 9), (w - 4, bottom - 9), (w - 7, bottom - 2), (7, bottom - 2)])
    paint_path(ctx, col(lo, 0.8), None)
    return top, bottom


def _dome(ctx, w, h, t, level):
    hi, mid, lo = t["skin"]
    cx, r = w / 2.0, t["dome"]
    base = h - 54
    shape = t["turret"]
    # turret housing; its top reaches above the barrel's foot (20 below the top edge)
    if shape == "round":
        ctx.new_path()
        ctx.arc(cx, 22, r * 1.1, math.pi, 2 * math.pi)
        ctx.curve_to(cx + r * 1.1, base, cx + r * 1.6, base, cx + r * 1.7, base + 6)
        ctx.line_to(cx - r * 1.7, base + 6)
        ctx.curve_to(cx - r * 1.6, base, cx - r * 1.1, base, cx - r * 1.1, 22)
        ctx.close_path()
    elif shape == "angular":
        poly(ctx, [(cx - r * 0.8, 4), (cx + r * 0.8, 4), (cx + r * 1.35, 16), (cx + r * 1.9, base + 6),
                   (cx - r * 1.9, base + 6), (cx - r * 1.35, 16)])
    else:
        rrect(ctx, cx - r * 1.7, 3, r * 3.4, base + 3, 7)
    draw.shaded(ctx, 2, base + 6, hi, mid, lo, "ink", 2.2)
    if shape == "box":
        # bolted side plates on the heavy turret
        for d in (-1, 1):
            rrect(ctx, cx + d * r * 1.25 - r * 0.4, 10, r * 0.8, base - 8, 4)
            paint_path(ctx, vgrad(10, base, [(0, hi), (1, lo)]), "ink", 1.6)
    # top highlight
    rrect(ctx, cx - r * 0.9, 7, r * 1.8, 4, 2)
    ctx.set_source_rgba(1, 1, 1, 0.28)
    ctx.fill()
    # mantlet ring where the barrel sits
    draw.ellipse(ctx, cx, 20, 11, 11)
    paint_path(ctx, draw.rgrad(cx - 3, 17, 13, [(0, "steel_hi"), (1, "steel_lo")]), "ink", 1.8)
    draw.ellipse(ctx, cx, 20, 4.5, 4.5)
    paint_path(ctx, "ink_soft", None)
    # vision block and hatch
    rrect(ctx, cx + r * 0.55, base - 12, r * 0.7, 6, 2)
    paint_path(ctx, "foe_glass_lo", "ink", 1)
    rrect(ctx, cx - r * 1.3, base - 14, r * 0.7, 8, 3)
    paint_path(ctx, col(lo), "ink", 1.2)
    if level >= 2:
        # antenna
        ctx.move_to(cx - r * 1.2, base - 12)
        ctx.line_to(cx - r * 1.75, 0.5)
        ctx.set_source_rgba(*col("ink"))
        ctx.set_line_width(2)
        ctx.stroke()
        draw.ellipse(ctx, cx - r * 1.75, 2, 2, 2)
        paint_path(ctx, "hp", None)


def _armour(ctx, w, h, t, level, top, bottom):
    hi, mid, lo = t["skin"]
    trim = TRIM[level]
    if level >= 2:
        # side skirt plates with bolts over the upper track
        n = 4 if level == 2 else 5
        pw = (w - 28) / float(n)
        for i in range(n):
            x = 14 + i * pw
            rrect(ctx, x + 1, bottom - 8, pw - 3, 16, 3)
            paint_path(ctx, vgrad(bottom - 8, bottom + 8, [(0, hi), (1, lo)]), "ink", 1.8)
            for bx in (x + 5, x + pw - 8):
                draw.ellipse(ctx, bx, bottom - 3, 1.6, 1.6)
                paint_path(ctx, "steel_hi", None)
    if level >= 3:
        # reactive armour blocks on the hull front and back
        for i in range(3):
            x = w - 36 + i * 9
            rrect(ctx, x, top + 6, 8, 14, 2)
            paint_path(ctx, vgrad(top + 6, top + 20, [(0, "steel_hi"), (1, "steel_lo")]), "ink", 1.4)
        for i in range(2):
            x = 14 + i * 9
            rrect(ctx, x, top + 8, 8, 12, 2)
            paint_path(ctx, vgrad(top + 8, top + 20, [(0, "steel_hi"), (1, "steel_lo")]), "ink", 1.4)
    # trim stripe: bronze, silver, gold as the tank grows
    poly(ctx, [(10, top + 3), (w - 12, top + 3), (w - 14, top + 7), (12, top + 7)])
    paint_path(ctx, trim, None)
    # unit star
    draw.star_path(ctx, w * 0.3, (top + bottom) / 2 - 3, 7 + level, 3 + level * 0.4)
    paint_path(ctx, "white" if level < 3 else "trim_gold", "ink", 1.3)
    if level >= 3:
        for i in range(3):
            draw.star_path(ctx, w * 0.3 + 14 + i * 9, (top + bottom) / 2 - 3, 3.5, 1.5)
            paint_path(ctx, "trim_gold", None)


def draw_body(ctx, w, h, tank_id, level):
    t = TANKS[tank_id]
    # soft ground shadow so the tank sits on the road
    draw.ellipse(ctx, w / 2, h - 3, w * 0.48, 3.5)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()
    _dome(ctx, w, h, t, level)
    top, bottom = _hull(ctx, w, h, t)
    _track(ctx, w, h, t, t["wheels"])
    _armour(ctx, w, h, t, level, top, bottom)


def draw_barrel(ctx, w, h, tank_id, level):
    """Barrel pointing up, foot at the bottom centre; the bottom 20 points hide in the dome."""
    t = TANKS[tank_id]
    hi, mid, lo = t["skin"]
    length = t["barrel"][level - 1]
    bore = t["bore"][level - 1]
    cx = w / 2.0
    foot = h
    tip = foot - length
    # collar at the root
    rrect(ctx, cx - bore * 1.1, foot - 26, bore * 2.2, 24, 4)
    draw.paint_path(ctx, hgrad_skin(cx - bore * 1.1, cx + bore * 1.1, t), "ink", 1.8)
    barrels = [cx] if level < 3 else [cx - bore * 0.62, cx + bore * 0.62]
    bw = bore if level < 3 else bore * 0.78
    for bx in barrels:
        rrect(ctx, bx - bw / 2, tip + 6, bw, length - 24, bw * 0.3)
        paint_path(ctx, draw.hgrad(bx - bw / 2, bx + bw / 2, [(0, lo), (0.35, hi), (1, lo)]), "ink", 1.8)
    if level >= 2:
        # fume extractor sleeve
        sy = tip + length * 0.45
        sw = bore * (1.6 if level == 2 else 2.6)
        rrect(ctx, cx - sw / 2, sy, sw, 12, 4)
        paint_path(ctx, draw.hgrad(cx - sw / 2, cx + sw / 2, [(0, lo), (0.4, hi), (1, lo)]), "ink", 1.6)
        rrect(ctx, cx - sw / 2 + 1, sy + 4, sw - 2, 3, 1)
        paint_path(ctx, TRIM[level], None)
    # muzzle brake
    mw = bore * (1.5 if level == 1 else 1.8 if level == 2 else 2.9)
    rrect(ctx, cx - mw / 2, tip, mw, 10 + level * 2, 3)
    paint_path(ctx, draw.hgrad(cx - mw / 2, cx + mw / 2, [(0, "steel_lo"), (0.4, "steel_hi"), (1, "steel_lo")]), "ink", 1.8)
    for bx in barrels:
        rrect(ctx, bx - bw * 0.28, tip + 2, bw * 0.56, 4, 1.5)
        paint_path(ctx, "ink", None)


def hgrad_skin(x0, x1, t):
    hi, mid, lo = t["skin"]
    return draw.hgrad(x0, x1, [(0, lo), (0.4, hi), (1, lo)])


def fire_size(tank_id, level):
    t = TANKS[tank_id]
    return FIRE_W, t["barrel"][level - 1] + 6


def register(add, bases):
    """bases: tank id -> picture base ('tank/xxx'), so the paths follow the tank table."""
    names = {1: "light", 2: "medium", 3: "heavy"}
    for tank_id, base in sorted(bases.items()):
        t = TANKS[tank_id]
        for level in (1, 2, 3):
            add(f"{base}{level:02d}.png", t["w"], t["h"],
                f"tank {tank_id} ({names[tank_id]}) body at upgrade level {level}, side view",
                draw_body, tank_id, level)
            fw, fh = fire_size(tank_id, level)
            add(f"{base}_fire{level:02d}.png", fw, fh,
                f"tank {tank_id} turret barrel at upgrade level {level}, pointing up, foot at the bottom",
                draw_barrel, tank_id, level)
