"""Interface building blocks: panels, buttons, plates, badges and the caption styles."""

import math

import cairo

from . import draw
from .draw import col, ellipse, poly, rrect, paint_path, vgrad, draw_text

BUTTON_COLOURS = ("green", "orange", "blue", "red", "grey")


def panel(ctx, x, y, w, h, r=18, border=5, body=("panel_hi", "panel", "panel_lo"), rim="brass"):
    """The house window: dark slate body, brass rim, inner bevel, soft top light."""
    rrect(ctx, x + 1, y + 4, w - 2, h - 4, r)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    rrect(ctx, x + 1, y + 1, w - 2, h - 5, r)
    paint_path(ctx, vgrad(y, y + h, [(0, f"{rim}_hi"), (0.5, rim), (1, f"{rim}_lo")]), "ink", 2)
    ix, iy, iw, ih = x + border + 1, y + border + 1, w - 2 * border - 2, h - 2 * border - 5
    rrect(ctx, ix, iy, iw, ih, max(2, r - border))
    paint_path(ctx, vgrad(iy, iy + ih, [(0, body[0]), (0.18, body[1]), (1, body[2])]), "ink_soft", 1.5)
    # faint diagonal hatching: a flat-vector texture that keeps big panels from looking empty
    ctx.save()
    rrect(ctx, ix, iy, iw, ih, max(2, r - border))
    ctx.clip()
    ctx.set_source_rgba(1, 1, 1, 0.025)
    ctx.set_line_width(6)
    step = 22
    for k in range(-int(ih), int(iw), step):
        ctx.move_to(ix + k, iy + ih)
        ctx.line_to(ix + k + ih, iy)
    ctx.stroke()
    draw.gloss(ctx, ix + 3, iy + 2, iw - 6, min(40, ih * 0.25), max(2, r - border - 2), 0.10)
    ctx.restore()


def rivets(ctx, pts, r=3.2):
    for (px, py) in pts:
        draw.ellipse(ctx, px, py, r, r)
        paint_path(ctx, draw.rgrad(px - r * 0.4, py - r * 0.4, r * 1.4, [(0, "brass_hi"), (1, "brass_lo")]),
                   "ink", 1)


def button(ctx, w, h, colour, text, pressed=False, text_px=None, r=None, mark=False):
    """A chunky rounded button. Pressed: darker, face moved down, no drop shadow below.

    mark leaves a round socket at (30, 30) from the bottom left for a badge the game adds."""
    hi, mid, lo = f"btn_{colour}_hi", f"btn_{colour}", f"btn_{colour}_lo"
    r = r if r is not None else min(h * 0.32, 22)
    depth = 6
    shift = depth - 2 if pressed else 0
    # base (the side of the key)
    rrect(ctx, 2, depth + 1, w - 4, h - depth - 3, r)
    paint_path(ctx, lo, "ink", 2)
    # face
    fy = 2 + shift
    fh = h - depth - 4
    rrect(ctx, 2, fy, w - 4, fh, r)
    face = vgrad(fy, fy + fh, [(0, hi), (0.5, mid), (1, draw.mix(mid, lo, 0.5))])
    paint_path(ctx, face, "ink", 2)
    draw.gloss(ctx, 7, fy + 3, w - 14, fh * 0.42, r * 0.7, 0.45)
    if pressed:
        rrect(ctx, 2, fy, w - 4, fh, r)
        ctx.set_source_rgba(0, 0, 0, 0.28)
        ctx.fill()
    tx = w / 2
    if mark:
        ellipse_socket = (30, h - 30, 19)
        draw.ellipse(ctx, *ellipse_socket[:2], ellipse_socket[2], ellipse_socket[2])
        paint_path(ctx, col(lo, 0.9), col("ink", 0.7), 1.5)
        tx = (w + 52) / 2
    px = text_px or min(fh * 0.56, (w - 24) / max(1, len(text)) * 1.05)
    draw_text(ctx, text, tx, fy + fh / 2, px, fill=(0.78, 0.78, 0.78, 1) if pressed else "white",
              outline=lo, outline_w=max(3, px * 0.16), max_w=w - 22 - (52 if mark else 0))


