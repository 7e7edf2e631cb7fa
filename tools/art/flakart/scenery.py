"""Battle backgrounds, screen backdrops and the campaign pictures.

A battle band is laid twice side by side with its second copy 2 points to the left of the
first's right edge, so every band is periodic with period width - 2: anything drawn is also
drawn one period over, and every wavy edge is a sum of whole waves over that period.

The wide variants of the bands have a period longer than a 21:9 screen is wide, so no landmark
(the sun, a farmhouse, a mesa) is ever on screen twice; their landmarks sit at the same
fractions of the period and their scatter is as dense as at 1x."""

import math
import random

from . import draw, registry, vehicles, aircraft
from .draw import col, rrect, paint_path, vgrad, ellipse, poly

BAND_W = 1002
PERIOD = BAND_W - 2
WIDE_BAND_W = 1602
# the full-screen pictures' wider shapes at the design height: 16:9 and 19.5:9
SIXTEEN_NINE_W = 1138
WIDE_W = 1387
FAR_H, MID_H, NEAR_H = 640, 300, 120

SETS = {
    1: dict(name="green countryside by day",
            sky=[(0, "#3f8fd8"), (0.55, "#8cc8f0"), (1, "#d9f0fb")], sun=("#fff6c8", 0.9, 780, 130, 46),
            clouds=(1.0, 1.0, 1.0, 0.85), hills=[("#7fa7b8", 0.0), ("#6c9a5a", 0.0)],
            hill_cols=("#9cc3cf", "#6b9a57", "#4b7a3a"), trees="#3f6a2e",
            ground=("#7aa84a", "#5d8a35", "#3f6424"), road=("#a08a62", "#7f6a46")),
    2: dict(name="desert at dusk",
            sky=[(0, "#3c2a5c"), (0.45, "#c8587a"), (0.8, "#f29a52"), (1, "#ffd58a")], sun=("#fff0b0", 1.0, 260, 420, 70),
            clouds=(1.0, 0.78, 0.62, 0.55), hills=None,
            hill_cols=("#b56a5a", "#8d4f45", "#5e3530"), trees=None,
            ground=("#e0b070", "#c08a48", "#8a5e2c"), road=("#9a7650", "#735432")),
    3: dict(name="snowfields at night",
            sky=[(0, "#0b1430"), (0.6, "#22355e"), (1, "#4a6088")], sun=("#eef4ff", 0.95, 720, 150, 34),
            clouds=(0.75, 0.82, 0.95, 0.35), hills=None,
            hill_cols=("#dfe9f5", "#9fb2c8", "#5d7090"), trees="#27405a",
            ground=("#f3f7fb", "#c9d6e4", "#8b9db3"), road=("#77859a", "#566277")),
}


def _waves(k, period):
    # as many waves per point as over the 1x period, but a whole number of them
    return k if period == PERIOD else max(1, round(k * period / PERIOD))


def wave(x, terms, period=PERIOD):
    """Periodic height: terms are (whole waves per 1x period, amplitude, phase)."""
    return sum(a * math.sin(2 * math.pi * _waves(k, period) * x / period + p) for k, a, p in terms)


def _wrapped(fn, x, period=PERIOD):
    """Draws fn at x and one period over, so a shape crossing the seam is whole on both sides."""
    for dx in (0, period, -period):
        fn(x + dx)


def _count(n, period):
    """Scatter as dense over a longer period as over the 1x one."""
    return n if period == PERIOD else int(round(n * period / PERIOD))


def _at(x, period):
    """A landmark at the same fraction of a longer period."""
    return x * period / PERIOD


def _cloud(ctx, x, y, s, rgba):
    ctx.save()
    for dx, dy, r in ((0, 0, 28), (30, -12, 34), (64, -2, 26), (92, 6, 20), (-26, 8, 18)):
        ellipse(ctx, x + dx * s, y + dy * s, r * s * 1.25, r * s)
    ctx.set_source_rgba(*rgba)
    ctx.fill()
    for dx, dy, r in ((0, 6, 22), (40, 8, 24), (80, 10, 16)):
        ellipse(ctx, x + dx * s, y + dy * s + 6 * s, r * s * 1.3, r * s * 0.6)
    ctx.set_source_rgba(0.6, 0.66, 0.8, 0.18)
    ctx.fill()
    ctx.restore()


