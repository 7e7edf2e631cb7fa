"""Frames, boxes, plates, icons, bars and digits of the screens and the battle HUD.

Sizes follow the layouts that place them: the common dialog frame is 938 x 465, the result
box holds the girl at (10, 15), a title at (300, 245) and a 517 x 133 text area above a
bottom button, the progress bar gives its marker 255 points of travel, and so on."""

import math

from . import draw, kit, scenery
from .draw import col, rrect, paint_path, vgrad, ellipse, poly, draw_text


# ---------------------------------------------------------------- windows


def dialog_frame(ctx, w, h):
    kit.panel(ctx, 0, 0, w, h, r=24, border=8)
    kit.rivets(ctx, [(16, 16), (w - 16, 16), (16, h - 20), (w - 16, h - 20)])


def pause_box(ctx, w, h):
    kit.panel(ctx, 0, 0, w, h, r=22, border=7)
    # the buttons stand 84 and 164 above the bottom: a brass badge fills the floor below them
    for x0, x1 in ((50, w / 2 - 30), (w / 2 + 30, w - 50)):
        rrect(ctx, x0, h - 44, x1 - x0, 4, 2)
        paint_path(ctx, col("brass", 0.7), None)
    kit.star_icon(ctx, w / 2, h - 42, 14)
    kit.rivets(ctx, [(16, 16), (w - 16, 16), (16, h - 20), (w - 16, h - 20)])


def result_box(ctx, w, h):
    # one clean panel: the card reward lays five cards across it, so nothing may mark a third of it
    kit.panel(ctx, 0, 0, w, h, r=24, border=8)
    kit.rivets(ctx, [(16, 16), (w - 16, h - 20), (16, h - 20)])


def tip_box(ctx, w, h):
    kit.panel(ctx, 0, 0, w, h, r=20, border=7)
    # header strip with the word; the message sits from (60, 125) upward, buttons at 30
    rrect(ctx, w / 2 - 90, 10, 180, 40, 12)
    paint_path(ctx, vgrad(10, 50, [(0, "brass_hi"), (1, "brass_lo")]), "ink", 2)
    draw_text(ctx, "提示", w / 2, 30, 24, fill="white", outline="brass_lo", outline_w=4)


def fade_box(ctx, w, h):
    rrect(ctx, 2, 2, w - 4, h - 4, 16)
    paint_path(ctx, col("panel_lo", 0.82), col("brass_hi", 0.9), 2.5)


def title_tab(ctx, w, h):
    poly(ctx, [(2, 8), (w - 2, 8), (w - 26, h - 4), (26, h - 4)])
    paint_path(ctx, vgrad(0, h, [(0, "brass_hi"), (0.5, "brass"), (1, "brass_lo")]), "ink", 2.5)
    poly(ctx, [(12, 14), (w - 12, 14), (w - 32, h - 10), (32, h - 10)])
    paint_path(ctx, vgrad(14, h, [(0, "panel_hi"), (1, "panel_lo")]), col("ink", 0.7), 1.5)
    rrect(ctx, 0, 0, w, 12, 5)
    paint_path(ctx, vgrad(0, 12, [(0, "brass_hi"), (1, "brass")]), "ink", 2)


def close_button(ctx, w, h):
    cx, cy, r = w / 2, h / 2, w * 0.42
    kit.badge_circle(ctx, cx, cy, r, ("btn_red_hi", "btn_red", "btn_red_lo"))
    ellipse(ctx, cx, cy, r, r)
    paint_path(ctx, None, "brass_hi", 2.5)
    for a in (math.pi / 4, -math.pi / 4):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(a)
        rrect(ctx, -r * 0.55, -r * 0.13, r * 1.1, r * 0.26, r * 0.1)
        paint_path(ctx, "white", "ink", 1.6)
        ctx.restore()


# ---------------------------------------------------------------- battle HUD


