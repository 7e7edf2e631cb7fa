"""Frame styles of the animations: explosions, coin, lightning, flames, shield and the rest.

Each style draws frame i of n; t = i / (n - 1) runs 0..1 over a one-shot animation, and
looping styles use the phase i / n so the last frame flows into the first."""

import math

from . import aircraft, draw, kit
from .draw import col, ellipse, paint_path, poly
from .registry import frame_style

TINTS = {
    "fire": ("fire_white", "fire_yellow", "fire_orange", "fire_red"),
    "blue": ("plasma_hi", "plasma_hi", "plasma", "plasma_lo"),
    "violet": ("volt_hi", "volt_hi", "volt", "volt_lo"),
    "green": ("#f0ffe0", "toxic", "#4fbf2a", "#2a6e18"),
}


def _t(i, n):
    return i / float(max(1, n - 1))


def _blob(ctx, cx, cy, r, rnd, lumps=7, wobble=0.22):
    """A billowing puff: a core circle ringed by overlapping lumps (filled as their union)."""
    phase = rnd.uniform(0, 6.28)
    ctx.new_sub_path()
    ctx.arc(cx, cy, r * 0.7, 0, 2 * math.pi)
    for k in range(lumps):
        a = phase + k * 2 * math.pi / lumps + rnd.uniform(-0.25, 0.25)
        d = r * 0.5
        rr = r * (0.38 + wobble * rnd.random())
        ctx.new_sub_path()
        ctx.arc(cx + d * math.cos(a), cy + d * math.sin(a), rr, 0, 2 * math.pi)


@frame_style("explosion")
def explosion(ctx, w, h, i, n, rnd, params):
    """Flash, then a fireball that swells and darkens into smoke, with flying debris."""
    t = _t(i, n)
    cx, cy = w / 2, h / 2
    R = min(w, h) / 2 * 0.92
    hot, warm, mid, deep = TINTS[params.get("tint", "fire")]
    ring = params.get("ring") == "true"
    # flash
    if t < 0.25:
        a = 1 - t / 0.25
        ctx.set_source(draw.rgrad(cx, cy, R, [(0, col("white", 0.95 * a)), (0.4, col(warm, 0.6 * a)), (1, col(warm, 0.0))]))
        ctx.paint()
    # shock ring
    if ring and t < 0.7:
        rr = R * (0.3 + t * 1.0)
        ellipse(ctx, cx, cy, rr, rr)
        ctx.set_source_rgba(*col(hot, 0.8 * (1 - t / 0.7)))
        ctx.set_line_width(6 * (1 - t / 0.7) + 1)
        ctx.stroke()
    # smoke puffs (grow late, fade out)
    smoke_a = min(1.0, max(0.0, (t - 0.2) / 0.3)) * (1 - max(0.0, (t - 0.7) / 0.3))
    _blob(ctx, cx, cy - R * 0.2 * t, R * (0.3 + 0.2 * t), rnd)
    ctx.set_source_rgba(*col("smoke")[:3], 0.8 * smoke_a)
    ctx.fill()
    for k in range(7):
        a = k * 2 * math.pi / 7 + 0.5
        d = R * (0.2 + 0.3 * t)
        r = R * (0.22 + 0.2 * t)
        _blob(ctx, cx + d * math.cos(a), cy + d * math.sin(a) - R * 0.2 * t, r, rnd)
        ctx.set_source_rgba(*draw.mix("smoke", "smoke_lo", k / 7.0)[:3], 0.75 * smoke_a)
        ctx.fill()
    # fireball
    if t < 0.8:
        grow = min(1.0, t / 0.35)
        fade = 1 - max(0.0, (t - 0.45) / 0.35)
        r = R * (0.3 + 0.42 * grow)
        for k, c in enumerate((deep, mid, warm, hot)):
            rr = r * (1 - k * 0.2)
            _blob(ctx, cx + rnd.uniform(-2, 2), cy + rnd.uniform(-2, 2), rr, rnd, wobble=0.18)
            ctx.set_source_rgba(*col(c)[:3], fade * (0.95 if k else 0.85))
            ctx.fill()
    # debris sparks
    if t < 0.7:
        for k in range(10):
            a = rnd.uniform(0, 6.28)
            d = R * (0.2 + t * 1.1) * rnd.uniform(0.7, 1.0)
            x, y = cx + d * math.cos(a), cy + d * math.sin(a)
            ctx.move_to(x, y)
            ctx.line_to(x - math.cos(a) * 8, y - math.sin(a) * 8)
            ctx.set_source_rgba(*col(warm)[:3], 1 - t / 0.7)
            ctx.set_line_width(2.5)
            ctx.stroke()