def far_band(ctx, w, h, set_id, period=PERIOD):
    s = SETS[set_id]
    ctx.set_source(vgrad(0, h, s["sky"]))
    ctx.paint()
    rnd = random.Random(set_id * 17)
    if set_id == 3:
        for _ in range(_count(160, period)):
            x, y = rnd.uniform(0, period), rnd.uniform(0, h * 0.7)
            r = rnd.choice((0.8, 1.0, 1.3, 1.8))
            a = rnd.uniform(0.4, 0.95)
            for dx in (0, period, -period):
                ellipse(ctx, x + dx, y, r, r)
                ctx.set_source_rgba(1, 1, 1, a)
                ctx.fill()
    sc, alpha, sx, sy, sr = s["sun"]
    sx = _at(sx, period)
    for dx in (0, period, -period):
        ctx.set_source(draw.rgrad(sx + dx, sy, sr * 4, [(0, col(sc, 0.55 * alpha)), (1, col(sc, 0.0))]))
        ctx.paint()
    ellipse(ctx, sx, sy, sr, sr)
    paint_path(ctx, col(sc, alpha), None)
    if set_id == 3:
        ellipse(ctx, sx + sr * 0.45, sy - sr * 0.2, sr * 0.85, sr * 0.85)
        ctx.set_source(vgrad(0, h, s["sky"]))
        ctx.fill()
    r, g, b, a = s["clouds"]
    for _ in range(_count(7, period)):
        x = rnd.uniform(0, period)
        y = rnd.uniform(h * 0.15, h * 0.55)
        sc_ = rnd.uniform(0.6, 1.3)
        shade = (r, g, b, a * rnd.uniform(0.7, 1.0))
        _wrapped(lambda xx: _cloud(ctx, xx, y, sc_, shade), x, period)
    # haze toward the horizon keeps the lower sky calm behind the hills
    ctx.set_source(vgrad(h * 0.6, h, [(0, col(s["sky"][-1][1], 0.0)), (1, col(s["sky"][-1][1], 0.6))]))
    ctx.rectangle(0, h * 0.6, w, h * 0.4)
    ctx.fill()


def _ridge(ctx, w, h, base, terms, fill, stroke=None, period=PERIOD):
    # starts and ends outside the picture, so the outline never draws a side edge
    ctx.move_to(-8, h + 8)
    for x in range(-8, int(w) + 9, 2):
        ctx.line_to(x, base - wave(x, terms, period))
    ctx.line_to(w + 8, h + 8)
    ctx.close_path()
    paint_path(ctx, fill, stroke, 2 if stroke else 0)


def _tree(ctx, x, base, s, c):
    rrect(ctx, x - 2 * s, base - 10 * s, 4 * s, 12 * s, 1)
    paint_path(ctx, "#4a3422", None)
    ellipse(ctx, x, base - 20 * s, 11 * s, 14 * s)
    paint_path(ctx, vgrad(base - 34 * s, base - 6 * s, [(0, draw.mix(c, "white", 0.25)), (1, c)]), col("ink", 0.6), 1.2)


def _pine(ctx, x, base, s, c):
    for k in range(3):
        y = base - k * 9 * s
        poly(ctx, [(x - (12 - k * 3) * s, y), (x, y - 18 * s), (x + (12 - k * 3) * s, y)])
        paint_path(ctx, c, col("ink", 0.5), 1)
    for k in range(3):
        y = base - k * 9 * s
        poly(ctx, [(x - (6 - k * 1.5) * s, y - 10 * s), (x, y - 18 * s), (x + (6 - k * 1.5) * s, y - 10 * s)])
        paint_path(ctx, col("white", 0.85), None)