def status_frame(ctx, w, h):
    # gold at x 30, HP icon at 220, the HP bar from 240 to 348; opaque, so an aircraft flying
    # behind it never shows through the gold count
    rrect(ctx, 2, 2, w - 4, h - 4, h / 2 - 2)
    paint_path(ctx, vgrad(0, h, [(0, "panel_hi"), (1, "panel_lo")]), "brass", 2.5)
    rrect(ctx, 238, h / 2 - 10, 112, 24, 6)
    paint_path(ctx, col("shadow", 0.55), col("ink", 0.8), 1.5)
    ctx.move_to(190, 10)
    ctx.line_to(190, h - 10)
    ctx.set_source_rgba(*col("brass", 0.5))
    ctx.set_line_width(2)
    ctx.stroke()


def gold_icon(ctx, w, h):
    kit.coin(ctx, w / 2, h / 2, w * 0.44)


def hp_icon(ctx, w, h):
    cx, cy = w / 2, h / 2 + 1
    ctx.move_to(cx, h * 0.9)
    ctx.curve_to(cx - w * 0.55, h * 0.5, cx - w * 0.4, h * 0.05, cx, h * 0.3)
    ctx.curve_to(cx + w * 0.4, h * 0.05, cx + w * 0.55, h * 0.5, cx, h * 0.9)
    ctx.close_path()
    paint_path(ctx, draw.rgrad(cx - 4, cy - 6, w * 0.6, [(0, "hp_hi"), (0.5, "hp"), (1, "hp_lo")]), "ink", 2)
    ellipse(ctx, cx - w * 0.18, h * 0.34, w * 0.1, h * 0.07)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()


def hp_fill(ctx, w, h):
    rrect(ctx, 0.5, 0.5, w - 1, h - 1, 5)
    paint_path(ctx, vgrad(0, h, [(0, "hp_hi"), (0.45, "hp"), (1, "hp_lo")]), col("ink", 0.8), 1)
    rrect(ctx, 3, 2, w - 6, h * 0.35, 3)
    ctx.set_source_rgba(1, 1, 1, 0.3)
    ctx.fill()


def slot_frame(ctx, w, h):
    rrect(ctx, 3, 4, w - 6, h - 6, 16)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    rrect(ctx, 3, 2, w - 6, h - 6, 16)
    paint_path(ctx, vgrad(0, h, [(0, "brass_hi"), (0.5, "brass"), (1, "brass_lo")]), "ink", 2)
    rrect(ctx, 9, 8, w - 18, h - 18, 11)
    paint_path(ctx, draw.rgrad(w / 2, h * 0.35, w * 0.7, [(0, "panel_hi"), (1, "panel_lo")]), col("ink", 0.8), 1.5)


def pause_icon(ctx, w, h):
    kit.badge_circle(ctx, w / 2, h / 2, w * 0.42, ("btn_blue_hi", "btn_blue", "btn_blue_lo"))
    for dx in (-1, 1):
        rrect(ctx, w / 2 + dx * w * 0.11 - w * 0.06, h * 0.3, w * 0.12, h * 0.4, 2)
        paint_path(ctx, "white", "ink", 1.4)


def bomb_button(ctx, w, h):
    kit.badge_circle(ctx, w / 2, h / 2, w * 0.44, ("btn_orange_hi", "btn_orange", "btn_orange_lo"))
    ctx.save()
    ctx.translate(w * 0.14, h * 0.14)
    ctx.scale(0.72 * w / 64.0, 0.72 * h / 64.0)
    from .pickups import bomb_icon
    bomb_icon(ctx, 64, 64)
    ctx.restore()


def count_badge(ctx, w, h):
    kit.badge_circle(ctx, w / 2, h / 2, w * 0.44)


def progress_bar(ctx, w, h):
    # the marker's centre runs from x 0 to x 255: the track spans exactly that
    rrect(ctx, 1, 3, w - 2, h - 6, (h - 6) / 2)
    paint_path(ctx, col("panel_lo", 0.85), "brass", 2.5)
    rrect(ctx, 5, h / 2 - 4, w - 10, 8, 4)
    paint_path(ctx, hgrad_progress(w), col("ink", 0.7), 1)
    for k in range(1, 6):
        x = 255 * k / 6.0
        ctx.move_to(x, h / 2 - 7)
        ctx.line_to(x, h / 2 + 7)
    ctx.set_source_rgba(*col("white", 0.5))
    ctx.set_line_width(1.5)
    ctx.stroke()
    # the boss's mark at the end
    kit.badge_circle(ctx, w - 12, h / 2, 9, ("hp_hi", "hp", "hp_lo"))
    draw.star_path(ctx, w - 12, h / 2, 6, 2.5)
    paint_path(ctx, "white", None)