def plate(ctx, x, y, w, h, r=None, fill=("panel_hi", "panel_lo"), rim="brass", alpha=1.0):
    r = h / 2.0 if r is None else r
    rrect(ctx, x + 1, y + 1, w - 2, h - 2, r)
    paint_path(ctx, vgrad(y, y + h, [(0, col(fill[0], alpha)), (1, col(fill[1], alpha))]), rim, 2)
    rrect(ctx, x + 4, y + 4, w - 8, h - 8, max(1, r - 3))
    ctx.set_source_rgba(0, 0, 0, 0.0)
    draw.gloss(ctx, x + 5, y + 3, w - 10, h * 0.4, max(1, r - 4), 0.12)


def badge_circle(ctx, cx, cy, r, fill=("hp_hi", "hp", "hp_lo")):
    draw.ellipse(ctx, cx, cy + 1.5, r, r)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    draw.ellipse(ctx, cx, cy, r, r)
    paint_path(ctx, draw.rgrad(cx - r * 0.35, cy - r * 0.45, r * 1.5, [(0, fill[0]), (0.5, fill[1]), (1, fill[2])]),
               "ink", 2)
    ctx.save()
    draw.ellipse(ctx, cx, cy - r * 0.45, r * 0.62, r * 0.35)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()
    ctx.restore()


def coin(ctx, cx, cy, r, squash=1.0):
    """A gold coin seen at an angle: squash 1 is face-on, near 0 edge-on."""
    rx = max(1.2, r * abs(squash))
    edge = max(1.5, r * 0.16)
    draw.ellipse(ctx, cx + (edge * 0.6 if squash >= 0 else -edge * 0.6), cy, rx, r)
    paint_path(ctx, "gold_lo", "ink", 1.6)
    draw.ellipse(ctx, cx, cy, rx, r)
    paint_path(ctx, draw.lgrad(cx - rx, cy - r, cx + rx, cy + r, [(0, "gold_hi"), (0.45, "gold"), (1, "gold_mid")]),
               "ink", 1.6)
    if abs(squash) > 0.35:
        draw.ellipse(ctx, cx, cy, rx * 0.68, r * 0.68)
        paint_path(ctx, None, "gold_lo", max(1.0, r * 0.09))
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(abs(squash), 1)
        draw.star_path(ctx, 0, 0, r * 0.42, r * 0.18)
        paint_path(ctx, "gold_hi", "gold_lo", 1.0)
        ctx.restore()
    ctx.save()
    draw.ellipse(ctx, cx - rx * 0.25, cy - r * 0.45, rx * 0.35, r * 0.22)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.fill()
    ctx.restore()


def spinning_coin(ctx, cx, cy, r, angle):
    """A coin turned about its vertical axis: its face narrows with cos(angle) and its milled
    gold rim, as thick as a real coin's, widens with sin(angle), so edge-on it is a gold bar,
    never a dark line."""
    c, sn = math.cos(angle), math.sin(angle)
    thick = r * 0.3
    rx = r * abs(c)
    half = thick * sn / 2.0
    front, back = cx + half, cx - half
    cap = max(rx, thick * 0.35)  # rounded ends on the bar when edge-on

    def rim_path():
        draw.ellipse(ctx, back, cy, cap, r)
        ctx.new_sub_path()
        ctx.rectangle(min(front, back), cy - r, abs(front - back), 2 * r)
        draw.ellipse(ctx, front, cy, cap, r)

    ctx.save()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    rim_path()
    ctx.set_source(draw.hgrad(cx - r, cx + r, [(0, "gold_hi"), (0.45, "gold_mid"), (1, "gold_lo")]))
    ctx.fill_preserve()
    ctx.clip()
    # the milling: fine ridges across the rim
    for k in range(-int(r), int(r) + 1, 3):
        ctx.move_to(cx - r - 2, cy + k)
        ctx.line_to(cx + r + 2, cy + k)
    ctx.set_source_rgba(*col("gold_lo", 0.55))
    ctx.set_line_width(1.0)
    ctx.stroke()
    ctx.restore()
    rim_path()
    paint_path(ctx, None, "gold_lo", 1.2)
    if rx > 0.8:
        draw.ellipse(ctx, front, cy, rx, r)
        paint_path(ctx, draw.lgrad(front - rx, cy - r, front + rx, cy + r,
                                   [(0, "gold_hi"), (0.45, "gold"), (1, "gold_mid")]), "gold_lo", 1.4)
        if abs(c) > 0.35:
            draw.ellipse(ctx, front, cy, rx * 0.68, r * 0.68)
            paint_path(ctx, None, "gold_lo", max(1.0, r * 0.09))
            ctx.save()
            ctx.translate(front, cy)
            ctx.scale(abs(c), 1)
            draw.star_path(ctx, 0, 0, r * 0.42, r * 0.18)
            paint_path(ctx, "gold_hi", "gold_lo", 1.0)
            ctx.restore()
    # the glint runs over whatever faces the light
    draw.ellipse(ctx, front - max(rx, thick * 0.3) * 0.25, cy - r * 0.45, max(rx, thick * 0.5) * 0.35, r * 0.22)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.fill()


