"""Pickups and equipment pictures: bomb, shield, rampage, armour and missile launcher."""

import math

from . import draw, kit
from .draw import col, rrect, paint_path, vgrad, ellipse, poly


def bomb_icon(ctx, w, h):
    s = min(w, h) / 64.0
    ctx.save()
    ctx.scale(s, s)
    cx, cy, r = 30, 37, 22
    ellipse(ctx, cx, cy + 2, r, r)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    ellipse(ctx, cx, cy, r, r)
    paint_path(ctx, draw.rgrad(cx - 8, cy - 8, r * 1.4, [(0, "#6b7480"), (0.5, "#2f353d"), (1, "#15181c")]), "ink", 2.2)
    ellipse(ctx, cx - 7, cy - 8, 7, 4.5)
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.fill()
    rrect(ctx, cx + 6, cy - r - 4, 12, 10, 2)
    paint_path(ctx, "steel", "ink", 1.6)
    ctx.move_to(cx + 12, cy - r - 4)
    ctx.curve_to(cx + 14, cy - r - 12, cx + 22, cy - r - 10, cx + 24, cy - r - 14)
    ctx.set_source_rgba(*col("khaki_hi"))
    ctx.set_line_width(2.5)
    ctx.stroke()
    for a in range(0, 360, 45):
        t = math.radians(a)
        ctx.move_to(cx + 24 + 3 * math.cos(t), cy - r - 14 + 3 * math.sin(t))
        ctx.line_to(cx + 24 + 7 * math.cos(t), cy - r - 14 + 7 * math.sin(t))
    ctx.set_source_rgba(*col("fire_yellow"))
    ctx.set_line_width(2)
    ctx.stroke()
    ellipse(ctx, cx + 24, cy - r - 14, 3, 3)
    paint_path(ctx, "white", None)
    ctx.restore()


def shield_icon(ctx, w, h):
    cx = w / 2
    ctx.move_to(cx, 3)
    ctx.curve_to(cx + w * 0.3, 9, cx + w * 0.42, 7, cx + w * 0.44, 8)
    ctx.curve_to(cx + w * 0.44, h * 0.6, cx + w * 0.2, h * 0.82, cx, h - 3)
    ctx.curve_to(cx - w * 0.2, h * 0.82, cx - w * 0.44, h * 0.6, cx - w * 0.44, 8)
    ctx.curve_to(cx - w * 0.42, 7, cx - w * 0.3, 9, cx, 3)
    ctx.close_path()
    paint_path(ctx, vgrad(3, h, [(0, "plasma_hi"), (0.5, "plasma"), (1, "plasma_lo")]), "ink", 2.2)
    ctx.move_to(cx, 10)
    ctx.curve_to(cx + w * 0.22, 14, cx + w * 0.33, 13, cx + w * 0.34, 14)
    ctx.curve_to(cx + w * 0.34, h * 0.56, cx + w * 0.16, h * 0.74, cx, h - 11)
    ctx.curve_to(cx - w * 0.16, h * 0.74, cx - w * 0.34, h * 0.56, cx - w * 0.34, 14)
    ctx.curve_to(cx - w * 0.33, 13, cx - w * 0.22, 14, cx, 10)
    ctx.close_path()
    paint_path(ctx, None, "white", 2)
    draw.star_path(ctx, cx, h * 0.45, w * 0.18, w * 0.08)
    paint_path(ctx, "white", None)


def rampage_icon(ctx, w, h):
    cx, cy = w / 2, h / 2
    kit.badge_circle(ctx, cx, cy, w * 0.44, ("fire_yellow", "fire_orange", "fire_red"))
    # flame
    ctx.move_to(cx, cy - h * 0.32)
    ctx.curve_to(cx + w * 0.22, cy - h * 0.1, cx + w * 0.22, cy + h * 0.18, cx, cy + h * 0.3)
    ctx.curve_to(cx - w * 0.22, cy + h * 0.18, cx - w * 0.2, cy - h * 0.05, cx - w * 0.06, cy - h * 0.12)
    ctx.curve_to(cx - w * 0.04, cy - h * 0.02, cx + w * 0.02, cy - h * 0.04, cx, cy - h * 0.32)
    ctx.close_path()
    paint_path(ctx, vgrad(cy - h * 0.32, cy + h * 0.3, [(0, "white"), (0.5, "fire_yellow"), (1, "fire_orange")]), "ink", 1.8)
    draw.draw_text(ctx, "暴", cx, cy + h * 0.1, h * 0.3, fill="fire_red", outline="white", outline_w=3, shadow=False)