def hgrad_progress(w):
    return draw.hgrad(0, w, [(0, "btn_green"), (0.6, "fire_yellow"), (1, "hp")])


def progress_marker(ctx, w, h):
    # a small tank badge over a pointer: reads as "you are here" on the level track
    poly(ctx, [(w / 2 - 7, h * 0.62), (w / 2 + 7, h * 0.62), (w / 2, h - 2)])
    paint_path(ctx, "fire_yellow", "ink", 1.6)
    kit.badge_circle(ctx, w / 2, h * 0.38, w * 0.42, ("olive_hi", "olive", "olive_lo"))
    rrect(ctx, w * 0.28, h * 0.36, w * 0.44, h * 0.12, 2)
    paint_path(ctx, "khaki_hi", "ink", 1)
    rrect(ctx, w * 0.46, h * 0.2, w * 0.08, h * 0.18, 1)
    paint_path(ctx, "khaki_hi", "ink", 1)


def digits(ctx, w, h, style):
    cw = w / 10.0
    for d in range(10):
        cx = cw * d + cw / 2
        if style == "combo":
            fill = lambda t, b: vgrad(t, b, [(0, "white"), (0.45, "fire_yellow"), (1, "fire_orange")])  # noqa: E731
            draw_text(ctx, str(d), cx, h / 2, h * 0.82, fill=fill, outline="fire_red", outline_w=4.5,
                      max_w=cw - 4, shadow=True)
        else:
            draw_text(ctx, str(d), cx, h / 2, h * 0.78, fill=draw.gold_text_fill, outline="ink", outline_w=6,
                      max_w=cw - 6)


def speed_line(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(draw.hgrad(0, w, [(0, col("white", 0.0)), (1, col("white", 0.85))]))
    ctx.fill()


def boss_bar_frame(ctx, w, h):
    rrect(ctx, 1, 1, w - 2, h - 2, 10)
    paint_path(ctx, vgrad(0, h, [(0, "boss_hi"), (0.5, "boss"), (1, "boss_lo")]), "ink", 2)
    rrect(ctx, 8, 8, w - 16, h - 16, 5)
    paint_path(ctx, col("shadow", 0.7), col("ink", 0.8), 1)
    for x in (w * 0.25, w * 0.5, w * 0.75):
        ctx.move_to(x, 4)
        ctx.line_to(x, 8)
    ctx.set_source_rgba(*col("boss_glow"))
    ctx.set_line_width(2)
    ctx.stroke()


def boss_bar_fill(ctx, w, h):
    rrect(ctx, 0.5, 0.5, w - 1, h - 1, 4)
    paint_path(ctx, vgrad(0, h, [(0, "#ff9ab0"), (0.45, "boss_glow"), (1, "foe_red_lo")]), None)
    ctx.rectangle(2, 2, w - 4, h * 0.3)
    ctx.set_source_rgba(1, 1, 1, 0.3)
    ctx.fill()


def pickup_ring(ctx, w, h):
    # the game turns it 30 degrees every 0.1 s: five comet arcs (72-degree symmetry) read as a
    # spin at that step, where a 30-degree-periodic pattern would only blink
    cx, cy, r = w / 2, h / 2, w * 0.42
    ellipse(ctx, cx, cy, r, r)
    ctx.set_source_rgba(*col("fire_yellow", 0.25))
    ctx.set_line_width(2)
    ctx.stroke()
    for k in range(5):
        head = k * 2 * math.pi / 5
        steps = 10
        for j in range(steps):
            a0 = head - (j + 1) * math.radians(4.5)
            ctx.new_path()
            ctx.arc(cx, cy, r, a0, a0 + math.radians(5))
            ctx.set_source_rgba(*col("white" if j < 2 else "fire_yellow", 0.95 * (1 - j / float(steps))))
            ctx.set_line_width(5 - j * 0.3)
            ctx.stroke()
    ctx.set_source(draw.rgrad(cx, cy, r + 4, [(0, col("fire_yellow", 0.0)), (0.8, col("fire_yellow", 0.0)),
                                              (0.92, col("fire_yellow", 0.3)), (1, col("fire_yellow", 0.0))]))
    ctx.paint()


def hit_spark(ctx, w, h):
    cx, cy = w / 2, h / 2
    ctx.set_source(draw.rgrad(cx, cy, w / 2, [(0, col("fire_white", 0.95)), (0.4, col("fire_yellow", 0.7)),
                                              (1, col("fire_orange", 0.0))]))
    ctx.paint()
    draw.star_path(ctx, cx, cy, w * 0.48, w * 0.1, points=6)
    paint_path(ctx, col("fire_white", 0.95), None)


# ---------------------------------------------------------------- hangar


def menu_bar_bg(ctx, w, h):
    poly(ctx, [(0, h), (30, 18), (w - 30, 18), (w, h)])
    paint_path(ctx, vgrad(18, h, [(0, "panel_hi"), (1, "panel_lo")]), "brass", 3)
    rrect(ctx, 40, 4, w - 80, 20, 8)
    paint_path(ctx, vgrad(4, 24, [(0, "brass_hi"), (1, "brass_lo")]), "ink", 2)
    kit.rivets(ctx, [(56, 14), (w - 56, 14)])


def deploy_mark(ctx, w, h):
    kit.badge_circle(ctx, w / 2, h / 2, w * 0.42, ("btn_green_hi", "btn_green", "btn_green_lo"))
    poly(ctx, [(w * 0.26, h * 0.5), (w * 0.42, h * 0.66), (w * 0.74, h * 0.32)], close=False)
    ctx.set_source_rgba(*col("ink"))
    ctx.set_line_width(w * 0.16)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*col("white"))
    ctx.set_line_width(w * 0.09)
    ctx.stroke()