# ---------------------------------------------------------------- caption styles


def _title(ctx, w, h, text, fill, outline="ink"):
    px = min(h * 0.78, (w - 16) / max(1, len(text)) * 1.02)
    draw_text(ctx, text, w / 2, h / 2, px, fill=fill, outline=outline, outline_w=max(4, px * 0.14),
              max_w=w - 10, spacing=px * 0.06)


def _grey_fill(top, bottom):
    return vgrad(top, bottom, [(0, "#e6e9ec"), (0.55, "#aeb6bd"), (1, "#7b848c")])


def _tab_fill(top, bottom):
    return vgrad(top, bottom, [(0, "white"), (0.5, "gold_hi"), (1, "gold")])


def _banner_rampage(ctx, w, h, text):
    # a flame-edged slash behind the word, read at a glance mid-fight
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(1, 0.85)
    for k, (c, s) in enumerate((("fire_red", 1.0), ("fire_orange", 0.86), ("fire_yellow", 0.7))):
        pts = []
        n = 18
        for i in range(n + 1):
            t = i / float(n)
            x = (t - 0.5) * w * 0.96 * s
            amp = h * 0.42 * s * (1 - abs(t - 0.5) * 1.2)
            pts.append((x, -amp - (h * 0.08 if i % 2 else 0)))
        for i in range(n, -1, -1):
            t = i / float(n)
            x = (t - 0.5) * w * 0.96 * s
            amp = h * 0.42 * s * (1 - abs(t - 0.5) * 1.2)
            pts.append((x, amp * 0.7))
        draw.poly(ctx, pts)
        paint_path(ctx, col(c, 0.9), None)
    ctx.restore()
    fill = lambda t, b: vgrad(t, b, [(0, "white"), (0.45, "fire_yellow"), (1, "fire_orange")])  # noqa: E731
    draw_text(ctx, text, w / 2, h / 2, h * 0.62, fill=fill, outline="fire_red", outline_w=7,
              spacing=h * 0.12)


def _banner_warning(ctx, w, h, text):
    big, small = (text.split("\n") + [""])[:2]
    # hazard stripes top and bottom
    for y0 in (4, h - 22):
        ctx.save()
        rrect(ctx, 8, y0, w - 16, 18, 4)
        ctx.clip()
        ctx.set_source_rgba(*col("fire_yellow"))
        ctx.paint()
        ctx.set_source_rgba(*col("ink"))
        for x in range(-20, w + 20, 28):
            draw.poly(ctx, [(x, y0 + 18), (x + 14, y0 + 18), (x + 32, y0), (x + 18, y0)])
            ctx.fill()
        ctx.restore()
        rrect(ctx, 8, y0, w - 16, 18, 4)
        paint_path(ctx, None, "ink", 2)
    rrect(ctx, 18, 26, w - 36, h - 52, 10)
    paint_path(ctx, vgrad(26, h - 26, [(0, col("hp_lo", 0.85)), (0.5, col("#4a0d0d", 0.85)), (1, col("hp_lo", 0.85))]),
               "hp", 2)
    fill = lambda t, b: vgrad(t, b, [(0, "white"), (0.5, "hp_hi"), (1, "hp")])  # noqa: E731
    draw_text(ctx, big, w / 2, h * 0.42, h * 0.36, fill=fill, outline="ink", outline_w=6, spacing=h * 0.08)
    draw_text(ctx, small, w / 2, h * 0.72, h * 0.14, fill="fire_yellow", outline="ink", outline_w=3)


def _combo(ctx, w, h, text):
    # the number is drawn by the game at (100, 45); the word sits to its right
    ctx.save()
    pts = [(10, h * 0.2), (w - 6, h * 0.12), (w - 20, h * 0.88), (2, h * 0.8)]
    draw.poly(ctx, pts)
    paint_path(ctx, draw.hgrad(0, w, [(0, col("fire_red", 0.0)), (0.25, col("fire_red", 0.55)),
                                      (1, col("fire_orange", 0.85))]), None)
    ctx.restore()
    fill = lambda t, b: vgrad(t, b, [(0, "white"), (0.5, "fire_yellow"), (1, "fire_orange")])  # noqa: E731
    draw_text(ctx, text, 222, h / 2, h * 0.46, fill=fill, outline="ink", outline_w=5)


