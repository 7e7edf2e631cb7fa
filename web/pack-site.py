#!/usr/bin/python3
"""Packs the browser build's asset tree into downloads for the page: one pack per kind of
screen, holding exactly the files a game on that screen reads, so a phone fetches only the
pictures drawn for it (the tree holds each picture several times: plain, 2x, per shape).

The game picks picture folders for its screen at start-up (plain, a shape folder such as wide/,
2x/, a shape at 2x): a logical name is read from the first chosen folder whose index
(variants.txt) lists it, else from the tree's root. For every list of folders the game can
choose, pack-site writes assets-N.bin (the files' bytes end to end) and lists it in assets.json
with its files (path, start, end) under the list's key ("2x/wide/,wide/,2x/"; "" for none).
A "full" pack holds the whole tree, for a choice the catalogue does not know.

Each choice's files are split in two: the pack the game needs before its first frame, and a
"late" pack (assets-N-late.bin, listed under the choice's "late") with what only a battle reads:
its pictures and its music. The page starts the game once the first is in and fetches the late
one behind the start screen; the battle's loading screen waits for it (engine AssetArrival).

Usage: pack-site.py ASSET_TREE SITE_DIR
"""
import json
import os
import sys


def indexed_folders(root):
    """Folders with a variants.txt, as "2x/", "wide/", "2x/wide/" ..."""
    found = []
    for folder, _, files in os.walk(root):
        if "variants.txt" in files and os.path.abspath(folder) != os.path.abspath(root):
            found.append(os.path.relpath(folder, root).replace(os.sep, "/") + "/")
    return sorted(found)


def listed(root, folder):
    names = set()
    with open(os.path.join(root, folder, "variants.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if line and not line.startswith("#") and "\t" in line:
                names.add(line.split("\t", 1)[0])
    return names


def choices(folders):
    """Every list the game's rule can pick: a shape or none, dense or not; a shape at 2x first,
    then the shape, then 2x."""
    shapes = [""] + [f for f in folders if not f.startswith("2x/")]
    lists = []
    for shape in shapes:
        for dense in (False, True):
            if dense and "2x/" not in folders:
                continue
            chosen = []
            if shape and dense and "2x/" + shape in folders:
                chosen.append("2x/" + shape)
            if shape:
                chosen.append(shape)
            if dense:
                chosen.append("2x/")
            lists.append(chosen)
    return lists


def files_for(root, all_files, folders, chosen, indexes):
    owner = {}  # logical name -> the folder it is read from
    for folder in chosen:
        for name in indexes[folder]:
            owner.setdefault(name, folder)
    wanted = []
    for rel in all_files:
        home = ""
        for f in folders:  # the deepest indexed folder the file lies in
            if rel.startswith(f) and len(f) > len(home):
                home = f
        if not home:
            if rel not in owner:
                wanted.append(rel)
        elif home in chosen and (rel == home + "variants.txt" or owner.get(rel[len(home):]) == home):
            wanted.append(rel)
    return wanted


# What only a battle reads, by logical name (under a variant folder or not): the pictures of
# GamePictures::battlePictures and the battle's music. Everything else comes before the first frame.
LATE_PREFIXES = ("enemy/", "bullet/", "effect/", "scene/")
LATE_NAMES = {"sound/zhandou.mp3", "sound/boss.mp3"}
EARLY_PREFIXES = ("effect/Loading.",)  # the loading screen's own animation


def logical(rel, folders):
    for f in sorted(folders, key=len, reverse=True):
        if rel.startswith(f):
            return rel[len(f):]
    return rel


def is_late(rel, folders):
    name = logical(rel, folders)
    if name.startswith(EARLY_PREFIXES):
        return False
    return name in LATE_NAMES or name.startswith(LATE_PREFIXES)


def write_pack(root, site, name, files):
    entries = []
    offset = 0
    tmp = os.path.join(site, name + ".tmp")
    with open(tmp, "wb") as out:
        for rel in sorted(files):
            with open(os.path.join(root, rel), "rb") as f:
                data = f.read()
            out.write(data)
            entries.append([rel, offset, offset + len(data)])
            offset += len(data)
    os.replace(tmp, os.path.join(site, name))
    return {"pack": name, "size": offset, "files": entries}


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root, site = sys.argv[1:]
    os.makedirs(site, exist_ok=True)
    all_files = []
    for folder, _, files in os.walk(root):
        for name in files:
            all_files.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    folders = indexed_folders(root)
    indexes = {f: listed(root, f) for f in folders}
    catalogue = {"full": write_pack(root, site, "assets-full.bin", all_files), "choices": {}}
    for number, chosen in enumerate(choices(folders)):
        wanted = files_for(root, all_files, folders, chosen, indexes)
        pack = write_pack(root, site, "assets-%d.bin" % number, [f for f in wanted if not is_late(f, folders)])
        pack["late"] = write_pack(root, site, "assets-%d-late.bin" % number, [f for f in wanted if is_late(f, folders)])
        catalogue["choices"][",".join(chosen)] = pack
    with open(os.path.join(site, "assets.json.tmp"), "w", encoding="utf-8") as f:
        json.dump(catalogue, f, separators=(",", ":"))
    os.replace(os.path.join(site, "assets.json.tmp"), os.path.join(site, "assets.json"))
    # Packs of an earlier tree must not linger in the site.
    keep = {p["pack"] for p in catalogue["choices"].values()} | {"assets-full.bin", "assets.json"}
    keep |= {p["late"]["pack"] for p in catalogue["choices"].values()}
    for name in os.listdir(site):
        base = name[:-3] if name.endswith(".gz") else name
        if base.startswith("assets") and base not in keep:
            os.remove(os.path.join(site, name))
    for key, pack in catalogue["choices"].items():
        print("web: pictures for [%s]: %d files, %d KiB, then %d files, %d KiB for the battles"
              % (key, len(pack["files"]), pack["size"] // 1024, len(pack["late"]["files"]), pack["late"]["size"] // 1024))


if __name__ == "__main__":
    main()