@frame_style("coin")
def coin_spin(ctx, w, h, i, n, rnd, params):
    kit.spinning_coin(ctx, w / 2, h / 2, min(w, h) * 0.42, 2 * math.pi * i / n)
    if i == 0:
        draw.star_path(ctx, w * 0.72, h * 0.26, 6, 1.6, points=4)
        paint_path(ctx, "white", None)


def _bolt_points(x, y0, y1, rnd, jitter, step):
    pts = [(x, y0)]
    y = y0
    while y < y1:
        y = min(y1, y + rnd.uniform(step * 0.6, step * 1.3))
        x = x + rnd.uniform(-jitter, jitter)
        pts.append((x, y))
    return pts


def _stroke_bolt(ctx, pts, core, glow, width):
    for lw, c, a in ((width * 4, glow, 0.25), (width * 2.2, glow, 0.6), (width, core, 1.0)):
        poly(ctx, pts, close=False)
        ctx.set_source_rgba(*col(c)[:3], a)
        ctx.set_line_width(lw)
        ctx.stroke()


@frame_style("lightning")
def lightning(ctx, w, h, i, n, rnd, params):
    """A bolt hanging from the top edge: it strikes down, crackles, and dies away."""
    t = _t(i, n)
    hot, warm, mid, deep = TINTS[params.get("tint", "violet")]
    reach = h * min(1.0, 0.35 + t * 3.0)
    fade = 1.0 if t < 0.75 else max(0.15, 1 - (t - 0.75) / 0.25)
    cx = w / 2
    # emitter glow at the top
    ctx.set_source(draw.rgrad(cx, 0, w * 0.45, [(0, col(hot, 0.9 * fade)), (1, col(mid, 0.0))]))
    ctx.paint()
    main = _bolt_points(cx, 0, reach - 14, rnd, w * 0.14, 26)
    main = [(min(w - 6, max(6, x)), y) for x, y in main]
    ctx.push_group()
    _stroke_bolt(ctx, main, "white", mid, 4.2)
    for k in range(3):
        start = main[rnd.randrange(1, max(2, len(main) - 1))]
        br = _bolt_points(start[0], start[1], min(reach, start[1] + rnd.uniform(40, 90)), rnd, w * 0.2, 16)
        br = [(min(w - 4, max(4, x)), y) for x, y in br]
        _stroke_bolt(ctx, br, hot, mid, 2.0)
    # strike glow where it ends, kept inside the frame so no edge shows
    ex, ey = main[-1]
    ctx.set_source(draw.rgrad(ex, ey, 12, [(0, col("white", 0.9)), (0.5, col(hot, 0.6)), (1, col(mid, 0.0))]))
    ctx.paint()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(fade)


@frame_style("flame_jet")
def flame_jet(ctx, w, h, i, n, rnd, params):
    """An engine flame blowing to the right from the left edge; flickers as it loops."""
    hot, warm, mid, deep = TINTS[params.get("tint", "fire")]
    flick = 0.82 + 0.18 * math.sin(2 * math.pi * i / n * 2) + rnd.uniform(-0.05, 0.05)
    cy = h / 2
    for k, (c, s, a) in enumerate(((deep, 1.0, 0.5), (mid, 0.8, 0.85), (warm, 0.6, 0.95), (hot, 0.35, 1.0))):
        L = w * s * flick
        ctx.move_to(0, cy - h * 0.42 * s)
        ctx.curve_to(L * 0.5, cy - h * 0.45 * s, L * 0.85, cy - h * 0.1 * s, L, cy)
        ctx.curve_to(L * 0.85, cy + h * 0.1 * s, L * 0.5, cy + h * 0.45 * s, 0, cy + h * 0.42 * s)
        ctx.close_path()
        ctx.set_source_rgba(*col(c)[:3], a)
        ctx.fill()


