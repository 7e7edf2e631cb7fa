#!/usr/bin/python3
"""Makes the browser build's asset tree from the desktop one: the same files under the same
names, re-encoded for a phone's download, plus the one Chinese font the page ships.

- PNG pictures: palette-quantised with pngquant (kept when that would not make them smaller
  or would lose too much quality), so the explosions and backgrounds weigh about a third.
- MP3 music and effects: re-encoded at a lower bit rate with lame.
- WAV effects: IMA ADPCM, mono, 22 kHz (a quarter of 16-bit PCM and still a WAV file).
- fonts/flak-cjk.otf: the system's Simplified Chinese face cut down to the characters the
  game's code and data can write (a browser has no fontconfig and the full face is 20 MB).
Every other file is copied as it is. Outputs are rebuilt only when their source is newer.

Usage: pack-assets.py SOURCE_ASSETS OUT_DIR REPO_ROOT
"""
import os
import shutil
import subprocess
import sys
import tempfile

MUSIC_KBPS = "64"
EFFECT_KBPS = "48"
MUSIC = {"bg.mp3", "zhandou.mp3", "boss.mp3"}
TEXT_SUFFIXES = (".cpp", ".h", ".xml", ".txt", ".py", ".plist", ".json", ".md")


def newer(src, dst):
    return not os.path.exists(dst) or os.path.getmtime(src) > os.path.getmtime(dst)


def run(args):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return result.returncode, result.stderr.decode(errors="replace")


def pack_png(src, dst):
    # 98 = pngquant's "could not reach the quality asked for", 99 = "not smaller": keep the original.
    code, err = run(["pngquant", "--force", "--skip-if-larger", "--quality=65-95", "--speed", "3",
                     "--strip", "--output", dst, src])
    if code in (98, 99) or not os.path.exists(dst):
        shutil.copyfile(src, dst)
    elif code != 0:
        sys.exit("pack-assets: pngquant failed on %s: %s" % (src, err))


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


def characters_used(repo):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for top in ("Classes", "engine", "assets-src"):
        for folder, _, files in os.walk(os.path.join(repo, top)):
            for name in files:
                if not name.endswith(TEXT_SUFFIXES):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(c for c in f.read() if ord(c) >= 0x80 and c.isprintable())
    return chars


def chinese_face():
    # The face the desktop build's fontconfig lookup picks for the same request.
    out = subprocess.run(["fc-match", "-f", "%{file}\n%{index}", "Helvetica:lang=zh-cn"],
                         stdout=subprocess.PIPE, check=True).stdout.decode().split("\n")
    return out[0], int(out[1] or 0)


def pack_font(repo, dst):
    from fontTools import subset

    path, index = chinese_face()
    options = subset.Options()
    options.font_number = index
    options.hinting = False
    options.name_IDs = ["*"]
    font = subset.load_font(path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters_used(repo)])
    subsetter.subset(font)
    tmp = dst + ".tmp"
    subset.save_font(font, tmp, options)
    os.replace(tmp, dst)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    src_root, out_root, repo = sys.argv[1:]
    if not os.path.isdir(src_root):
        sys.exit("pack-assets: no asset tree at %s (build the desktop assets first)" % src_root)
    wanted = set()
    for folder, _, files in os.walk(src_root):
        rel = os.path.relpath(folder, src_root)
        os.makedirs(os.path.join(out_root, rel), exist_ok=True)
        for name in files:
            src = os.path.join(folder, name)
            dst = os.path.normpath(os.path.join(out_root, rel, name))
            wanted.add(dst)
            if not newer(src, dst):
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
    font = os.path.join(out_root, "fonts", "flak-cjk.otf")
    os.makedirs(os.path.dirname(font), exist_ok=True)
    wanted.add(font)
    pack_font(repo, font)
    # Files the desktop tree no longer has must not linger in the site.
    for folder, _, files in os.walk(out_root):
        for name in files:
            path = os.path.normpath(os.path.join(folder, name))
            if path not in wanted:
                os.remove(path)


if __name__ == "__main__":
    main()
