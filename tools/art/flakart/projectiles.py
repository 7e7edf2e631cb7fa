"""Shells, missiles and enemy bullets.

Orientation follows how the game turns them: the tank's shells and missiles point up (their
rotation is the flight angle from straight up), enemy bullets point down (a fan leans them
from straight down), the boss missile points left, and the orb is round because it is never
turned."""

from . import draw
from .draw import col, rrect, paint_path, vgrad, ellipse, poly

TANK_SHELL_COLOURS = {
    1: ("fire_white", "fire_yellow", "fire_orange"),
    2: ("plasma_hi", "plasma", "plasma_lo"),
    3: ("#ffe0f0", "#ff5a8a", "#b0123e"),
}
SHELL_SIZES = {1: (10, 26), 2: (12, 30), 3: (14, 36)}


def _glow(ctx, cx, cy, rx, ry, c, alpha=0.55):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 6.2832)
    ctx.restore()
    ctx.set_source(draw.rgrad(cx, cy, max(rx, ry), [(0, col(c, alpha)), (1, col(c, 0.0))]))
    ctx.fill()


def tracer_up(ctx, w, h, colours, level):
    """A bright shell with a fading tail, nose at the top."""
    hi, mid, lo = colours
    _glow(ctx, w / 2, h * 0.35, w / 2, h * 0.45, mid, 0.5)
    # tail
    poly(ctx, [(w * 0.5 - w * 0.22, h * 0.4), (w * 0.5 + w * 0.22, h * 0.4), (w * 0.5, h)])
    ctx.set_source(vgrad(h * 0.4, h, [(0, col(mid, 0.9)), (1, col(lo, 0.0))]))
    ctx.fill()
    # body
    bw = w * (0.5 + 0.06 * level)
    ctx.move_to(w / 2 - bw / 2, h * 0.62)
    ctx.line_to(w / 2 - bw / 2, h * 0.25)
    ctx.curve_to(w / 2 - bw / 2, h * 0.08, w / 2, h * 0.02, w / 2, h * 0.02)
    ctx.curve_to(w / 2, h * 0.02, w / 2 + bw / 2, h * 0.08, w / 2 + bw / 2, h * 0.25)
    ctx.line_to(w / 2 + bw / 2, h * 0.62)
    ctx.close_path()
    paint_path(ctx, draw.hgrad(w / 2 - bw / 2, w / 2 + bw / 2, [(0, lo), (0.45, hi), (1, mid)]), col("ink", 0.8), 1.2)
    ellipse(ctx, w / 2, h * 0.2, bw * 0.2, h * 0.08)
    paint_path(ctx, "white", None)


def missile_up(ctx, w, h, level):
    cx = w / 2
    body_w = w * 0.42
    # exhaust
    poly(ctx, [(cx - body_w * 0.35, h * 0.8), (cx + body_w * 0.35, h * 0.8), (cx, h)])
    ctx.set_source(vgrad(h * 0.8, h, [(0, col("fire_yellow", 1)), (1, col("fire_red", 0))]))
    ctx.fill()
    # fins
    for d in (-1, 1):
        poly(ctx, [(cx + d * body_w / 2, h * 0.58), (cx + d * w * 0.5, h * 0.78), (cx + d * body_w / 2, h * 0.8)])
        paint_path(ctx, ("foe_red", "trim_silver", "trim_gold")[level - 1], "ink", 1.2)
    # body
    ctx.move_to(cx - body_w / 2, h * 0.82)
    ctx.line_to(cx - body_w / 2, h * 0.2)
    ctx.curve_to(cx - body_w / 2, h * 0.06, cx, h * 0.01, cx, h * 0.01)
    ctx.curve_to(cx, h * 0.01, cx + body_w / 2, h * 0.06, cx + body_w / 2, h * 0.2)
    ctx.line_to(cx + body_w / 2, h * 0.82)
    ctx.close_path()
    paint_path(ctx, draw.hgrad(cx - body_w / 2, cx + body_w / 2, [(0, "steel_lo"), (0.4, "steel_hi"), (1, "steel")]),
               "ink", 1.4)
    ctx.save()
    ctx.rectangle(0, 0, w, h * 0.2)
    ctx.clip()
    ctx.move_to(cx - body_w / 2, h * 0.82)
    ctx.line_to(cx - body_w / 2, h * 0.2)
    ctx.curve_to(cx - body_w / 2, h * 0.06, cx, h * 0.01, cx, h * 0.01)
    ctx.curve_to(cx, h * 0.01, cx + body_w / 2, h * 0.06, cx + body_w / 2, h * 0.2)
    ctx.close_path()
    paint_path(ctx, "foe_red", "ink", 1.2)
    ctx.restore()
    for k in range(level):
        rrect(ctx, cx - body_w / 2, h * (0.34 + k * 0.08), body_w, 2.5, 1)
        paint_path(ctx, "trim_gold", None)


