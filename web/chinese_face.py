"""The page's one Chinese face: which installed face it is cut from, and the check that the cut
holds every character the game draws.

The face is chosen as the desktop's FontLibrary chooses (fontconfig's order for the game's font
name with Simplified Chinese and the glyphs the desktop requires), but taking the first face
that has every drawn character: a name lookup alone lands on a Latin "Helvetica" wherever one is
installed. A face that lacks any drawn character fails the build, naming the characters.
"""
import os
import re
import subprocess
import unicodedata
import xml.etree.ElementTree as ElementTree

# The name the game's labels ask for; the page has only the one face.
FONT_NAME = "Helvetica"
CODE_DIRS = ("Classes", "engine")
CODE_SUFFIXES = (".cpp", ".h")
TABLE_DIR = os.path.join("assets-src", "config")
# Every text file under these may hold a drawn string; the subset keeps their characters too.
SCANNED_SUFFIXES = (".cpp", ".h", ".xml", ".txt", ".py", ".plist", ".json", ".md")
SCANNED_DIRS = ("Classes", "engine", "assets-src")


class FaceError(Exception):
    pass


def ascii_characters():
    return {chr(c) for c in range(0x20, 0x7F)}


def _starts_raw_string(before):
    # R"(...)" itself or after an encoding prefix (u8R, LR...), not the end of a name like BAR"
    return not (before.isalnum() or before == "_") or before in "8uUL"


def string_literals(source):
    """The contents of the string and character literals of C++ source, comments left out."""
    out = []
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = n if i < 0 else i
        elif source.startswith("/*", i):
            i = source.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif source.startswith('R"', i) and _starts_raw_string(source[i - 1] if i else " "):
            open_paren = source.find("(", i + 2)
            delimiter = ")" + source[i + 2:open_paren] + '"'
            end = source.find(delimiter, open_paren)
            end = n if end < 0 else end
            out.append(source[open_paren + 1:end])
            i = end + len(delimiter)
        elif c in "\"'":
            j = i + 1
            while j < n and source[j] != c and source[j] != "\n":
                j += 2 if source[j] == "\\" else 1
            out.append(source[i + 1:j])
            i = j + 1
        else:
            i += 1
    return out


def table_texts(path):
    """The element texts and attribute values of a configuration table; comments left out."""
    if path.endswith(".xml"):
        root = ElementTree.parse(path).getroot()
        texts = []
        for element in root.iter():
            texts.extend(element.attrib.values())
            texts.append(element.text or "")
        return texts
    with open(path, encoding="utf-8") as f:
        return [line.split("#", 1)[0] for line in f]


def _drawn(c):
    """Beyond ASCII and drawn: printable, or a space of its own width (the ideographic space
    between the guide's key hints), which isprintable() counts out."""
    return ord(c) >= 0x80 and (c.isprintable() or unicodedata.category(c) == "Zs")


def _note(found, texts, where):
    for text in texts:
        for c in text:
            if _drawn(c):
                found.setdefault(c, where)


def drawn_characters(repo):
    """Every character the game can draw, each with the first file that holds it: printable
    ASCII (numbers and names built at run time), the literals of the code and the tables."""
    found = {c: "ASCII" for c in ascii_characters()}
    for top in CODE_DIRS:
        for folder, _, files in sorted(os.walk(os.path.join(repo, top))):
            for name in sorted(files):
                if name.endswith(CODE_SUFFIXES):
                    path = os.path.join(folder, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        _note(found, string_literals(f.read()), os.path.relpath(path, repo))
    tables = os.path.join(repo, TABLE_DIR)
    for name in sorted(os.listdir(tables)):
        path = os.path.join(tables, name)
        if name.endswith((".xml", ".txt")):
            _note(found, table_texts(path), os.path.relpath(path, repo))
    return found


def scanned_characters(repo):
    """Every non-ASCII character of every text file of the code and the asset sources: more than
    is drawn, kept in the cut so that a text the scan of literals misses still shows."""
    chars = set()
    for top in SCANNED_DIRS:
        for folder, _, files in os.walk(os.path.join(repo, top)):
            for name in files:
                if name.endswith(SCANNED_SUFFIXES):
                    with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                        chars.update(c for c in f.read() if _drawn(c))
    return chars


def desktop_glyphs(repo):
    """The glyphs the desktop's FontLibrary requires of a face, read from its source."""
    path = os.path.join(repo, "engine", "media", "FontLibrary.cpp")
    with open(path, encoding="utf-8") as f:
        found = re.search(r"kRequiredGlyphs\[\]\s*=\s*\{([^}]*)\}", f.read())
    if not found:
        raise FaceError("no kRequiredGlyphs list in %s" % path)
    return [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]+)", found.group(1))]