def tank_card_bg(ctx, w, h):
    rrect(ctx, 4, 4, w - 8, h - 8, 20)
    paint_path(ctx, draw.rgrad(w / 2, h * 0.7, w * 0.7, [(0, col("panel_hi", 0.95)), (1, col("panel_lo", 0.95))]),
               "brass", 3)
    # a turntable the tank stands on (the picture's foot is 40 above the bottom)
    ty = h - 35
    ellipse(ctx, w / 2, ty, w * 0.38, 22)
    paint_path(ctx, vgrad(ty - 22, ty + 22, [(0, "steel"), (1, "steel_lo")]), "ink", 2)
    ellipse(ctx, w / 2, ty - 5, w * 0.34, 16)
    paint_path(ctx, vgrad(ty - 21, ty + 11, [(0, "steel_hi"), (1, "steel")]), col("ink", 0.6), 1.2)
    for k in range(-3, 4):
        ctx.move_to(w / 2 + k * 12, h - 10)
        ctx.line_to(w / 2 + k * 30, 20)
    ctx.set_source_rgba(1, 1, 1, 0.04)
    ctx.set_line_width(8)
    ctx.stroke()


def campaign_card(ctx, w, h):
    kit.panel(ctx, 0, 0, w, h, r=18, border=6)
    kit.rivets(ctx, [(14, 14), (w - 14, 14), (14, h - 18), (w - 14, h - 18)])


def name_plate(ctx, w, h):
    kit.plate(ctx, 0, 0, w, h, fill=("brass", "brass_lo"), rim="ink")


def info_plate(ctx, w, h):
    kit.plate(ctx, 0, 0, w, h, r=10, fill=("panel_hi", "panel_lo"), rim="brass")


def star_icon(ctx, w, h):
    kit.star_icon(ctx, w / 2, h / 2, w * 0.48)


def level_box(ctx, w, h, passed):
    rrect(ctx, 3, 4, w - 6, h - 6, 18)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    rrect(ctx, 3, 2, w - 6, h - 6, 18)
    rim = "btn_green" if passed else "brass"
    paint_path(ctx, vgrad(0, h, [(0, f"{rim}_hi" if passed else "brass_hi"), (0.5, rim), (1, f"{rim}_lo" if passed else "brass_lo")]),
               "ink", 2)
    rrect(ctx, 11, 10, w - 22, h - 22, 12)
    paint_path(ctx, draw.rgrad(w / 2, h * 0.4, w * 0.7, [(0, "panel_hi"), (1, "panel_lo")]), col("ink", 0.8), 1.5)
    if passed:
        for k in range(3):
            kit.star_icon(ctx, w / 2 + (k - 1) * 26, h - 26, 11)


