"""Where recipes announce what they draw.

An image recipe is a function fn(ctx, w, h, *args) that draws one picture of exactly w x h.
A frame style is a function fn(ctx, w, h, i, n, rnd, params) that draws frame i of n of an
animation; rnd is a random generator seeded from the animation's name, so every build draws
the same frames.
"""

import collections

Image = collections.namedtuple("Image", "path w h desc fn args")

IMAGES = []
FRAME_STYLES = {}


def add(path, w, h, desc, fn, *args):
    if any(e.path == path for e in IMAGES):
        raise ValueError(f"image {path} is drawn by two recipes")
    IMAGES.append(Image(path, int(w), int(h), desc, fn, args))


def image(path, w, h, desc):
    def wrap(fn):
        add(path, w, h, desc, fn)
        return fn
    return wrap


def frame_style(name):
    def wrap(fn):
        FRAME_STYLES[name] = fn
        return fn
    return wrap
