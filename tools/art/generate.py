#!/usr/bin/python3
"""Draws every picture, sprite sheet and animation pack of the game into the asset tree.

Usage: generate.py --src assets-src/art --out <build>/assets [--config assets-src/config]
                   [--needs ASSETS.txt] [--contact-sheet FILE.png] [--jobs N]

Writes <out>/manifest.txt (path, kind, size, what it shows). With --needs, every image path
and animation name listed there must be produced, or the run fails naming what is missing,
so a table that asks for a picture nobody draws is caught at build time."""

import argparse
import multiprocessing
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from flakart import draw, recipes, registry, sheets  # noqa: E402
from flakart import catalogue  # noqa: E402,F401  (registers every recipe)
from flakart.contact import write_contact_sheet  # noqa: E402

_state = {}


def _init_worker(out_root):
    _state["out"] = out_root


SCALES = (1, 2)


def variant_folder(variant, scale):
    """Where a variant lives under the asset root: "", "16x9/", "wide/", "2x/", "2x/16x9/" or "2x/wide/"."""
    return ("2x/" if scale == 2 else "") + (variant + "/" if variant else "")


def _render_image(job):
    index, scale = job
    entry = registry.IMAGES[index]
    # the recipe draws in points; the canvas has scale x as many pixels
    surf, ctx = draw.new_surface(entry.w * scale, entry.h * scale)
    ctx.scale(scale, scale)
    entry.fn(ctx, entry.w, entry.h, *entry.args)
    draw.save_png(surf, os.path.join(_state["out"], variant_folder(entry.variant, scale) + entry.path))
    return job


def _render_anim(job):
    index, scale = job
    anim = _state["anims"][index]
    return job, sheets.render_sheet(anim, _state["out"], scale, variant_folder("", scale))


def write_variant_indexes(out, anim_results, anims):
    """variants.txt in each variant folder: path and size in points, "-" for what is no picture."""
    indexes = {}
    for e in registry.IMAGES:
        for scale in SCALES:
            folder = variant_folder(e.variant, scale)
            if folder:
                indexes.setdefault(folder, []).append(f"{e.path}\t{e.pw}x{e.ph}")
    for (index, scale), (png, plist, sw, sh) in anim_results.items():
        folder = variant_folder("", scale)
        if folder:
            _, _, w1, h1 = anim_results[(index, 1)]
            indexes[folder].append(f"{png[len(folder):]}\t{w1}x{h1}")
            indexes[folder].append(f"{plist[len(folder):]}\t-")
    for folder, entries in indexes.items():
        text = ("# Pictures drawn for another screen: path, size in points (written by generate.py)\n"
                + "\n".join(sorted(entries)) + "\n")
        path = os.path.join(out, folder, "variants.txt")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(path + ".tmp", path)
    return indexes