@frame_style("energy_orb")
def energy_orb(ctx, w, h, i, n, rnd, params):
    """A coil's crackling charge: a pulsing core with arcs leaping off it."""
    hot, warm, mid, deep = TINTS[params.get("tint", "violet")]
    cx, cy = w / 2, h / 2
    pulse = 0.85 + 0.15 * math.sin(2 * math.pi * i / n)
    R = min(w, h) / 2
    ctx.set_source(draw.rgrad(cx, cy, R, [(0, col("white", 0.95)), (0.25 * pulse, col(hot, 0.9)),
                                          (0.55 * pulse, col(mid, 0.45)), (1, col(deep, 0.0))]))
    ctx.paint()
    for k in range(4):
        a = rnd.uniform(0, 6.28)
        pts = [(cx, cy)]
        for s in range(1, 5):
            d = R * 0.22 * s
            pts.append((cx + d * math.cos(a) + rnd.uniform(-5, 5), cy + d * math.sin(a) + rnd.uniform(-5, 5)))
        _stroke_bolt(ctx, pts, "white", mid, 1.4)


@frame_style("aura")
def aura(ctx, w, h, i, n, rnd, params):
    """Rampage glow: tongues of blue flame licking upward around the tank's tracks."""
    hot, warm, mid, deep = TINTS[params.get("tint", "blue")]
    ctx.set_source(draw.rgrad(w / 2, h * 0.75, w * 0.55, [(0, col(mid, 0.6)), (1, col(deep, 0.0))]))
    ctx.paint()
    for k in range(7):
        phase = (i / float(n) + k / 7.0) % 1.0
        x = w * (0.1 + 0.8 * k / 6.0) + math.sin(phase * 6.28) * 3
        fh = h * (0.4 + 0.38 * math.sin(phase * math.pi))
        fw = w * 0.09
        base = h * 0.95
        ctx.move_to(x - fw, base)
        ctx.curve_to(x - fw, base - fh * 0.5, x - fw * 0.2, base - fh * 0.8, x, base - fh)
        ctx.curve_to(x + fw * 0.2, base - fh * 0.8, x + fw, base - fh * 0.5, x + fw, base)
        ctx.close_path()
        ctx.set_source(draw.vgrad(base - fh, base, [(0, col(hot, 0.0)), (0.4, col(warm, 0.75)), (1, col(mid, 0.9))]))
        ctx.fill()


@frame_style("sparkle")
def sparkle(ctx, w, h, i, n, rnd, params):
    """Rampage flash over the tank: quick four-point glints that keep the tank readable."""
    for k in range(6):
        phase = (i / float(n) + k / 6.0) % 1.0
        a = math.sin(phase * math.pi)
        r = 6 + 12 * a
        x = w * (0.2 + 0.6 * ((k * 0.37) % 1.0))
        y = h * (0.28 + 0.44 * ((k * 0.61) % 1.0))
        ctx.set_source(draw.rgrad(x, y, r * 1.6, [(0, col("plasma_hi", 0.7 * a)), (1, col("plasma", 0.0))]))
        ctx.paint()
        draw.star_path(ctx, x, y, r, r * 0.18, points=4)
        ctx.set_source_rgba(1, 1, 1, 0.95 * a)
        ctx.fill()


@frame_style("shield")
def shield_bubble(ctx, w, h, i, n, rnd, params):
    """A dome of light around the tank, its sheen sweeping round as it loops."""
    cx, cy = w / 2, h * 0.56
    rx, ry = w * 0.47, h * 0.43
    phase = i / float(n)
    ellipse(ctx, cx, cy, rx, ry)
    ctx.set_source(draw.rgrad(cx, cy, max(rx, ry), [(0, col("plasma", 0.05)), (0.75, col("plasma", 0.18)),
                                                    (1, col("plasma_hi", 0.55))]))
    ctx.fill()
    ellipse(ctx, cx, cy, rx, ry)
    ctx.set_source_rgba(*col("plasma_hi", 0.85))
    ctx.set_line_width(2.5)
    ctx.stroke()
    # hexagon cells shimmer in a band that moves with the phase
    ctx.save()
    ellipse(ctx, cx, cy, rx - 2, ry - 2)
    ctx.clip()
    s = 14
    for row in range(-1, int(h / (s * 1.5)) + 2):
        for colm in range(-1, int(w / (s * 1.73)) + 2):
            x = colm * s * 1.73 + (row % 2) * s * 0.87
            y = row * s * 1.5
            band = math.cos(2 * math.pi * (x / w - phase))
            if band < 0.4:
                continue
            pts = [(x + s * math.cos(a), y + s * math.sin(a)) for a in [math.pi / 6 + k * math.pi / 3 for k in range(6)]]
            poly(ctx, pts)
            ctx.set_source_rgba(*col("plasma_hi", 0.35 * (band - 0.4) / 0.6))
            ctx.set_line_width(1.2)
            ctx.stroke()
    ctx.restore()
    # sheen
    a = 2 * math.pi * phase
    ellipse(ctx, cx + rx * 0.55 * math.cos(a), cy - ry * 0.55 + ry * 0.15 * math.sin(a), rx * 0.22, ry * 0.1)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()