def armour_icon(ctx, w, h, level):
    trims = {1: "trim_bronze", 2: "trim_silver", 3: "trim_gold"}
    cx = w / 2
    # stacked plates, more with each level
    for k in range(level):
        y = h * 0.62 - k * 9
        rrect(ctx, cx - w * 0.36 + k * 3, y, w * 0.72 - k * 6, h * 0.26, 6)
        paint_path(ctx, vgrad(y, y + h * 0.26, [(0, "olive_hi"), (0.5, "olive"), (1, "olive_lo")]), "ink", 1.8)
    top = h * 0.62 - (level - 1) * 9
    poly(ctx, [(cx - w * 0.3, top + 2), (cx, top - h * 0.42), (cx + w * 0.3, top + 2)])
    paint_path(ctx, vgrad(top - h * 0.42, top, [(0, "steel_hi"), (1, "steel_lo")]), "ink", 2)
    rrect(ctx, cx - w * 0.3, top - 1, w * 0.6, 5, 2)
    paint_path(ctx, trims[level], "ink", 1.2)
    for i in range(level):
        draw.star_path(ctx, cx - (level - 1) * 7 + i * 14, top - h * 0.16, 5.5, 2.4)
        paint_path(ctx, trims[level], "ink", 1)


def launcher_icon(ctx, w, h, level):
    trims = {1: "trim_bronze", 2: "trim_silver", 3: "trim_gold"}
    cx = w / 2
    # box launcher with one, two or three missiles peeking out
    rrect(ctx, w * 0.14, h * 0.46, w * 0.72, h * 0.36, 6)
    paint_path(ctx, vgrad(h * 0.46, h * 0.82, [(0, "olive_hi"), (0.5, "olive"), (1, "olive_lo")]), "ink", 2)
    n = level
    for i in range(n):
        x = cx + (i - (n - 1) / 2.0) * 14
        ctx.move_to(x - 5, h * 0.5)
        ctx.line_to(x - 5, h * 0.2)
        ctx.curve_to(x - 5, h * 0.1, x, h * 0.06, x, h * 0.06)
        ctx.curve_to(x, h * 0.06, x + 5, h * 0.1, x + 5, h * 0.2)
        ctx.line_to(x + 5, h * 0.5)
        ctx.close_path()
        paint_path(ctx, draw.hgrad(x - 5, x + 5, [(0, "steel_lo"), (0.4, "steel_hi"), (1, "steel")]), "ink", 1.5)
        ctx.save()
        ctx.rectangle(x - 6, 0, 12, h * 0.18)
        ctx.clip()
        ellipse(ctx, x, h * 0.14, 6, h * 0.1)
        paint_path(ctx, "foe_red", None)
        ctx.restore()
    rrect(ctx, w * 0.14, h * 0.56, w * 0.72, 5, 2)
    paint_path(ctx, trims[level], None)
    rrect(ctx, w * 0.3, h * 0.82, w * 0.4, h * 0.1, 3)
    paint_path(ctx, "track", "ink", 1.5)


def not_owned_icon(ctx, w, h):
    cx, cy = w / 2, h / 2
    ellipse(ctx, cx, cy, w * 0.4, h * 0.4)
    paint_path(ctx, col("panel_lo", 0.8), "btn_grey", 3)
    draw.draw_text(ctx, "?", cx, cy, h * 0.5, fill="btn_grey_hi", outline="ink", outline_w=3, shadow=False)


def register(add, equip_prefixes):
    add("item/prop_bomb.png", 64, 64, "bomb pickup and shop item: black round bomb with a lit fuse", bomb_icon)
    add("item/prop_dun03.png", 56, 60, "shield pickup: blue shield with a white star", shield_icon)
    add("item/prop_baozhou.png", 58, 58, "rampage pickup: orange flame badge", rampage_icon)
    prefixes = {4: "item/prop_jia", 5: "item/prop_daodan"}
    for equip, default in prefixes.items():
        names = {default, equip_prefixes.get(equip, default)}
        for base in sorted(names):
            for level in (1, 2, 3):
                if equip == 4:
                    add(f"{base}{level:02d}.png", 64, 64, f"armour at upgrade level {level}: {level} plate(s)",
                        armour_icon, level)
                else:
                    add(f"{base}{level:02d}.png", 64, 64,
                        f"missile launcher at upgrade level {level}: {level} missile(s)", launcher_icon, level)
    add("ui/prop_no.png", 64, 64, "empty equipment slot: grey question mark", not_owned_icon)