def mid_band(ctx, w, h, set_id, period=PERIOD):
    s = SETS[set_id]
    far, mid, near = s["hill_cols"]
    rnd = random.Random(set_id * 31)
    P = period
    if set_id == 1:
        back = [(2, 38, 0.3), (5, 18, 1.1), (9, 6, 2.0)]
        front = [(3, 26, 1.7), (7, 12, 0.4), (13, 4, 1.0)]
        _ridge(ctx, w, h, h * 0.45, back, far, period=P)
        _ridge(ctx, w, h, h * 0.68, front, vgrad(h * 0.4, h, [(0, mid), (1, near)]), col("ink", 0.35), P)
        for _ in range(_count(40, P)):
            x = rnd.uniform(0, P)
            base = h * 0.68 - wave(x, front, P) + rnd.uniform(6, 40)
            sc_ = rnd.uniform(0.7, 1.2)
            _wrapped(lambda xx: _tree(ctx, xx, base, sc_, s["trees"]), x, P)
        # a farmhouse or two
        for x in (_at(220, P), _at(640, P)):
            base = h * 0.68 - wave(x, front, P) + 22
            rrect(ctx, x, base - 24, 40, 24, 1)
            paint_path(ctx, "#e8dcc0", col("ink", 0.6), 1.2)
            poly(ctx, [(x - 4, base - 24), (x + 20, base - 40), (x + 44, base - 24)])
            paint_path(ctx, "#b3503c", col("ink", 0.6), 1.2)
    elif set_id == 2:
        # mesas: flat tops with steep sides, all laid out on the period
        for x0, wd, top in ((40, 200, 0.35), (420, 150, 0.45), (700, 230, 0.3)):
            for dx in (0, P, -P):
                x = _at(x0, P) + dx
                poly(ctx, [(x, h), (x + 24, h * top + 10), (x + 34, h * top), (x + wd - 30, h * top),
                           (x + wd - 18, h * top + 14), (x + wd, h)])
                paint_path(ctx, vgrad(h * top, h, [(0, far), (1, mid)]), col("ink", 0.35), 2)
                for k in range(3):
                    y = h * top + 20 + k * 24
                    ctx.move_to(x + 26 + k * 4, y)
                    ctx.line_to(x + wd - 22 - k * 3, y)
                ctx.set_source_rgba(0, 0, 0, 0.15)
                ctx.set_line_width(3)
                ctx.stroke()
        dunes = [(2, 14, 0.5), (5, 9, 2.2), (11, 3, 0.1)]
        _ridge(ctx, w, h, h * 0.8, dunes, vgrad(h * 0.6, h, [(0, "#d49a62"), (1, near)]), col("ink", 0.3), P)
        for _ in range(_count(14, P)):
            x = rnd.uniform(0, P)
            base = h * 0.8 - wave(x, dunes, P) + rnd.uniform(8, 30)
            _wrapped(lambda xx: _cactus(ctx, xx, base), x, P)
    else:
        _ridge(ctx, w, h, h * 0.4, [(2, 50, 0.9), (4, 30, 0.1), (9, 12, 1.3)], far, col("ink", 0.3), P)
        # snow shading on the far range
        snow = [(2, 40, 2.9), (6, 16, 0.7)]
        _ridge(ctx, w, h, h * 0.58, snow, vgrad(h * 0.3, h, [(0, mid), (1, near)]), col("ink", 0.35), P)
        for _ in range(_count(50, P)):
            x = rnd.uniform(0, P)
            base = h * 0.58 - wave(x, snow, P) + rnd.uniform(10, 60)
            sc_ = rnd.uniform(0.7, 1.3)
            _wrapped(lambda xx: _pine(ctx, xx, base, sc_, s["trees"]), x, P)


def _cactus(ctx, x, base):
    rrect(ctx, x - 4, base - 30, 8, 30, 4)
    paint_path(ctx, "#5e7a3a", col("ink", 0.6), 1.2)
    rrect(ctx, x - 13, base - 22, 6, 14, 3)
    paint_path(ctx, "#5e7a3a", col("ink", 0.6), 1.2)
    rrect(ctx, x + 7, base - 26, 6, 12, 3)
    paint_path(ctx, "#5e7a3a", col("ink", 0.6), 1.2)


