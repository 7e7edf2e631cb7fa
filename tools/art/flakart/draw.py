"""Drawing helpers shared by every recipe: palette lookup, paths, shading and text.

All pictures are drawn at design scale (1 pixel = 1 design point) in cairo's y-down space.
"""

import math
import os

import cairo
import gi

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402

FONT_FAMILY = "Noto Sans CJK SC"

_palette = {}


def load_palette(path):
    """Reads 'name #rrggbb' lines; a bad line stops the build with its line number."""
    _palette.clear()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            raw = line.strip()
            if not raw or raw.startswith("#"):
                continue
            parts = raw.split()
            if len(parts) != 2 or not parts[1].startswith("#") or len(parts[1]) != 7:
                raise ValueError(f"{path}:{number}: expected 'name #rrggbb', got {raw!r}")
            value = int(parts[1][1:], 16)
            _palette[parts[0]] = ((value >> 16) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0)


def col(name, alpha=1.0):
    """A palette colour (or '#rrggbb') as an RGBA tuple."""
    if isinstance(name, tuple):
        return name if len(name) == 4 else (*name, alpha)
    if name.startswith("#"):
        v = int(name[1:], 16)
        return ((v >> 16) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, alpha)
    if name not in _palette:
        raise KeyError(f"colour {name!r} is not in the palette")
    return (*_palette[name], alpha)


def mix(a, b, t):
    ca, cb = col(a), col(b)
    return tuple(ca[i] + (cb[i] - ca[i]) * t for i in range(4))


def new_surface(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surf, ctx


def save_png(surf, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    surf.write_to_png(tmp)
    os.replace(tmp, path)


# ---------------------------------------------------------------- paths


def rrect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def poly(ctx, pts, close=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if close:
        ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def star_path(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    poly(ctx, pts)


# ---------------------------------------------------------------- paint


def vgrad(y0, y1, stops):
    """Vertical gradient; stops are (offset, colour) pairs."""
    g = cairo.LinearGradient(0, y0, 0, y1)
    for off, c in stops:
        g.add_color_stop_rgba(off, *col(c))
    return g


def hgrad(x0, x1, stops):
    g = cairo.LinearGradient(x0, 0, x1, 0)
    for off, c in stops:
        g.add_color_stop_rgba(off, *col(c))
    return g


def lgrad(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        g.add_color_stop_rgba(off, *col(c))
    return g


def rgrad(cx, cy, r, stops, r0=0.0):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r)
    for off, c in stops:
        g.add_color_stop_rgba(off, *col(c))
    return g


def paint_path(ctx, fill=None, stroke="ink", width=2.0):
    """Fills then outlines the current path. fill may be a colour or a cairo pattern."""
    if fill is not None:
        if isinstance(fill, cairo.Pattern):
            ctx.set_source(fill)
        else:
            ctx.set_source_rgba(*col(fill))
        if stroke:
            ctx.fill_preserve()
        else:
            ctx.fill()
    if stroke:
        ctx.set_source_rgba(*col(stroke))
        ctx.set_line_width(width)
        ctx.stroke()
    else:
        ctx.new_path()


def shaded(ctx, y0, y1, hi, mid, lo, stroke="ink", width=2.0):
    """The house shading: light top edge, body colour, darker underside."""
    paint_path(ctx, vgrad(y0, y1, [(0, hi), (0.45, mid), (1, lo)]), stroke, width)


def gloss(ctx, x, y, w, h, r, alpha=0.35):
    """A soft highlight band across the upper half of a rounded shape."""
    rrect(ctx, x, y, w, h, r)
    ctx.set_source(vgrad(y, y + h, [(0, col("white", alpha)), (1, col("white", 0.0))]))
    ctx.fill()


def drop_shadow(ctx, draw_fn, dx=0, dy=3, alpha=0.35):
    """Draws draw_fn's path filled in translucent black, offset, under the real drawing."""
    ctx.save()
    ctx.translate(dx, dy)
    draw_fn()
    ctx.set_source_rgba(0, 0, 0, alpha)
    ctx.fill()
    ctx.restore()


# ---------------------------------------------------------------- text


def text_layout(ctx, text, px, bold=True, family=FONT_FAMILY):
    layout = PangoCairo.create_layout(ctx)
    desc = Pango.FontDescription()
    desc.set_family(family)
    desc.set_weight(Pango.Weight.BOLD if bold else Pango.Weight.NORMAL)
    desc.set_absolute_size(px * Pango.SCALE)
    layout.set_font_description(desc)
    layout.set_text(text, -1)
    return layout


def text_size(ctx, text, px, bold=True):
    ink, logical = text_layout(ctx, text, px, bold).get_pixel_extents()
    return ink.width, ink.height


def draw_text(ctx, text, cx, cy, px, fill="white", outline="ink", outline_w=4.0, bold=True,
              max_w=None, spacing=0, shadow=True):
    """Draws text centred on (cx, cy) by its ink box, with an outline and a soft drop shadow.

    fill may be a colour or a function (y0, y1) -> pattern. max_w shrinks the size to fit."""
    layout = text_layout(ctx, text, px, bold)
    if spacing:
        attrs = Pango.AttrList()
        attrs.insert(Pango.attr_letter_spacing_new(int(spacing * Pango.SCALE)))
        layout.set_attributes(attrs)
    ink, _ = layout.get_pixel_extents()
    if max_w is not None and ink.width > max_w:
        return draw_text(ctx, text, cx, cy, px * max_w / ink.width * 0.98, fill, outline, outline_w,
                         bold, None, spacing, shadow)
    x = cx - ink.x - ink.width / 2.0
    y = cy - ink.y - ink.height / 2.0
    top, bottom = cy - ink.height / 2.0, cy + ink.height / 2.0
    if shadow:
        ctx.save()
        ctx.move_to(x, y + max(2.0, px * 0.06))
        PangoCairo.layout_path(ctx, layout)
        ctx.set_source_rgba(0, 0, 0, 0.45)
        if outline:
            ctx.set_line_width(outline_w)
            ctx.stroke_preserve()
        ctx.fill()
        ctx.restore()
    ctx.move_to(x, y)
    PangoCairo.layout_path(ctx, layout)
    if outline:
        ctx.set_source_rgba(*col(outline))
        ctx.set_line_width(outline_w)
        ctx.stroke_preserve()
    if callable(fill):
        ctx.set_source(fill(top, bottom))
    else:
        ctx.set_source_rgba(*col(fill))
    ctx.fill()
    return ink.width, ink.height


def gold_text_fill(top, bottom):
    return vgrad(top, bottom, [(0, "gold_hi"), (0.5, "gold"), (1, "gold_mid")])


def white_text_fill(top, bottom):
    return vgrad(top, bottom, [(0, "white"), (0.6, "#f2f2f2"), (1, "#c9d4dc")])
