#!/usr/bin/python3
"""Makes the browser build's asset tree from the desktop one: the same files under the same
names, re-encoded for a phone's download, plus the one Chinese font the page ships.

- PNG pictures: palette-quantised with pngquant (kept when that would not make them smaller
  or would lose too much quality), so the explosions and backgrounds weigh about a third; a
  large opaque picture (the backgrounds) is stored as a JPEG instead when that is under three
  quarters of it: the image library tells the format from the bytes, not the name.
- MP3 music and effects: re-encoded at a lower bit rate with lame.
- WAV effects: IMA ADPCM, mono, 22 kHz (a quarter of 16-bit PCM and still a WAV file).
- fonts/flak-cjk.otf: the installed Simplified Chinese face the desktop would use, cut down to
  the characters the game's code and tables can write (a browser has no fontconfig and the full
  face is 20 MB); the build fails when the cut lacks any of them (web/chinese_face.py).
Every other file is copied as it is. Outputs are rebuilt only when their source is newer, or
all of them when the recipe changed (RECIPE, kept beside the tree in OUT_DIR.recipe).

Usage: pack-assets.py SOURCE_ASSETS OUT_DIR REPO_ROOT
"""
import io
import os
import shutil
import subprocess
import sys
import tempfile

import chinese_face

# Changed whenever an encoding below changes, so a tree packed before is packed again whole.
RECIPE = "2: large opaque pictures as JPEG"
MUSIC_KBPS = "64"
EFFECT_KBPS = "48"
MUSIC = {"bg.mp3", "zhandou.mp3", "boss.mp3"}


def newer(src, dst):
    return not os.path.exists(dst) or os.path.getmtime(src) > os.path.getmtime(dst)


def run(args):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return result.returncode, result.stderr.decode(errors="replace")


JPEG_QUALITY = 85
JPEG_MIN_PIXELS = 512 * 512  # small pieces gain little and show the blocks most


def as_jpeg(src):
    """The picture as JPEG bytes when it is large and wholly opaque, else None."""
    from PIL import Image  # Debian's python3-pil (scripts/install-deps --web)
    with Image.open(src) as image:
        if image.width * image.height < JPEG_MIN_PIXELS:
            return None
        rgba = image.convert("RGBA")
    if rgba.getchannel("A").getextrema()[0] < 255:
        return None
    out = io.BytesIO()
    rgba.convert("RGB").save(out, "JPEG", quality=JPEG_QUALITY, optimize=True)
    return out.getvalue()


def pack_png(src, dst):
    # 98 = pngquant's "could not reach the quality asked for", 99 = "not smaller": keep the original.
    code, err = run(["pngquant", "--force", "--skip-if-larger", "--quality=65-95", "--speed", "3",
                     "--strip", "--output", dst, src])
    if code in (98, 99) or not os.path.exists(dst):
        shutil.copyfile(src, dst)
    elif code != 0:
        sys.exit("pack-assets: pngquant failed on %s: %s" % (src, err))
    jpeg = as_jpeg(src)
    if jpeg is not None and len(jpeg) < 0.75 * os.path.getsize(dst):
        with open(dst, "wb") as f:
            f.write(jpeg)


def pack_mp3(src, dst):
    kbps = MUSIC_KBPS if os.path.basename(src) in MUSIC else EFFECT_KBPS
    code, err = run(["lame", "--quiet", "--mp3input", "-b", kbps, src, dst])
    if code != 0:
        sys.exit("pack-assets: lame failed on %s: %s" % (src, err))
    if os.path.getsize(dst) >= os.path.getsize(src):
        shutil.copyfile(src, dst)


def pack_wav(src, dst):
    code, err = run(["sox", src, "-c", "1", "-r", "22050", "-e", "ima-adpcm", dst])
    if code != 0:
        sys.exit("pack-assets: sox failed on %s: %s" % (src, err))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    src_root, out_root, repo = sys.argv[1:]
    if not os.path.isdir(src_root):
        sys.exit("pack-assets: no asset tree at %s (build the desktop assets first)" % src_root)
    wanted = set()
    # Beside the tree, not in it: the tree is what the site packs.
    recipe_file = os.path.normpath(out_root) + ".recipe"
    same_recipe = os.path.exists(recipe_file) and open(recipe_file, encoding="utf-8").read() == RECIPE
    for folder, _, files in os.walk(src_root):
        rel = os.path.relpath(folder, src_root)
        os.makedirs(os.path.join(out_root, rel), exist_ok=True)
        for name in files:
            src = os.path.join(folder, name)
            dst = os.path.normpath(os.path.join(out_root, rel, name))
            wanted.add(dst)
            if same_recipe and not newer(src, dst):
                continue
            with tempfile.TemporaryDirectory() as tmp:
                staged = os.path.join(tmp, name)
                if name.endswith(".png"):
                    pack_png(src, staged)
                elif name.endswith(".mp3"):
                    pack_mp3(src, staged)
                elif name.endswith(".wav"):
                    pack_wav(src, staged)
                else:
                    shutil.copyfile(src, staged)
                shutil.move(staged, dst)
    with open(recipe_file, "w", encoding="utf-8") as f:
        f.write(RECIPE)
    font = os.path.join(out_root, "fonts", "flak-cjk.otf")
    os.makedirs(os.path.dirname(font), exist_ok=True)
    wanted.add(font)
    try:
        path, index = chinese_face.pack(repo, font)
    except chinese_face.FaceError as error:
        sys.exit("pack-assets: %s" % error)
    print("pack-assets: the page's face is %s (face %d)" % (path, index))
    # Files the desktop tree no longer has must not linger in the site.
    for folder, _, files in os.walk(out_root):
        for name in files:
            path = os.path.normpath(os.path.join(folder, name))
            if path not in wanted:
                os.remove(path)


if __name__ == "__main__":
    main()
