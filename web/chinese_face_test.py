#!/usr/bin/python3
"""Tests of the page's face choice (web/chinese_face.py), on a machine of any font setup: each
case runs fontconfig on a folder of its own holding a made-up Latin face named "Helvetica" (as
fonts-urw-base35 brings one) and, where the case says so, the installed Chinese face.

Usage: chinese_face_test.py REPO_ROOT
"""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chinese_face  # noqa: E402

REPO = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))


def latin_helvetica(path):
    """A face named Helvetica with a square for each printable ASCII character and nothing else."""
    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.ttGlyphPen import TTGlyphPen

    names = [".notdef"] + ["c%02x" % c for c in range(0x20, 0x7F)]
    pen = TTGlyphPen(None)
    pen.moveTo((50, 0))
    pen.lineTo((50, 600))
    pen.lineTo((450, 600))
    pen.lineTo((450, 0))
    pen.closePath()
    square = pen.glyph()
    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap({c: "c%02x" % c for c in range(0x20, 0x7F)})
    builder.setupGlyf({name: square for name in names})
    builder.setupHorizontalMetrics({name: (500, 50) for name in names})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({"familyName": "Helvetica", "styleName": "Regular"})
    builder.setupOS2()
    builder.setupPost()
    builder.save(path)


def installed_chinese_face():
    out = subprocess.run(["fc-match", "-f", "%{file}", ":lang=zh-cn:charset=4e2d 91d1 5e01"],
                         stdout=subprocess.PIPE, check=True).stdout.decode()
    return os.path.realpath(out)


class FaceChoice(unittest.TestCase):
    def fonts(self, with_chinese):
        """Points fontconfig at a folder of the made-up Helvetica and maybe the Chinese face."""
        folder = tempfile.mkdtemp(prefix="flak-faces-")
        self.addCleanup(subprocess.run, ["rm", "-rf", folder])
        fonts = os.path.join(folder, "fonts")
        os.makedirs(fonts)
        latin_helvetica(os.path.join(fonts, "Helvetica.ttf"))
        if with_chinese:
            self.chinese = installed_chinese_face()
            os.symlink(self.chinese, os.path.join(fonts, os.path.basename(self.chinese)))
        conf = os.path.join(folder, "fonts.conf")
        with open(conf, "w") as f:
            f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
                    '<dir>%s</dir>\n<cachedir>%s</cachedir>\n'
                    '<include ignore_missing="yes">/etc/fonts/conf.d</include>\n</fontconfig>\n'
                    % (fonts, os.path.join(folder, "cache")))
        old = os.environ.get("FONTCONFIG_FILE")
        os.environ["FONTCONFIG_FILE"] = conf
        self.addCleanup(lambda: os.environ.pop("FONTCONFIG_FILE") if old is None
                        else os.environ.__setitem__("FONTCONFIG_FILE", old))
        return folder

    def test_a_latin_helvetica_is_passed_over_for_the_face_with_every_drawn_character(self):
        folder = self.fonts(with_chinese=True)
        # The plain name lookup falls on the Latin face: the fault this choice is there for.
        plain = subprocess.run(["fc-match", "-f", "%{file}", "Helvetica:lang=zh-cn"],
                               stdout=subprocess.PIPE, check=True).stdout.decode()
        self.assertTrue(plain.endswith("Helvetica.ttf"), plain)
        drawn = chinese_face.drawn_characters(REPO)
        path, _ = chinese_face.choose_face(REPO, drawn)
        self.assertEqual(os.path.realpath(path), self.chinese)
        # The packed cut shows the card reward's words and the hangar's captions.
        out = os.path.join(folder, "cut.otf")
        chinese_face.pack(REPO, out)
        self.assertEqual(chinese_face.missing_from(out, 0, set("恭喜将军获得：1600金币") | set(drawn)), set())

    def test_with_no_face_that_has_them_the_build_fails_naming_a_missing_character(self):
        self.fonts(with_chinese=False)
        with self.assertRaises(chinese_face.FaceError) as caught:
            chinese_face.choose_face(REPO, chinese_face.drawn_characters(REPO))
        message = str(caught.exception)
        self.assertIn("no installed face has every character the game draws", message)
        self.assertIn("Helvetica.ttf", message)
        self.assertRegex(message, r"'.' \(U\+[0-9A-F]{4}, (Classes|engine|assets-src)/")


class DrawnCharacters(unittest.TestCase):
    def test_literals_and_table_texts_count_and_comments_do_not(self):
        repo = tempfile.mkdtemp(prefix="flak-drawn-")
        self.addCleanup(subprocess.run, ["rm", "-rf", repo])
        for folder in ("Classes/ui", "engine", "assets-src/config"):
            os.makedirs(os.path.join(repo, folder))
        with open(os.path.join(repo, "Classes/ui/Caption.cpp"), "w", encoding="utf-8") as f:
            f.write('// 注 "引"\nconst char* a = "开\\"始\u3000"; /* 块 "块" */ char b = \'：\';\n'
                    'const char* c = R"x(原"样)x"; const char* d = u8"游";\n')
        with open(os.path.join(repo, "assets-src/config/Item.xml"), "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0"?>\n<!-- 表注 -->\n<Items><Item name="属">文本</Item></Items>\n')
        with open(os.path.join(repo, "assets-src/config/ASSETS.txt"), "w", encoding="utf-8") as f:
            f.write("# 说明\nui/按钮.png\n")
        drawn = chinese_face.drawn_characters(repo)
        wide = {c for c in drawn if ord(c) >= 0x80}
        self.assertEqual(wide, set("开始：原样游属文本按钮\u3000"))
        self.assertEqual(drawn["属"], os.path.join("assets-src", "config", "Item.xml"))
        self.assertTrue(set("09AZaz %").issubset(drawn))


if __name__ == "__main__":
    unittest.main()