def lock_icon(ctx, w, h):
    kit.lock(ctx, w / 2, h / 2 + 2, min(w / 52.0, h / 66.0))


def panel_bg(ctx, w, h):
    # no frame and a right edge that fades out: the shop lays three level boxes across 575
    # points, past this panel's edge, and a hard edge would cut through the third
    rrect(ctx, 2, 2, w - 4, h - 4, 16)
    ctx.set_source(draw.hgrad(0, w, [(0, col("panel_lo", 0.5)), (0.7, col("panel_lo", 0.4)),
                                     (1, col("panel_lo", 0.0))]))
    ctx.fill()


def level_slot(ctx, w, h, current):
    rrect(ctx, 3, 3, w - 6, h - 6, 14)
    if current:
        paint_path(ctx, draw.rgrad(w / 2, h * 0.6, w * 0.7, [(0, "panel_hi"), (1, "panel")]), "fire_yellow", 3.5)
    else:
        paint_path(ctx, draw.rgrad(w / 2, h * 0.6, w * 0.7, [(0, "panel"), (1, "panel_lo")]), "btn_grey", 2.5)
    ellipse(ctx, w / 2, h - 14, w * 0.36, 8)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()


def upgrade_arrow(ctx, w, h):
    kit.arrow_right(ctx, 2, 2, w - 4, h - 4, ("btn_green_hi", "btn_green"))


def shop_cell(ctx, w, h, rim):
    rrect(ctx, 3, 3, w - 6, h - 6, 14)
    paint_path(ctx, draw.rgrad(w / 2, h * 0.4, w * 0.75, [(0, "panel_hi"), (1, "panel_lo")]), rim, 3.5)
    rrect(ctx, 8, 8, w - 16, 10, 5)
    ctx.set_source_rgba(1, 1, 1, 0.08)
    ctx.fill()


def switch_track(ctx, w, h):
    # knob on the left means on: the word on the right half reads when it is on
    rrect(ctx, 2, 2, w - 4, h - 4, h / 2 - 2)
    paint_path(ctx, draw.hgrad(0, w, [(0, "btn_grey_lo"), (0.5, "panel_lo"), (1, "btn_green_lo")]), "brass", 2.5)
    draw_text(ctx, "关", h / 2 + 2, h / 2, h * 0.42, fill="btn_grey_hi", outline="ink", outline_w=3, shadow=False)
    draw_text(ctx, "开", w - h / 2 - 2, h / 2, h * 0.42, fill="btn_green_hi", outline="ink", outline_w=3, shadow=False)


def switch_knob(ctx, w, h):
    kit.badge_circle(ctx, w / 2, h / 2, w * 0.44, ("steel_hi", "steel", "steel_lo"))
    for dx in (-6, 0, 6):
        rrect(ctx, w / 2 + dx - 1.5, h * 0.32, 3, h * 0.36, 1.5)
        paint_path(ctx, col("steel_lo", 0.9), None)


def info_plate_small(ctx, w, h):
    kit.plate(ctx, 0, 0, w, h, fill=("panel_hi", "panel_lo"), rim="brass", alpha=0.92)


def card_back(ctx, w, h):
    rrect(ctx, 2, 2, w - 4, h - 4, 12)
    paint_path(ctx, vgrad(0, h, [(0, "btn_blue_hi"), (0.5, "btn_blue"), (1, "btn_blue_lo")]), "ink", 2)
    rrect(ctx, 9, 9, w - 18, h - 18, 8)
    paint_path(ctx, None, "brass_hi", 2.5)
    ctx.save()
    rrect(ctx, 9, 9, w - 18, h - 18, 8)
    ctx.clip()
    for k in range(-10, 12):
        ctx.move_to(k * 16, 0)
        ctx.line_to(k * 16 + h, h)
    ctx.set_source_rgba(1, 1, 1, 0.08)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.restore()
    kit.badge_circle(ctx, w / 2, h / 2, 26, ("brass_hi", "brass", "brass_lo"))
    draw_text(ctx, "?", w / 2, h / 2, 32, fill="white", outline="brass_lo", outline_w=4)