def dart_down(ctx, w, h, colours):
    """An enemy bullet: a pointed slug, nose at the bottom, with a hot rim."""
    hi, mid, lo = colours
    _glow(ctx, w / 2, h * 0.6, w / 2, h * 0.45, mid, 0.55)
    ctx.move_to(w * 0.2, h * 0.05)
    ctx.line_to(w * 0.8, h * 0.05)
    ctx.line_to(w * 0.8, h * 0.62)
    ctx.curve_to(w * 0.8, h * 0.85, w * 0.5, h * 0.98, w * 0.5, h * 0.98)
    ctx.curve_to(w * 0.5, h * 0.98, w * 0.2, h * 0.85, w * 0.2, h * 0.62)
    ctx.close_path()
    paint_path(ctx, draw.hgrad(w * 0.2, w * 0.8, [(0, lo), (0.45, hi), (1, mid)]), "ink", 1.3)


def orb(ctx, w, h, colours):
    hi, mid, lo = colours
    _glow(ctx, w / 2, h / 2, w / 2, h / 2, mid, 0.7)
    ellipse(ctx, w / 2, h / 2, w * 0.3, h * 0.3)
    paint_path(ctx, draw.rgrad(w * 0.42, h * 0.4, w * 0.34, [(0, "white"), (0.4, hi), (1, lo)]), "ink", 1.3)


def pellet(ctx, w, h, colours):
    hi, mid, lo = colours
    _glow(ctx, w / 2, h * 0.55, w / 2, h * 0.5, mid, 0.55)
    ellipse(ctx, w / 2, h * 0.58, w * 0.34, h * 0.36)
    paint_path(ctx, draw.rgrad(w * 0.45, h * 0.5, w * 0.4, [(0, "white"), (0.35, hi), (1, lo)]), "ink", 1.3)


def heavy_shell_down(ctx, w, h):
    cx = w / 2
    _glow(ctx, cx, h * 0.6, w / 2, h * 0.45, "fire_orange", 0.5)
    rrect(ctx, cx - w * 0.32, h * 0.06, w * 0.64, h * 0.2, 3)
    paint_path(ctx, "brass", "ink", 1.3)
    ctx.move_to(cx - w * 0.32, h * 0.24)
    ctx.line_to(cx + w * 0.32, h * 0.24)
    ctx.line_to(cx + w * 0.32, h * 0.66)
    ctx.curve_to(cx + w * 0.32, h * 0.86, cx, h * 0.98, cx, h * 0.98)
    ctx.curve_to(cx, h * 0.98, cx - w * 0.32, h * 0.86, cx - w * 0.32, h * 0.66)
    ctx.close_path()
    paint_path(ctx, draw.hgrad(cx - w * 0.32, cx + w * 0.32, [(0, "foe_red_lo"), (0.45, "hp_hi"), (1, "foe_red")]), "ink", 1.4)


def mine_down(ctx, w, h):
    """A slow, heavy drop: a round charge with fins at its top."""
    cx = w / 2
    for d in (-1, 1):
        poly(ctx, [(cx, h * 0.05), (cx + d * w * 0.42, h * 0.02), (cx + d * w * 0.2, h * 0.36)])
        paint_path(ctx, "foe_lo", "ink", 1.2)
    ellipse(ctx, cx, h * 0.6, w * 0.4, h * 0.36)
    paint_path(ctx, draw.rgrad(cx - 3, h * 0.5, w * 0.45, [(0, "foe_hi"), (0.6, "foe_mid"), (1, "foe_lo")]), "ink", 1.5)
    ellipse(ctx, cx, h * 0.62, w * 0.14, w * 0.14)
    paint_path(ctx, draw.rgrad(cx, h * 0.62, w * 0.16, [(0, "white"), (0.5, "hp"), (1, "hp_lo")]), None)


