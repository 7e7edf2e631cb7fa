"""Where recipes announce what they draw.

An image recipe is a function fn(ctx, w, h, *args) that draws one picture of exactly w x h.
A frame style is a function fn(ctx, w, h, i, n, rnd, params) that draws frame i of n of an
animation; rnd is a random generator seeded from the animation's name, so every build draws
the same frames.

Every picture is also drawn at 2x (the same recipe on a canvas scaled by two). A shaped variant
(add_shaped) is the same path drawn for a 16:9 or 19.5:9 screen: its canvas is w x h but the
game may be told another size in points (pw x ph), when its layout stretches the picture to the
screen by the design size rather than by the picture's own.
"""

import collections

# variant: "" or a key of SHAPES; pw, ph: the size in points the game is told (w, h unless stretched)
Image = collections.namedtuple("Image", "path w h desc fn args variant pw ph")

IMAGES = []
FRAME_STYLES = {}


def add(path, w, h, desc, fn, *args):
    if any(e.path == path and not e.variant for e in IMAGES):
        raise ValueError(f"image {path} is drawn by two recipes")
    IMAGES.append(Image(path, int(w), int(h), desc, fn, args, "", int(w), int(h)))


# screen shapes with variants of their own: folder -> what it is drawn for
SHAPES = {"16x9": "16:9", "wide": "19.5:9"}


def add_shaped(variant, path, w, h, desc, fn, *args, points=None):
    if variant not in SHAPES:
        raise ValueError(f"image {path}: unknown screen shape {variant!r}")
    if any(e.path == path and e.variant == variant for e in IMAGES):
        raise ValueError(f"{variant} image {path} is drawn by two recipes")
    pw, ph = points or (w, h)
    IMAGES.append(Image(path, int(w), int(h), desc, fn, args, variant, int(pw), int(ph)))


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