def _charset(code_points):
    return " ".join("%x" % c for c in sorted(code_points))


def _faces(command):
    out = subprocess.run(command, stdout=subprocess.PIPE, check=True).stdout.decode()
    faces = []
    for line in out.splitlines():
        path, _, index = line.partition("\t")
        if path:
            faces.append((path, int(index or 0)))
    return faces


def describe(missing, drawn):
    shown = ["'%s' (U+%04X, %s)" % (c, ord(c), drawn.get(c, "?")) for c in sorted(missing)[:12]]
    more = " and %d more" % (len(missing) - 12) if len(missing) > 12 else ""
    return ", ".join(shown) + more


def choose_face(repo, drawn):
    """(file, index) of the first face in the desktop's order that has every drawn character."""
    request = "%s:lang=zh-cn:charset=%s" % (FONT_NAME, _charset(desktop_glyphs(repo)))
    ordered = _faces(["fc-match", "-a", "-f", "%{file}\t%{index}\n", request])
    covering = set(_faces(["fc-list", "-f", "%{file}\t%{index}\n",
                           ":charset=" + _charset(ord(c) for c in drawn)]))
    for face in ordered:
        if face in covering:
            return face
    if not ordered:
        raise FaceError("fontconfig knows no face at all (install fonts-noto-cjk)")
    path, index = ordered[0]
    has = fontconfig_characters(path, index)
    raise FaceError("no installed face has every character the game draws; the desktop's first "
                    "choice, %s (face %d), lacks %s (install fonts-noto-cjk)"
                    % (path, index, describe({c for c in drawn if ord(c) not in has}, drawn)))


def fontconfig_characters(path, index):
    """The code points fontconfig says the face has (any format it reads, Type 1 included)."""
    out = subprocess.run(["fc-query", "-i", str(index), "-f", "%{charset}", path],
                         stdout=subprocess.PIPE, check=True).stdout.decode()
    points = set()
    for item in out.split():
        first, _, last = item.partition("-")
        points.update(range(int(first, 16), int(last or first, 16) + 1))
    return points


def missing_from(path, index, chars):
    """The characters of chars that the face has no glyph for."""
    from fontTools.ttLib import TTFont

    font = TTFont(path, fontNumber=index, lazy=True)
    cmap = font.getBestCmap() or {}
    font.close()
    return {c for c in chars if ord(c) not in cmap}


def pack(repo, dst):
    """Writes the chosen face, cut down to the game's characters, to dst; FaceError when no face
    fits or the cut lacks a drawn character."""
    from fontTools import subset

    drawn = drawn_characters(repo)
    path, index = choose_face(repo, drawn)
    options = subset.Options()
    options.font_number = index
    options.hinting = False
    options.name_IDs = ["*"]
    font = subset.load_font(path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in set(drawn) | scanned_characters(repo)])
    subsetter.subset(font)
    tmp = dst + ".tmp"
    subset.save_font(font, tmp, options)
    missing = missing_from(tmp, 0, drawn)
    if missing:
        os.remove(tmp)
        raise FaceError("the face cut from %s (face %d) lacks %s" % (path, index, describe(missing, drawn)))
    os.replace(tmp, dst)
    return path, index