def near_band(ctx, w, h, set_id, period=PERIOD):
    """Ground strip: the road the tank drives on lies 30 to 68 points above the bottom."""
    P = period
    s = SETS[set_id]
    hi, mid, lo = s["ground"]
    rnd = random.Random(set_id * 53)
    top_terms = [(4, 4, 0.2), (9, 2.5, 1.5), (23, 1.2, 0.7)]
    _ridge(ctx, w, h, 34, top_terms, vgrad(20, h, [(0, hi), (0.5, mid), (1, lo)]), "ink_soft", P)
    # road
    ry0, ry1 = h - 68, h - 30
    ctx.rectangle(0, ry0, w, ry1 - ry0)
    ctx.set_source(vgrad(ry0, ry1, [(0, s["road"][0]), (1, s["road"][1])]))
    ctx.fill()
    for y in (ry0, ry1):
        ctx.move_to(0, y)
        ctx.line_to(w, y)
    ctx.set_source_rgba(*col("ink", 0.45))
    ctx.set_line_width(2)
    ctx.stroke()
    # tyre ruts and stones, periodic
    for k in range(2):
        y = ry0 + 10 + k * 16
        ctx.move_to(-8, y + wave(-8, [(7 + k, 1.2, k), (17, 0.6, 0.4)], P))
        for x in range(-8, int(w) + 9, 4):
            ctx.line_to(x, y + wave(x, [(7 + k, 1.2, k), (17, 0.6, 0.4)], P))
        ctx.set_source_rgba(0, 0, 0, 0.14)
        ctx.set_line_width(3)
        ctx.stroke()
    for _ in range(_count(70, P)):
        x = rnd.uniform(0, P)
        y = rnd.uniform(ry0 + 3, ry1 - 3)
        r = rnd.uniform(1.2, 3.2)
        _wrapped(lambda xx: (ellipse(ctx, xx, y, r * 1.4, r), paint_path(ctx, col(lo, 0.7), None)), x, P)
    # tufts along the top edge and the verge below the road
    tuft = s["ground"][0] if set_id != 3 else "#ffffff"
    for _ in range(_count(90, P)):
        x = rnd.uniform(0, P)
        y = 34 - wave(x, top_terms, P) + 2
        _wrapped(lambda xx: _tuft(ctx, xx, y, tuft, set_id), x, P)
    ctx.rectangle(0, ry1, w, h - ry1)
    ctx.set_source(vgrad(ry1, h, [(0, col(lo, 0.6)), (1, col("ink", 0.6))]))
    ctx.fill()


def _tuft(ctx, x, y, c, set_id):
    if set_id == 2:
        ellipse(ctx, x, y, 4, 2)
        paint_path(ctx, col("#f2cf8e", 0.9), None)
        return
    for dx, hgt in ((-3, 6), (0, 9), (3, 6)):
        ctx.move_to(x + dx * 0.5, y)
        ctx.line_to(x + dx, y - hgt)
    ctx.set_source_rgba(*col(c, 0.9) if isinstance(c, str) else c)
    ctx.set_line_width(1.6)
    ctx.stroke()


# ---------------------------------------------------------------- screens' backdrops