def boss_missile_left(ctx, w, h):
    cy = h / 2
    # fins at the rear (right)
    for d in (-1, 1):
        poly(ctx, [(w * 0.78, cy), (w * 0.98, cy + d * h * 0.48), (w * 0.98, cy + d * h * 0.1)])
        paint_path(ctx, "foe_red", "ink", 1.4)
    ctx.move_to(w * 0.96, cy - h * 0.22)
    ctx.line_to(w * 0.2, cy - h * 0.22)
    ctx.curve_to(w * 0.06, cy - h * 0.22, w * 0.01, cy, w * 0.01, cy)
    ctx.curve_to(w * 0.01, cy, w * 0.06, cy + h * 0.22, w * 0.2, cy + h * 0.22)
    ctx.line_to(w * 0.96, cy + h * 0.22)
    ctx.close_path()
    paint_path(ctx, vgrad(cy - h * 0.22, cy + h * 0.22, [(0, "boss_hi"), (0.4, "foe_hi"), (1, "boss_lo")]), "ink", 1.5)
    rrect(ctx, w * 0.3, cy - h * 0.22, 5, h * 0.44, 1)
    paint_path(ctx, "fire_yellow", None)
    rrect(ctx, w * 0.38, cy - h * 0.22, 5, h * 0.44, 1)
    paint_path(ctx, "ink", None)


def bomb_down(ctx, w, h):
    cx = w / 2
    for d in (-1, 1):
        poly(ctx, [(cx, h * 0.1), (cx + d * w * 0.45, h * 0.02), (cx + d * w * 0.3, h * 0.3)])
        paint_path(ctx, "olive_mid", "ink", 1.3)
    rrect(ctx, cx - w * 0.12, h * 0.04, w * 0.24, h * 0.3, 2)
    paint_path(ctx, "olive_lo", "ink", 1.2)
    ellipse(ctx, cx, h * 0.6, w * 0.34, h * 0.36)
    paint_path(ctx, draw.hgrad(cx - w * 0.34, cx + w * 0.34, [(0, "olive_lo"), (0.4, "olive_hi"), (1, "olive_mid")]), "ink", 1.6)
    rrect(ctx, cx - w * 0.34, h * 0.46, w * 0.68, 4, 1)
    paint_path(ctx, "fire_yellow", None)


ENEMY = {
    "01": ("orange dart, diagonal shot", 12, 24, dart_down, ("fire_white", "fire_orange", "fire_red")),
    "02": ("red pellet, spread shot", 14, 18, pellet, ("hp_hi", "hp", "hp_lo")),
    "03": ("heavy red shell, fast drop and the hard-hitting volley", 16, 32, heavy_shell_down, None),
    "04": ("slow heavy charge", 22, 30, mine_down, None),
    "05": ("violet energy drop, boss fan", 14, 28, dart_down, ("volt_hi", "volt", "volt_lo")),
    "06": ("glowing pink orb (never turned)", 24, 24, orb, ("#ffd0e0", "boss_glow", "foe_red_lo")),
    "08": ("long yellow needle", 10, 26, dart_down, ("fire_white", "fire_yellow", "gold_lo")),
    "09": ("small hot dart", 10, 20, dart_down, ("fire_white", "fire_yellow", "fire_red")),
}


def register(add, tank_ids):
    for tank in tank_ids:
        for level in (1, 2, 3):
            w, h = SHELL_SIZES[level]
            add(f"bullet/tank_bullet{tank}_{level:02d}.png", w, h,
                f"tank {tank} shell, picture {level}, nose up", tracer_up, TANK_SHELL_COLOURS[tank], level)
    for level, (w, h) in zip((1, 2, 3), ((16, 44), (18, 48), (20, 52))):
        add(f"bullet/daodan{level:02d}.png", w, h, f"homing missile at launcher level {level}, nose up",
            missile_up, level)
    for num, (desc, w, h, fn, colours) in ENEMY.items():
        args = (colours,) if colours else ()
        add(f"bullet/plain_bullet_{num}.png", w, h, f"enemy bullet: {desc}, pointing down", fn, *args)
    add("bullet/boss01_bullet.png", 72, 24, "boss missile, nose left (its flame trails at the right)",
        boss_missile_left)
    add("bullet/bomb_bullet.png", 30, 48, "boss bomb, falls nose down", bomb_down)
