"""Readers for the text recipes in assets-src/art: captions and animation packs.

Both are line based; a malformed line stops the build with file and line number, so a typo
in a recipe never silently drops a picture."""

import collections

Caption = collections.namedtuple("Caption", "path w h style text")
Anim = collections.namedtuple("Anim", "pack name frames w h delay style params")


def _lines(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            raw = line.rstrip("\n")
            if not raw.strip() or raw.lstrip().startswith("#"):
                continue
            yield number, raw


def _size(text, where):
    try:
        w, h = text.lower().split("x")
        w, h = int(w), int(h)
    except ValueError:
        raise ValueError(f"{where}: size {text!r} is not WxH") from None
    if w <= 0 or h <= 0 or w > 4096 or h > 4096:
        raise ValueError(f"{where}: size {text!r} out of range")
    return w, h


def read_captions(path):
    """path  WxH  style  text   (text may hold spaces and '\\n' for a line break)."""
    out = []
    for number, raw in _lines(path):
        where = f"{path}:{number}"
        parts = raw.split(None, 3)
        if len(parts) != 4:
            raise ValueError(f"{where}: expected 'path WxH style text'")
        w, h = _size(parts[1], where)
        out.append(Caption(parts[0], w, h, parts[2], parts[3].strip().replace("\\n", "\n")))
    return out


def read_packs(path):
    """pack  animation  frames  WxH  delay  style  [key=value ...]"""
    out = []
    for number, raw in _lines(path):
        where = f"{path}:{number}"
        parts = raw.split()
        if len(parts) < 6:
            raise ValueError(f"{where}: expected 'pack animation frames WxH delay style [k=v...]'")
        pack, name, frames, size, delay, style = parts[:6]
        if not pack.endswith(".xml"):
            raise ValueError(f"{where}: pack path {pack!r} must end in .xml")
        try:
            frames, delay = int(frames), float(delay)
        except ValueError:
            raise ValueError(f"{where}: frames and delay must be numbers") from None
        if not 1 <= frames <= 64 or not 0.0 < delay < 2.0:
            raise ValueError(f"{where}: frames or delay out of range")
        params = {}
        for kv in parts[6:]:
            if "=" not in kv:
                raise ValueError(f"{where}: {kv!r} is not key=value")
            k, v = kv.split("=", 1)
            params[k] = v
        w, h = _size(size, where)
        out.append(Anim(pack, name, frames, w, h, delay, style, params))
    names = [a.name for a in out]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        raise ValueError(f"{path}: animation names used twice: {sorted(dup)}")
    return out