def read_needs(path):
    needs = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            raw = line.split("#", 1)[0].strip()
            if raw:
                needs.append(raw)
    return needs


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--src", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--config")
    ap.add_argument("--needs")
    ap.add_argument("--contact-sheet")
    ap.add_argument("--jobs", type=int, default=3)
    args = ap.parse_args(argv)
    started = time.time()

    draw.load_palette(os.path.join(args.src, "palette.txt"))
    catalogue.load_config(args.config)
    catalogue.register_all(recipes.read_captions(os.path.join(args.src, "captions.txt")))
    anims = recipes.read_packs(os.path.join(args.src, "packs.txt"))
    _state["anims"] = anims

    ctx = multiprocessing.get_context("fork")
    image_work = [(i, s) for s in SCALES for i in range(len(registry.IMAGES))]
    anim_work = [(i, s) for s in SCALES for i in range(len(anims))]
    with ctx.Pool(max(1, args.jobs), initializer=_init_worker, initargs=(args.out,)) as pool:
        # the big sheets first, so no worker is left with one at the end
        anim_jobs = pool.map_async(_render_anim, sorted(anim_work, key=lambda j: -j[1]), chunksize=1)
        pool.map(_render_image, image_work, chunksize=4)
        anim_results = dict(anim_jobs.get())
    indexes = write_variant_indexes(args.out, anim_results, anims)

    packs = {}
    for a in anims:
        packs.setdefault(a.pack, []).append(a)
    for pack, members in packs.items():
        sheets.write_pack(os.path.join(args.out, pack), members)

    lines = ["# Flak asset manifest, written by tools/art/generate.py.",
             "# path<TAB>kind<TAB>size<TAB>what it shows"]
    contact = []
    for e in sorted(registry.IMAGES, key=lambda e: (e.variant, e.path)):
        if e.variant:
            continue
        lines.append(f"{e.path}\timage\t{e.w}x{e.h}\t{e.desc}")
        contact.append((e.path, e.w, e.h))
    for i, a in enumerate(anims):
        png, plist, sw, sh = anim_results[(i, 1)]
        lines.append(f"{png}\tsheet\t{sw}x{sh}\t{a.frames} frames of {a.w}x{a.h} for animation {a.name}")
        lines.append(f"{plist}\tplist\t-\tframe rectangles of {os.path.basename(png)}")
        contact.append((png, sw, sh))
    # the variants: the shaped pictures first (at 1x and 2x), then the 2x twin of everything
    for e in sorted(registry.IMAGES, key=lambda e: (e.variant, e.path)):
        if e.variant:
            for scale in SCALES:
                path = variant_folder(e.variant, scale) + e.path
                what = f"{e.desc}, drawn for a {registry.SHAPES[e.variant]} screen"
                if (e.pw, e.ph) != (e.w, e.h):
                    what += f", shown as {e.pw}x{e.ph} points"
                lines.append(f"{path}\timage\t{e.w * scale}x{e.h * scale}\t{what}")
                contact.append((path, e.w * scale, e.h * scale))
    for e in sorted(registry.IMAGES, key=lambda e: e.path):
        if not e.variant:
            lines.append(f"2x/{e.path}\timage\t{e.w * 2}x{e.h * 2}\t{e.desc}, at 2x")
            contact.append((f"2x/{e.path}", e.w * 2, e.h * 2))
    for i, a in enumerate(anims):
        png, plist, sw, sh = anim_results[(i, 2)]
        lines.append(f"{png}\tsheet\t{sw}x{sh}\t{a.name} at 2x")
        lines.append(f"{plist}\tplist\t-\tframe rectangles of {os.path.basename(png)}, in its pixels")
        contact.append((png, sw, sh))
    for folder in sorted(indexes):
        lines.append(f"{folder}variants.txt\tindex\t-\tthe pictures of {folder} and their sizes in points")
    for pack, members in sorted(packs.items()):
        what = "; ".join(f"{a.name}: {a.frames} frames at {a.delay:g} s" for a in members)
        lines.append(f"{pack}\tpack\t-\t{what}")
    with open(os.path.join(args.out, "manifest.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")

    if args.needs and os.path.exists(args.needs):
        produced = {e.path for e in registry.IMAGES if not e.variant} | {a.name for a in anims}
        missing = [n for n in read_needs(args.needs) if n not in produced]
        if missing:
            sys.stderr.write(f"generate.py: {args.needs} asks for what no recipe draws:\n  "
                             + "\n  ".join(missing) + "\n")
            return 1

    if args.contact_sheet:
        write_contact_sheet(contact, args.out, args.contact_sheet)
    base = sum(1 for e in registry.IMAGES if not e.variant)
    shaped = len(registry.IMAGES) - base
    print(f"art: {base} images (+{shaped} for wider screens), {len(anims)} animations in {len(packs)} packs, each at 1x and 2x, "
          f"in {time.time() - started:.1f} s")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except (ValueError, KeyError, OSError) as e:
        # a broken recipe, palette or table: one clear line, no half-written stamp
        sys.stderr.write(f"generate.py: error: {e}\n")
        sys.exit(1)
