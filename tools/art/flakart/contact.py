"""The contact sheet: every generated picture as a thumbnail with its path under it."""

import math

import cairo

from . import draw

CELL_W, CELL_H, THUMB_H, COLS = 200, 170, 138, 10


def write_contact_sheet(entries, root, out_path):
    """entries: (path, w, h) of images relative to root."""
    rows = int(math.ceil(len(entries) / float(COLS)))
    surf, ctx = draw.new_surface(COLS * CELL_W, rows * CELL_H + 40)
    ctx.set_source_rgba(*draw.col("#20262c"))
    ctx.paint()
    draw.draw_text(ctx, f"Flak art: {len(entries)} images", COLS * CELL_W / 2, 20, 20, shadow=False,
                   outline=None)
    for k, (path, w, h) in enumerate(entries):
        x0, y0 = (k % COLS) * CELL_W, (k // COLS) * CELL_H + 40
        _checker(ctx, x0 + 4, y0 + 4, CELL_W - 8, THUMB_H)
        img = cairo.ImageSurface.create_from_png(f"{root}/{path}")
        s = min((CELL_W - 12) / float(w), (THUMB_H - 4) / float(h), 1.0)
        ctx.save()
        ctx.translate(x0 + (CELL_W - w * s) / 2.0, y0 + 6 + (THUMB_H - 4 - h * s) / 2.0)
        ctx.scale(s, s)
        ctx.set_source_surface(img, 0, 0)
        ctx.paint()
        ctx.restore()
        label = f"{path} {w}x{h}"
        draw.draw_text(ctx, label, x0 + CELL_W / 2, y0 + THUMB_H + 16, 11, bold=False, outline=None,
                       shadow=False, max_w=CELL_W - 8)
    draw.save_png(surf, out_path)


def _checker(ctx, x, y, w, h, size=10):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    ctx.set_source_rgba(*draw.col("#3a4148"))
    ctx.paint()
    ctx.set_source_rgba(*draw.col("#4a535b"))
    for j in range(int(h / size) + 1):
        for i in range(int(w / size) + 1):
            if (i + j) % 2 == 0:
                ctx.rectangle(x + i * size, y + j * size, size, size)
    ctx.fill()
    ctx.restore()
