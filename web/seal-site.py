#!/usr/bin/python3
"""Assembles the browser build's site from the linked page, the picture packs and the icons, so
that it installs as a web app and plays offline:

- every file that changes from build to build except the page is named after its content
  (index.<digest>.js, index.<digest>.wasm, assets.<digest>.json, assets-N.<digest>.bin), so a
  server may let browsers keep them for ever (web/serve.py marks them immutable) and a page
  can never be served another build's script or pictures;
- index.html names them (the script tag, and `flakFiles` for the wasm and its size, the
  catalogue and the build's digest) and links the manifest and icons; it is the one file a browser revalidates;
- sw.js is web/sw.js headed by this build's digest and file lists (a new build, a new worker);
- manifest.webmanifest and icons/ (drawn by tools/art/appicon.py) make the site installable.
Anything else in SITE_DIR (an earlier build's files, their .gz twins) is removed.

Usage: seal-site.py PAGE_DIR PACK_DIR ICON_DIR SITE_DIR
  PAGE_DIR  index.html, index.js, index.wasm as the linker wrote them
  PACK_DIR  assets.json and the packs it names (web/pack-site.py)
  ICON_DIR  icon-192.png, icon-512.png, maskable-512.png, apple-touch-icon.png
"""
import hashlib
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ICONS = ("icon-192.png", "icon-512.png", "maskable-512.png", "apple-touch-icon.png")


def digest(data):
    return hashlib.sha256(data).hexdigest()[:16]


def addressed(name, data):
    """NAME.<16 hex digits of its SHA-256>.EXT: the pattern web/serve.py sends as immutable."""
    stem, ext = os.path.splitext(name)
    return "%s.%s%s" % (stem, digest(data), ext)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(site, name, data):
    """Writes only what changed, so the .gz beside an unchanged file stays valid."""
    path = os.path.join(site, name)
    if os.path.isfile(path) and read(path) == data:
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def seal(page, packs, icons, site):
    os.makedirs(site, exist_ok=True)
    files = {}  # site name -> bytes

    catalogue = json.loads(read(os.path.join(packs, "assets.json")))
    pack_names = {}
    entries = [catalogue["full"]] + list(catalogue["choices"].values())
    entries += [choice["late"] for choice in catalogue["choices"].values() if "late" in choice]
    for entry in entries:
        plain = entry["pack"]
        if plain not in pack_names:
            data = read(os.path.join(packs, plain))
            pack_names[plain] = addressed(plain, data)
            files[pack_names[plain]] = data
        entry["pack"] = pack_names[plain]
    catalogue_data = json.dumps(catalogue, separators=(",", ":"), ensure_ascii=False).encode()
    catalogue_name = addressed("assets.json", catalogue_data)
    files[catalogue_name] = catalogue_data

    script = read(os.path.join(page, "index.js"))
    wasm = read(os.path.join(page, "index.wasm"))
    script_name, wasm_name = addressed("index.js", script), addressed("index.wasm", wasm)
    files[script_name], files[wasm_name] = script, wasm

    for icon in ICONS:
        files["icons/" + icon] = read(os.path.join(icons, icon))
    files["manifest.webmanifest"] = read(os.path.join(HERE, "manifest.webmanifest"))

    html = read(os.path.join(page, "index.html")).decode("utf-8")
    tag = '<script async type="text/javascript" src="index.js"></script>'
    if html.count(tag) != 1:
        sys.exit("seal-site: %s/index.html does not load index.js as expected" % page)
    # The build is everything the page may load: its digest names the worker's cache.
    build = digest(html.encode() + "".join(sorted(files)).encode() + files["manifest.webmanifest"])
    # wasmSize: the page reads the wasm itself to show its download on the loading bar.
    names = {"index.wasm": wasm_name, "assets.json": catalogue_name, "build": build, "wasmSize": len(wasm)}
    html = html.replace(tag, "<script>var flakFiles = %s;</script>\n%s" % (
        json.dumps(names, sort_keys=True), tag.replace("index.js", script_name)))
    links = ('<link rel="manifest" href="manifest.webmanifest">\n'
             '<link rel="icon" type="image/png" sizes="192x192" href="icons/icon-192.png">\n'
             '<link rel="apple-touch-icon" href="icons/apple-touch-icon.png">\n')
    html = html.replace("</head>", links + "</head>", 1)
    files["index.html"] = html.encode("utf-8")

    precache = ["index.html", script_name, wasm_name, catalogue_name, "manifest.webmanifest"] + [
        "icons/" + icon for icon in ICONS]
    header = "var FLAK_BUILD = %s;\nvar FLAK_PRECACHE = %s;\nvar FLAK_PACKS = %s;\n" % (
        json.dumps(build), json.dumps(precache), json.dumps(sorted(pack_names.values())))
    files["sw.js"] = header.encode() + read(os.path.join(HERE, "sw.js"))

    for name, data in files.items():
        write(site, name, data)
    for folder, _, present in os.walk(site):
        for name in present:
            rel = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            base = rel[:-3] if rel.endswith(".gz") else rel
            if base not in files:
                os.remove(os.path.join(folder, name))
    print("web: build %s sealed: %s, %s, %s, %d packs" % (build, script_name, wasm_name, catalogue_name,
                                                          len(pack_names)))


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    seal(*sys.argv[1:])


if __name__ == "__main__":
    main()
