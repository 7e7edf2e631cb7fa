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


def _render_image(index):
    entry = registry.IMAGES[index]
    surf, ctx = draw.new_surface(entry.w, entry.h)
    entry.fn(ctx, entry.w, entry.h, *entry.args)
    draw.save_png(surf, os.path.join(_state["out"], entry.path))
    return index


def _render_anim(index):
    anim = _state["anims"][index]
    return index, sheets.render_sheet(anim, _state["out"])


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
    with ctx.Pool(max(1, args.jobs), initializer=_init_worker, initargs=(args.out,)) as pool:
        image_jobs = pool.map_async(_render_image, range(len(registry.IMAGES)), chunksize=4)
        anim_results = dict(pool.map(_render_anim, range(len(anims))))
        image_jobs.get()

    packs = {}
    for a in anims:
        packs.setdefault(a.pack, []).append(a)
    for pack, members in packs.items():
        sheets.write_pack(os.path.join(args.out, pack), members)

    lines = ["# Flak asset manifest, written by tools/art/generate.py.",
             "# path<TAB>kind<TAB>size<TAB>what it shows"]
    contact = []
    for e in sorted(registry.IMAGES, key=lambda e: e.path):
        lines.append(f"{e.path}\timage\t{e.w}x{e.h}\t{e.desc}")
        contact.append((e.path, e.w, e.h))
    for i, a in enumerate(anims):
        png, plist, sw, sh = anim_results[i]
        lines.append(f"{png}\tsheet\t{sw}x{sh}\t{a.frames} frames of {a.w}x{a.h} for animation {a.name}")
        lines.append(f"{plist}\tplist\t-\tframe rectangles of {os.path.basename(png)}")
        contact.append((png, sw, sh))
    for pack, members in sorted(packs.items()):
        what = "; ".join(f"{a.name}: {a.frames} frames at {a.delay:g} s" for a in members)
        lines.append(f"{pack}\tpack\t-\t{what}")
    with open(os.path.join(args.out, "manifest.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")

    if args.needs and os.path.exists(args.needs):
        produced = {e.path for e in registry.IMAGES} | {a.name for a in anims}
        missing = [n for n in read_needs(args.needs) if n not in produced]
        if missing:
            sys.stderr.write(f"generate.py: {args.needs} asks for what no recipe draws:\n  "
                             + "\n  ".join(missing) + "\n")
            return 1

    if args.contact_sheet:
        write_contact_sheet(contact, args.out, args.contact_sheet)
    print(f"art: {len(registry.IMAGES)} images, {len(anims)} animations in {len(packs)} packs "
          f"in {time.time() - started:.1f} s")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except (ValueError, KeyError, OSError) as e:
        # a broken recipe, palette or table: one clear line, no half-written stamp
        sys.stderr.write(f"generate.py: error: {e}\n")
        sys.exit(1)