@frame_style("loading")
def loading(ctx, w, h, i, n, rnd, params):
    """A radar sweep over a target grid with the word for loading under it."""
    cx, cy, r = w / 2, h * 0.42, min(w, h) * 0.36
    ellipse(ctx, cx, cy, r, r)
    paint_path(ctx, draw.rgrad(cx, cy, r, [(0, col("#0f3a1f", 0.95)), (1, col("#06200f", 0.95))]), "btn_green", 3)
    for k in (0.33, 0.66):
        ellipse(ctx, cx, cy, r * k, r * k)
    ctx.move_to(cx - r, cy)
    ctx.line_to(cx + r, cy)
    ctx.move_to(cx, cy - r)
    ctx.line_to(cx, cy + r)
    ctx.set_source_rgba(*col("btn_green_hi", 0.45))
    ctx.set_line_width(1.2)
    ctx.stroke()
    a = 2 * math.pi * i / n - math.pi / 2
    ctx.save()
    ellipse(ctx, cx, cy, r, r)
    ctx.clip()
    for k in range(12):
        aa = a - k * 0.07
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, aa - 0.07, aa)
        ctx.close_path()
        ctx.set_source_rgba(*col("btn_green_hi", 0.55 * (1 - k / 12.0)))
        ctx.fill()
    for bx, by in ((0.4, -0.3), (-0.5, 0.2), (0.15, 0.55)):
        pa = math.atan2(by, bx)
        lag = (a - pa) % (2 * math.pi)
        alpha = max(0.0, 1 - lag / 2.5)
        ellipse(ctx, cx + bx * r, cy + by * r, 4, 4)
        ctx.set_source_rgba(*col("fire_yellow", alpha))
        ctx.fill()
    ctx.restore()
    dots = "." * (1 + (i * 3 // n))
    draw.draw_text(ctx, "加载中" + dots, cx, h * 0.9, 26, fill="white", outline="ink", outline_w=4)


@frame_style("suicide_plane")
def suicide_plane(ctx, w, h, i, n, rnd, params):
    """The suicide plane, facing right, its propeller turning and its exhaust flaring."""
    flare = 0.7 + 0.3 * math.sin(2 * math.pi * i / n)
    cy = h * 0.52
    ctx.save()
    ctx.translate(0, cy)
    ctx.scale(1, 1)
    for c, s, a in (("fire_red", 1.0, 0.5), ("fire_orange", 0.7, 0.8), ("fire_yellow", 0.4, 1.0)):
        L = w * 0.3 * s * flare
        ellipse(ctx, w * 0.16 - L / 2, 0, L / 2 + 2, h * 0.1 * s + 2)
        ctx.set_source_rgba(*col(c)[:3], a)
        ctx.fill()
    ctx.restore()
    skin = ("#e0a0a0", "#b04040", "#6a1f1f")
    ctx.save()
    ctx.translate(w * 0.08, 0)
    aircraft.fighter(ctx, w * 0.9, h, skin, prop=False, stripe=True)
    ctx.restore()
    # warhead nose and spinning blade
    ellipse(ctx, w * 0.97, cy, 5, 5)
    paint_path(ctx, "fire_yellow", "ink", 1.3)
    blade = math.cos(2 * math.pi * i / n * 2)
    ellipse(ctx, w * 0.985, cy, 2.5, h * 0.34 * abs(blade) + 2)
    paint_path(ctx, col("steel_hi", 0.8), col("ink", 0.7), 1)