def card_face(ctx, w, h):
    # the game writes the value at (w / 2, 30) from the bottom, on the dark band
    rrect(ctx, 2, 2, w - 4, h - 4, 12)
    paint_path(ctx, vgrad(0, h, [(0, "#fff8e0"), (1, "#f0d9a0")]), "ink", 2)
    rrect(ctx, 8, 8, w - 16, h - 16, 8)
    paint_path(ctx, None, "gold_mid", 2)
    ctx.set_source(draw.rgrad(w / 2, h * 0.36, w * 0.5, [(0, col("fire_yellow", 0.6)), (1, col("fire_yellow", 0.0))]))
    ctx.paint()
    for dx, dy in ((-18, 10), (18, 10), (0, -6), (0, 22)):
        kit.coin(ctx, w / 2 + dx, h * 0.36 + dy, 17)
    rrect(ctx, 12, h - 50, w - 24, 40, 10)
    paint_path(ctx, col("panel", 0.92), "gold_mid", 2)


def girl(ctx, w, h):
    """The commander who briefs the player: flat-vector officer in a peaked cap, waist up."""
    cx = w / 2
    skin, skin_lo = "#f6d6bd", "#e0b090"
    hair, hair_lo = "#3a2a2a", "#1f1414"
    coat, coat_lo = "olive", "olive_lo"
    # hair behind
    ctx.move_to(cx - 64, 150)
    ctx.curve_to(cx - 80, 230, cx - 70, 290, cx - 40, 300)
    ctx.line_to(cx + 40, 300)
    ctx.curve_to(cx + 70, 290, cx + 80, 230, cx + 64, 150)
    ctx.close_path()
    paint_path(ctx, vgrad(140, 300, [(0, hair), (1, hair_lo)]), "ink", 2.5)
    # body and coat
    ctx.move_to(cx - 100, h)
    ctx.curve_to(cx - 100, 300, cx - 70, 262, cx - 28, 252)
    ctx.line_to(cx + 28, 252)
    ctx.curve_to(cx + 70, 262, cx + 100, 300, cx + 100, h)
    ctx.close_path()
    paint_path(ctx, vgrad(250, h, [(0, "olive_hi"), (0.3, coat), (1, coat_lo)]), "ink", 2.5)
    # lapels and shirt
    poly(ctx, [(cx - 26, 252), (cx, 300), (cx + 26, 252)])
    paint_path(ctx, "#e8ecef", "ink", 2)
    poly(ctx, [(cx - 6, 262), (cx + 6, 262), (cx + 4, 300), (cx, 308), (cx - 4, 300)])
    paint_path(ctx, "hp_lo", "ink", 1.5)
    for d in (-1, 1):
        poly(ctx, [(cx + d * 26, 252), (cx + d * 8, 310), (cx + d * 40, 290), (cx + d * 44, 262)])
        paint_path(ctx, "olive_mid", "ink", 2)
    # buttons, badges, shoulder boards
    for k in range(2):
        ellipse(ctx, cx - 14, 322 + k * 22, 4, 4)
        paint_path(ctx, "brass", "ink", 1)
    rrect(ctx, cx + 36, 300, 30, 14, 3)
    paint_path(ctx, "hp", "ink", 1.2)
    rrect(ctx, cx + 36, 300, 10, 14, 2)
    paint_path(ctx, "fire_yellow", None)
    for d in (-1, 1):
        rrect(ctx, cx + d * 70 - 20, 264, 40, 12, 4)
        paint_path(ctx, "brass", "ink", 1.5)
    # neck and face
    rrect(ctx, cx - 14, 222, 28, 34, 8)
    paint_path(ctx, skin_lo, "ink", 2)
    ctx.move_to(cx - 46, 160)
    ctx.curve_to(cx - 48, 205, cx - 26, 238, cx, 240)
    ctx.curve_to(cx + 26, 238, cx + 48, 205, cx + 46, 160)
    ctx.curve_to(cx + 40, 120, cx - 40, 120, cx - 46, 160)
    ctx.close_path()
    paint_path(ctx, vgrad(130, 240, [(0, skin), (1, skin_lo)]), "ink", 2.2)
    # fringe
    ctx.move_to(cx - 48, 170)
    ctx.curve_to(cx - 40, 120, cx + 40, 116, cx + 50, 168)
    ctx.curve_to(cx + 30, 150, cx + 10, 160, cx - 4, 146)
    ctx.curve_to(cx - 14, 162, cx - 34, 156, cx - 48, 170)
    ctx.close_path()
    paint_path(ctx, vgrad(120, 170, [(0, hair), (1, hair_lo)]), "ink", 2)
    # eyes, brows, mouth, blush
    for d in (-1, 1):
        ellipse(ctx, cx + d * 19, 188, 7.5, 9)
        paint_path(ctx, "white", "ink", 1.6)
        ellipse(ctx, cx + d * 19 + 1, 190, 5, 6.5)
        paint_path(ctx, "#3b5f8f", None)
        ellipse(ctx, cx + d * 19 + 1, 191, 2.4, 3)
        paint_path(ctx, "ink", None)
        ellipse(ctx, cx + d * 19 - 1.5, 187, 1.6, 1.6)
        paint_path(ctx, "white", None)
        ctx.move_to(cx + d * 10, 174)
        ctx.line_to(cx + d * 28, 172)
        ctx.set_source_rgba(*col(hair))
        ctx.set_line_width(3)
        ctx.stroke()
        ellipse(ctx, cx + d * 26, 206, 7, 3.5)
        ctx.set_source_rgba(1, 0.5, 0.5, 0.35)
        ctx.fill()
    ctx.move_to(cx - 8, 216)
    ctx.curve_to(cx - 3, 221, cx + 3, 221, cx + 8, 216)
    ctx.set_source_rgba(*col("hp_lo"))
    ctx.set_line_width(2.2)
    ctx.stroke()
    # peaked cap
    ctx.move_to(cx - 56, 150)
    ctx.curve_to(cx - 60, 100, cx - 30, 84, cx + 10, 86)
    ctx.curve_to(cx + 52, 88, cx + 64, 116, cx + 58, 150)
    ctx.close_path()
    paint_path(ctx, vgrad(84, 150, [(0, "olive_hi"), (1, "olive_mid")]), "ink", 2.5)
    rrect(ctx, cx - 58, 136, 116, 18, 6)
    paint_path(ctx, vgrad(136, 154, [(0, "hp"), (1, "hp_lo")]), "ink", 2)
    ctx.move_to(cx - 56, 152)
    ctx.curve_to(cx - 30, 174, cx + 30, 174, cx + 58, 152)
    ctx.line_to(cx + 50, 150)
    ctx.curve_to(cx + 20, 160, cx - 20, 160, cx - 50, 150)
    ctx.close_path()
    paint_path(ctx, "ink_soft", "ink", 1.5)
    kit.star_icon(ctx, cx, 118, 13)