def hangar_backdrop(ctx, w, h):
    """Behind the hangar screens (always shown darkened): a hangar wall with a big door."""
    ctx.set_source(vgrad(0, h, [(0, "#3d4a56"), (0.6, "#2b3540"), (1, "#1a2028")]))
    ctx.paint()
    # wall ribs
    for x in range(0, int(w) + 1, 80):
        ctx.rectangle(x, 0, 10, h * 0.72)
    ctx.set_source_rgba(0, 0, 0, 0.22)
    ctx.fill()
    # open door showing a dusk airfield
    dx, dy, dw, dh = w * 0.18, h * 0.12, w * 0.64, h * 0.56
    ctx.rectangle(dx, dy, dw, dh)
    ctx.set_source(vgrad(dy, dy + dh, [(0, "#f2a65a"), (0.6, "#f6d08a"), (1, "#8a9a6a")]))
    ctx.fill()
    ctx.save()
    ctx.rectangle(dx, dy, dw, dh)
    ctx.clip()
    ellipse(ctx, dx + dw * 0.7, dy + dh * 0.55, 50, 50)
    paint_path(ctx, col("#fff2c0", 0.9), None)
    _ridge(ctx, w, dy + dh, dy + dh * 0.8, [(3, 14, 0.4), (7, 6, 1.2)], "#5c6b48")
    ctx.restore()
    # door panels slid aside with hazard stripes
    for x in (dx - 40, dx + dw):
        ctx.rectangle(x, dy - 10, 40, dh + 10)
        paint_path(ctx, vgrad(dy, dy + dh, [(0, "#56616c"), (1, "#343d46")]), "ink", 2)
    for x in range(int(dx), int(dx + dw), 24):
        poly(ctx, [(x, dy - 10), (x + 12, dy - 10), (x + 24, dy), (x + 12, dy)])
        paint_path(ctx, "fire_yellow", None)
    # floor
    fy = h * 0.68
    ctx.rectangle(0, fy, w, h - fy)
    ctx.set_source(vgrad(fy, h, [(0, "#4a5058"), (1, "#23272c")]))
    ctx.fill()
    for k in range(-6, 7):
        ctx.move_to(w / 2 + k * 60, fy)
        ctx.line_to(w / 2 + k * 160, h)
    ctx.set_source_rgba(1, 1, 1, 0.06)
    ctx.set_line_width(2)
    ctx.stroke()
    # ceiling lamps
    for x in (w * 0.2, w * 0.5, w * 0.8):
        ctx.set_source(draw.rgrad(x, 30, 160, [(0, col("#fff2c0", 0.35)), (1, col("#fff2c0", 0.0))]))
        ctx.paint()
        rrect(ctx, x - 30, 18, 60, 10, 4)
        paint_path(ctx, "#fff2c0", "ink", 2)


def start_backdrop(ctx, w, h, period=PERIOD):
    """The title picture: a tank under a dusk sky full of aircraft, with the game's name. The
    wide one spreads the formation over its width and has one sun (its sky's period is its
    width)."""
    far_band(ctx, w, h, 2, period)
    ctx.save()
    ctx.translate(0, h - MID_H)
    mid_band(ctx, w, MID_H, 2, period)
    ctx.restore()
    ctx.save()
    ctx.translate(0, h - NEAR_H)
    near_band(ctx, w, NEAR_H, 2, period)
    ctx.restore()
    spread = w / 960.0
    # enemy formation
    for (x, y, kind, s) in ((120, 120, 8, 1.0), (300, 200, 1, 1.1), (700, 150, 3, 1.0), (820, 260, 5, 0.9),
                            (520, 300, 2, 0.8)):
        _, pw, ph, fn = aircraft.KINDS[kind]
        ctx.save()
        ctx.translate(x * spread, y)
        ctx.scale(s, s)
        fn(ctx, pw, ph)
        ctx.restore()
    # tracers
    t = vehicles.TANKS[3]
    fw, fh = vehicles.fire_size(3, 3)
    mx = 10 + t["w"] * 1.9 / 2 + fh * 1.9 * math.sin(0.45)
    my = h - 60 - t["h"] * 1.9 + 20 * 1.9 - fh * 1.9 * math.cos(0.45)
    for (x1, y1) in ((330, 215), (700, 180), (560, 310)):
        x0, y0, x1 = mx, my, x1 * spread
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.set_source(draw.lgrad(x0, y0, x1, y1, [(0, col("fire_yellow", 0.0)), (1, col("fire_white", 0.9))]))
        ctx.set_line_width(4)
        ctx.stroke()
    # hero tank, big, left of the start button that the game puts at the bottom centre
    t = vehicles.TANKS[3]
    s = 1.9
    ctx.save()
    ctx.translate(10, h - 60 - t["h"] * s)
    ctx.scale(s, s)
    ctx.save()
    fw, fh = vehicles.fire_size(3, 3)
    ctx.translate(t["w"] / 2, 20)
    ctx.rotate(0.45)
    ctx.translate(-fw / 2, -fh)
    vehicles.draw_barrel(ctx, fw, fh, 3, 3)
    ctx.restore()
    vehicles.draw_body(ctx, t["w"], t["h"], 3, 3)
    ctx.restore()
    # name plate
    draw.draw_text(ctx, "铁甲防空", w / 2, 76, 86, fill=draw.gold_text_fill, outline="ink", outline_w=9, spacing=10)
    draw.draw_text(ctx, "F  L  A  K", w / 2, 140, 26, fill="white", outline="ink", outline_w=4)