def _speech_box(ctx, x, y, w, h, tail=None):
    """A translucent callout with an optional pointer tail toward (tx, ty) from base x bx."""
    fill, rim = col("panel_lo", 0.88), "brass_hi"
    rrect(ctx, x, y, w, h, 14)
    paint_path(ctx, fill, rim, 3)
    if tail:
        tx, ty, bx = tail
        # cover the rim where the tail joins, then outline only the tail's two outer edges
        poly(ctx, [(bx - 16, y + h - 3), (tx, ty), (bx + 16, y + h - 3)])
        paint_path(ctx, col("panel_lo", 1.0), None)
        poly(ctx, [(bx - 16, y + h - 1), (tx, ty), (bx + 16, y + h - 1)], close=False)
        paint_path(ctx, None, rim, 3)


def _guide_lines(ctx, text, cx, cy, px, w):
    lines = text.split("\n")
    step = px * 1.35
    y = cy - step * (len(lines) - 1) / 2.0
    for i, line in enumerate(lines):
        draw_text(ctx, line, cx, y + i * step, px if i == 0 else px * 0.8,
                  fill="fire_yellow" if i == 0 else "white", outline="ink", outline_w=4, max_w=w)


def _hand(ctx, x, y, s):
    """A pointing finger, used by the guide."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    rrect(ctx, -7, -40, 14, 36, 7)  # finger
    paint_path(ctx, "#f6d2b0", "ink", 2)
    rrect(ctx, -16, -12, 34, 30, 10)  # palm
    paint_path(ctx, "#f0c39b", "ink", 2)
    for k in range(3):
        rrect(ctx, 6 + k * 0, -14 + k * 9, 14, 9, 4)
        paint_path(ctx, "#eab48a", "ink", 1.5)
    ctx.restore()


def _guide_touch(ctx, w, h, text):
    _speech_box(ctx, 6, 6, w - 12, h - 12)
    _guide_lines(ctx, text, w / 2 + 50, h / 2, 30, w - 150)
    # finger with left/right arrows
    cx = 78
    for d in (-1, 1):
        draw.poly(ctx, [(cx + d * 30, h / 2 - 30), (cx + d * 52, h / 2 - 18), (cx + d * 30, h / 2 - 6)])
        paint_path(ctx, "fire_yellow", "ink", 2)
    for r, a in ((14, 0.8), (22, 0.45)):
        ellipse(ctx, cx, h / 2 - 22, r, r * 0.5)
        paint_path(ctx, None, col("fire_yellow", a), 2)
    _hand(ctx, cx, h / 2 + 42, 1.1)


def _guide_arrow(ctx, w, h, text, left):
    _speech_box(ctx, 6, 6, w - 12, h - 34, tail=(14 if left else w - 14, h - 2, 60 if left else w - 60))
    _guide_lines(ctx, text, w / 2, (h - 28) / 2 + 2, 26, w - 40)


def _logo(ctx, w, h, text):
    # emblem: a round badge with crossed barrels, then the name
    cx, cy, r = 62, h / 2, 54
    draw.ellipse(ctx, cx, cy, r, r)
    paint_path(ctx, draw.rgrad(cx - 15, cy - 20, r * 1.4, [(0, "olive_hi"), (0.6, "olive_mid"), (1, "olive_lo")]),
               "ink", 3)
    draw.ellipse(ctx, cx, cy, r - 8, r - 8)
    paint_path(ctx, None, "brass_hi", 3)
    for a in (-0.6, 0.6):
        ctx.save()
        ctx.translate(cx, cy + 14)
        ctx.rotate(a)
        rrect(ctx, -5, -48, 10, 50, 3)
        paint_path(ctx, "steel_hi", "ink", 2)
        ctx.restore()
    draw.star_path(ctx, cx, cy + 10, 20, 8)
    paint_path(ctx, draw.vgrad(cy - 10, cy + 30, [(0, "gold_hi"), (1, "gold_mid")]), "ink", 2)
    draw_text(ctx, text, (w + 124) / 2, h / 2 - 12, 44, fill=draw.gold_text_fill, outline="ink", outline_w=6,
              max_w=w - 130)
    draw_text(ctx, "F L A K", (w + 124) / 2, h / 2 + 36, 20, fill="steel_hi", outline="ink", outline_w=3)


CAPTION_STYLES = {"title-white", "title-gold", "title-grey", "title-tab", "caption-gold", "banner-rampage",
                  "banner-warning", "combo", "guide-touch", "guide-left", "guide-right", "logo"}


def check_caption_style(style):
    parts = style.split("-")
    if parts[0] == "button":
        if len(parts) < 2 or parts[1] not in BUTTON_COLOURS or any(p not in ("pressed", "mark") for p in parts[2:]):
            raise ValueError(f"unknown button style {style!r}")
    elif style not in CAPTION_STYLES:
        raise ValueError(f"unknown caption style {style!r}")


def draw_caption(ctx, w, h, style, text):
    parts = style.split("-")
    if parts[0] == "button":
        if parts[1] not in BUTTON_COLOURS:
            raise ValueError(f"unknown button colour {parts[1]!r}")
        button(ctx, w, h, parts[1], text, pressed="pressed" in parts[2:], mark="mark" in parts[2:])
    elif style == "title-white":
        _title(ctx, w, h, text, draw.white_text_fill)
    elif style == "title-gold":
        _title(ctx, w, h, text, draw.gold_text_fill, "#5a2a00")
    elif style == "title-grey":
        _title(ctx, w, h, text, _grey_fill)
    elif style == "title-tab":
        _title(ctx, w, h, text, _tab_fill, "#3a2200")
    elif style == "caption-gold":
        draw_text(ctx, text, w / 2, h / 2, h * 0.66, fill=draw.gold_text_fill, outline="ink", outline_w=4,
                  max_w=w - 8)
    elif style == "banner-rampage":
        _banner_rampage(ctx, w, h, text)
    elif style == "banner-warning":
        _banner_warning(ctx, w, h, text)
    elif style == "combo":
        _combo(ctx, w, h, text)
    elif style == "guide-touch":
        _guide_touch(ctx, w, h, text)
    elif style == "guide-left":
        _guide_arrow(ctx, w, h, text, True)
    elif style == "guide-right":
        _guide_arrow(ctx, w, h, text, False)
    elif style == "logo":
        _logo(ctx, w, h, text)
    else:
        raise ValueError(f"unknown caption style {style!r}")


def describe_caption(style, text):
    flat = text.replace("\n", " / ")
    kind = style.split("-")[0]
    if kind == "button":
        pressed = " (pressed)" if style.endswith("pressed") else ""
        return f"{style.split('-')[1]} button reading '{flat}'{pressed}"
    return f"{style} text '{flat}'"


def star_icon(ctx, cx, cy, r):
    draw.star_path(ctx, cx, cy + 1, r, r * 0.45)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    draw.star_path(ctx, cx, cy, r, r * 0.45)
    paint_path(ctx, vgrad(cy - r, cy + r, [(0, "gold_hi"), (0.5, "gold"), (1, "gold_mid")]), "ink", 1.5)


def arrow_right(ctx, x, y, w, h, fill=("fire_yellow", "fire_orange")):
    pts = [(x, y + h * 0.3), (x + w * 0.55, y + h * 0.3), (x + w * 0.55, y), (x + w, y + h / 2),
           (x + w * 0.55, y + h), (x + w * 0.55, y + h * 0.7), (x, y + h * 0.7)]
    draw.poly(ctx, pts)
    paint_path(ctx, vgrad(y, y + h, [(0, fill[0]), (1, fill[1])]), "ink", 2)


def lock(ctx, cx, cy, s=1.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    ctx.new_path()
    ctx.arc(0, -8, 16, math.pi, 2 * math.pi)
    ctx.set_line_width(9)
    ctx.set_source_rgba(*col("ink"))
    ctx.stroke()
    ctx.arc(0, -8, 16, math.pi, 2 * math.pi)
    ctx.set_line_width(5)
    ctx.set_source_rgba(*col("steel"))
    ctx.stroke()
    rrect(ctx, -24, -10, 48, 40, 8)
    paint_path(ctx, vgrad(-10, 30, [(0, "gold_hi"), (0.5, "gold"), (1, "gold_lo")]), "ink", 2.5)
    draw.ellipse(ctx, 0, 5, 5, 5)
    paint_path(ctx, "ink", None)
    rrect(ctx, -2, 6, 4, 12, 2)
    paint_path(ctx, "ink", None)
    ctx.restore()