def register(add, copy_images):
    add("ui/new_navbg.png", 938, 465, "common dialog frame: slate window with a brass rim", dialog_frame)
    add("ui/new_titlebg.png", 320, 74, "title tab hanging from the dialog's top edge", title_tab)
    add("ui/pause_box.png", 420, 340, "pause menu box", pause_box)
    add("ui/pro_box.png", 870, 380, "result, card reward and settings box, one clean panel", result_box)
    add("ui/tishi_bg.png", 620, 300, "tip dialog box with a header reading '提示'", tip_box)
    add("ui/tips.png", 240, 100, "transient message backing, translucent rounded box", fade_box)
    add("ui/close.png", 64, 64, "round red close button with a white cross", close_button)
    add("ui/girl.png", 220, 360, "the commander: officer in a peaked cap, waist up", girl)
    add("ui/left-top.png", 370, 56, "battle status frame for gold and the HP bar", status_frame)
    add("ui/icon-gold.png", 36, 36, "gold coin icon", gold_icon)
    add("ui/icon-hp.png", 36, 36, "red heart HP icon", hp_icon)
    add("ui/red.png", 108, 20, "HP bar fill, stretched by its width", hp_fill)
    add("ui/icon_bg.png", 80, 80, "round-cornered brass slot frame (pause, bomb and equipment slots)", slot_frame)
    add("ui/icon_pause.png", 56, 56, "blue pause button", pause_icon)
    add("ui/icon_bomb.png", 60, 60, "orange bomb button", bomb_button)
    add("ui/icon_bg_num.png", 30, 30, "red count badge", count_badge)
    add("ui/jindu.png", 268, 28, "level progress bar, 255 points of marker travel, boss mark at the end",
        progress_bar)
    add("ui/arrow.png", 30, 40, "progress marker: tank badge over a pointer", progress_marker)
    add("ui/lianji_num.png", 320, 58, "combo digits 0-9, 32 x 58 each", digits, "combo")
    add("ui/guanka-num.png", 690, 76, "level digits 0-9, 69 x 76 each", digits, "level")
    add("ui/whileline.png", 20, 3, "rampage speed line, fading to the left", speed_line)
    # the frame starts at the middle of the screen and must end before the pause slot (80 wide, 10 from the edge)
    add("ui/boss_loading.png", 370, 44, "boss HP bar frame", boss_bar_frame)
    add("ui/boss_loading_bg.png", 352, 26, "boss HP bar fill", boss_bar_fill)
    add("ui/yuan.png", 84, 84, "spinning ring around a pickup", pickup_ring)
    add("effect/shouji.png", 48, 48, "hit spark", hit_spark)
    add("ui/index-menu-bg.png", 800, 100, "main screen bottom menu bar", menu_bar_bg)
    add("ui/new_index_chuzhan2.png", 48, 48, "green check mark: fighting tank and shop selection", deploy_mark)
    # the card is 358 x 290 but its picture stops 40 short of the top, so the front card keeps
    # clear of the dialog's title tab; the tank (foot 40 up, 1.5 x) still fits inside
    add("ui/new_tankebg.png", 358, 250, "tank card background with a turntable", tank_card_bg)
    # 400 high so its top stays under the dialog's title tab (the table is centred 10 below the middle)
    add("ui/win-box-guanka.png", 245, 400, "campaign card background", campaign_card)
    add("ui/title-bg.png", 215, 46, "campaign name plate", name_plate)
    add("ui/title-bg2.png", 215, 40, "campaign info plate (difficulty, recommendation)", info_plate)
    add("ui/icon_star.png", 20, 20, "gold star", star_icon)
    add("ui/guanka-box.png", 164, 152, "level box: current or locked level", level_box, False)
    add("ui/guanka-box2.png", 164, 152, "level box of a passed level, green with three stars", level_box, True)
    add("ui/guanka-clock02.png", 52, 66, "padlock", lock_icon)
    add("ui/new_boxbg.png", 377, 377, "upgrade and buy panel background", panel_bg)
    add("ui/new_changku_box4.png", 140, 125, "current-level picture box, gold rim", level_slot, True)
    add("ui/new_changku_box3.png", 140, 125, "next-level picture box, grey rim", level_slot, False)
    add("ui/qianghua_arrow.png", 44, 36, "green upgrade arrow", upgrade_arrow)
    add("ui/new_cangku_box1.png", 115, 112, "shop item cell, brass rim", shop_cell, "brass")
    add("ui/new_cangku_box2.png", 115, 112, "shop item cell, violet rim (rare tank)", shop_cell, "#c34dff")
    add("ui/new_cangku_box3.png", 115, 112, "shop item cell, blue rim (fine tank)", shop_cell, "plasma")
    add("ui/music_bg.png", 120, 48, "sound switch track reading 关 / 开", switch_track)
    add("ui/music.png", 46, 46, "sound switch knob", switch_knob)
    add("ui/default-info-bg.png", 160, 54, "gold and HP header plate", info_plate_small)
    add("ui/new_card.png", 124, 170, "reward card back, blue with a question mark", card_back)
    add("ui/new_card2.png", 124, 170, "reward card face with gold coins and a value band", card_face)
    for i, image in enumerate(copy_images):
        add(f"ui/{image}", 210, 170, f"campaign {i + 1} picture", scenery.campaign_picture, i)