def campaign_picture(ctx, w, h, index):
    """Picture on a campaign card: its battlefield in a rounded frame."""
    set_id = (index % 3) + 1
    ctx.save()
    rrect(ctx, 3, 3, w - 6, h - 6, 14)
    ctx.clip()
    ctx.save()
    ctx.scale(w / float(BAND_W) * 1.6, h / float(FAR_H))
    far_band(ctx, BAND_W, FAR_H, set_id)
    ctx.restore()
    ctx.save()
    ctx.translate(0, h * 0.35)
    ctx.scale(w / float(BAND_W) * 1.6, h * 0.65 / float(MID_H))
    mid_band(ctx, BAND_W, MID_H, set_id)
    ctx.restore()
    # a few aircraft and a tank tell what happens there
    kinds = ((1, 8), (3, 9), (5, 10))[index % 3]
    for k, kind in enumerate(kinds):
        _, pw, ph, fn = aircraft.KINDS[kind]
        ctx.save()
        ctx.translate(w * (0.12 + 0.42 * k), h * (0.12 + 0.14 * k))
        ctx.scale(0.6, 0.6)
        fn(ctx, pw, ph)
        ctx.restore()
    t = vehicles.TANKS[index % 3 + 1]
    ctx.save()
    ctx.translate(w * 0.5 - t["w"] * 0.4, h - t["h"] * 0.8 - 8)
    ctx.scale(0.8, 0.8)
    vehicles.draw_body(ctx, t["w"], t["h"], index % 3 + 1, 1)
    ctx.restore()
    ctx.restore()
    rrect(ctx, 3, 3, w - 6, h - 6, 14)
    paint_path(ctx, None, "brass", 5)
    rrect(ctx, 3, 3, w - 6, h - 6, 14)
    paint_path(ctx, None, "ink", 1.5)


def register(add):
    for set_id, s in SETS.items():
        add(f"scene/pk_background_{set_id:02d}_01.png", BAND_W, FAR_H, f"set {set_id} far band: {s['name']} sky",
            far_band, set_id)
        add(f"scene/pk_background_{set_id:02d}_02.png", BAND_W, MID_H, f"set {set_id} middle band: {s['name']} hills",
            mid_band, set_id)
        add(f"scene/pk_background_{set_id:02d}_03.png", BAND_W, NEAR_H,
            f"set {set_id} near band: {s['name']} ground with the road", near_band, set_id)
    add("ui/background.png", 960, 640, "hangar wall with an open door, behind every hangar screen",
        hangar_backdrop)
    add("ui/start_background.png", 960, 640, "title picture: a heavy tank firing at a dusk sky of aircraft",
        start_backdrop)

    # Wider screens. The game stretches the common background to the screen by its own size, so
    # a wide one is simply wider; the start screen stretches its picture by screen / 960, so a
    # wide one is told it is 960 points across and its pixels land one to a point. Both wider
    # shapes get the long bands.
    for shape, width in (("16x9", SIXTEEN_NINE_W), ("wide", WIDE_W)):
        what = registry.SHAPES[shape]
        for set_id, s in SETS.items():
            period = WIDE_BAND_W - 2
            for band, h, fn in ((1, FAR_H, far_band), (2, MID_H, mid_band), (3, NEAR_H, near_band)):
                registry.add_shaped(shape, f"scene/pk_background_{set_id:02d}_{band:02d}.png", WIDE_BAND_W, h,
                                    f"set {set_id} band {band}, period {period} so no landmark shows twice",
                                    fn, set_id, period)
        registry.add_shaped(shape, "ui/background.png", width, 640, f"hangar wall, {what}", hangar_backdrop)
        registry.add_shaped(shape, "ui/start_background.png", width, 640, f"title picture, {what}", start_backdrop,
                            width - 2, points=(960, 640))
