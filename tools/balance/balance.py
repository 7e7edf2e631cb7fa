#!/usr/bin/python3
"""Plays every level of every campaign headless with the autopilot and reports how hard each is.

Each level is played by several seeds in parallel processes, from the profile a player would
have on reaching it: the gold that the first-play battle and the earlier victories paid, spent
by one rule (PURCHASE_RULE below). Writes DIR/balance.csv and DIR/balance.png and prints the
table.
"""

import argparse
import csv
import json
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from concurrent.futures import ThreadPoolExecutor

PURCHASE_RULE = (
    "before each level, buy the cheapest next upgrade of the fighting tank (1), the armour (4) "
    "or the missile (5) while the gold covers it, repeating until none is affordable; once all "
    "three are at the top level, keep 3 bombs in stock"
)
# Tank 1 is the one the main screen starts on, and the campaigns' balance is stated for it.
FIGHTING_TANK = 1
UPGRADED = (FIGHTING_TANK, 4, 5)
BOMB_STOCK_AT_THE_TOP = 3
# A card pick pays 1600 at 30 % and 500 at 70 %.
EXPECTED_CARD_GOLD = 0.3 * 1600 + 0.7 * 500
FRAMES_PER_SECOND = 60
PROBE_FRAMES = 30          # a dump every half second
MAX_BATTLE_SECONDS = 420   # a fight still going then counts as lost
FIRST_PLAY = (1, 0)        # the first-play battle's row: campaign 1, level 0

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def text_of(node, tag):
    child = node.find(tag)
    return child.text.strip() if child is not None and child.text else ""


def per_level(text):
    return [int(v) if v.lstrip("-").isdigit() else 0 for v in text.split("_")]


class Tables:
    """The plain configuration tables the build packs into the game."""

    def __init__(self, config_dir):
        self.upgrades = {}
        for equip in ElementTree.parse(os.path.join(config_dir, "IntensifyEquip.xml")).getroot():
            self.upgrades[int(text_of(equip, "id"))] = {
                "price": per_level(text_of(equip, "price")),
                "attack": per_level(text_of(equip, "attributeValue")),
                "hp": per_level(text_of(equip, "value")),
            }
        self.bomb_price = 1000
        for item in ElementTree.parse(os.path.join(config_dir, "Item.xml")).getroot():
            if text_of(item, "id") == "0":
                self.bomb_price = int(text_of(item, "price"))
        self.campaigns = []
        for copy in ElementTree.parse(os.path.join(config_dir, "Copy.xml")).getroot():
            copter = text_of(copy, "copter")
            levels = len(ElementTree.parse(os.path.join(config_dir, copter + ".xml")).getroot())
            self.campaigns.append((int(text_of(copy, "id")), levels))

    def next_price(self, equip, level):
        """Gold for the upgrade from `level` to level + 1, or None at the top."""
        if level >= 3:
            return None
        return self.upgrades[equip]["price"][level - 1]

    def full_upgrade_cost(self):
        return sum(self.upgrades[e]["price"][0] + self.upgrades[e]["price"][1] for e in UPGRADED)


class PlayerState:
    def __init__(self):
        self.gold = 0
        self.bombs = 0
        self.levels = {1: 1, 2: 1, 3: 1, 4: 1, 5: 1}
        self.spent = 0

    def upgrades_text(self):
        return "T{}/A{}/M{}".format(self.levels[FIGHTING_TANK], self.levels[4], self.levels[5])

    def shop(self, tables):
        while True:
            offers = [(tables.next_price(e, self.levels[e]), e) for e in UPGRADED]
            offers = [(price, e) for price, e in offers if price is not None]
            if not offers:
                break
            price, equip = min(offers)
            if price > self.gold:
                break
            self.gold -= price
            self.spent += price
            self.levels[equip] += 1
        if all(self.levels[e] >= 3 for e in UPGRADED):
            while self.bombs < BOMB_STOCK_AT_THE_TOP and self.gold >= tables.bomb_price:
                self.gold -= tables.bomb_price
                self.spent += tables.bomb_price
                self.bombs += 1

    def profile(self, campaign, level):
        entries = [
            ("b", "G_new", "0"), ("i", "G_gold", str(self.gold)), ("i", "G_boomb", str(self.bombs)),
            ("i", "G_cCopyId", str(campaign)), ("i", "G_cPassId", str(max(level, 1))),
            ("s", "G_equipIds", "1_2_3_4_5"), ("i", "G_fightTank", str(FIGHTING_TANK)),
            ("b", "G_backMusic", "0"), ("b", "G_effectMusic", "0"),
        ]
        entries += [("i", "G_Intensify_%d" % e, str(v)) for e, v in sorted(self.levels.items())]
        lines = ["flak-profile 1"] + ["%s %s %s" % e for e in entries] + ["end %d" % len(entries)]
        return "\n".join(lines) + "\n"


def logical_width(window):
    """Width in design points of a window: the 960x640 design fitted by its smaller ratio."""
    w, h = (int(v) for v in window.split("x"))
    scale = min(w / 960, h / 640)
    return w / scale


def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)


def probe_script(folder, prefix_lines):
    lines = list(prefix_lines)
    probes = MAX_BATTLE_SECONDS * FRAMES_PER_SECOND // PROBE_FRAMES
    for i in range(probes):
        lines.append("wait %d" % PROBE_FRAMES)
        lines.append("dump %s" % os.path.join(folder, "p%04d.json" % i))
    return "\n".join(lines) + "\n", probes


def play(job):
    """One headless run; returns what the dumps and the profile say about it."""
    flak, window, campaign, level, seed, profile_text = job
    folder = tempfile.mkdtemp(prefix="flak-balance-")
    try:
        data = os.path.join(folder, "data")
        os.makedirs(data)
        args = [flak, "--headless", "--autoplay", "--seed", str(seed), "--window", window,
                "--data-dir", data]
        if (campaign, level) == FIRST_PLAY:
            # A fresh profile goes from the start screen into the first-play battle and its guide.
            # The start and guide buttons sit on the logical window's centre line.
            centre = logical_width(window) / 2
            script, probes = probe_script(
                folder, ["wait 10", "tap %g 80" % centre, "wait 300", "tap %g 240" % centre])
        else:
            with open(os.path.join(data, "profile.dat"), "w") as f:
                f.write(profile_text)
            args += ["--level", str(campaign), str(level)]
            script, probes = probe_script(folder, ["wait 1"])
        script_path = os.path.join(folder, "run.txt")
        with open(script_path, "w") as f:
            f.write(script)
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        done = subprocess.run(args + ["--script", script_path], env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=600)
        if done.returncode != 0:
            return {"error": "exit %d: %s" % (done.returncode, done.stdout.decode(errors="replace")[-300:])}
        return read_run(folder, probes, os.path.join(data, "profile.dat"))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def read_run(folder, probes, profile_path):
    start = boss_at = end = None
    won = False
    hp = max_hp = 0
    gold = 0
    for i in range(probes):
        with open(os.path.join(folder, "p%04d.json" % i)) as f:
            tree = json.load(f)
        nodes = list(walk(tree))
        tank = next((n for n in nodes if n.get("class") == "PlaneFighter"), None)
        if tank is not None and "hp" in tank:
            if start is None:
                start = tree["frame"]
                max_hp = tank["hp"]
            hp = tank["hp"]
        if start is not None and boss_at is None and any(n.get("tag") == 1000 and n.get("class") == "EnemyFighter" for n in nodes):
            boss_at = tree["frame"]
        images = {n.get("image") for n in nodes}
        if "ui/txt_win.png" in images or "ui/txt_dell.png" in images:
            end = tree["frame"]
            won = "ui/txt_win.png" in images
            for n in nodes:
                m = re.search(r"获得(\d+)金币", n.get("text", "") or "")
                if m:
                    gold = int(m.group(1))
            break
    if start is None:
        return {"error": "no battle started"}
    if end is None:
        end = start + MAX_BATTLE_SECONDS * FRAMES_PER_SECOND
    bombs = 0
    with open(profile_path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[1] == "G_boomb":
                bombs = int(parts[2])
    return {
        "won": won, "hp_left": hp if won else 0, "max_hp": max_hp,
        "seconds": (end - start) / FRAMES_PER_SECOND,
        "boss_seconds": (end - boss_at) / FRAMES_PER_SECOND if boss_at is not None else 0.0,
        "gold": gold, "bombs_left": bombs,
    }


def summarise(campaign, level, state, results):
    runs = [r for r in results if "error" not in r]
    wins = [r for r in runs if r["won"]]
    mean = lambda xs: statistics.mean(xs) if xs else 0.0
    return {
        "campaign": campaign, "level": level, "tank": FIGHTING_TANK,
        "upgrades": state.upgrades_text(), "runs": len(runs), "wins": len(wins),
        "win_rate": round(len(wins) / len(runs), 3) if runs else 0.0,
        "hp_left": round(mean([r["hp_left"] for r in wins])),
        "seconds": round(mean([r["seconds"] for r in runs]), 1),
        "gold": round(mean([r["gold"] for r in wins])),
        "max_hp": round(mean([r["max_hp"] for r in runs])),
        "boss_seconds": round(mean([r["boss_seconds"] for r in runs]), 1),
        "bombs": state.bombs, "gold_before": state.gold, "spent": state.spent,
        "errors": len(results) - len(runs),
    }


COLUMNS = ["campaign", "level", "tank", "upgrades", "runs", "wins", "win_rate", "hp_left", "seconds",
           "gold", "max_hp", "boss_seconds", "bombs", "gold_before", "spent", "errors"]


def plot(rows, path):
    import cairo

    width, height, margin = 1200, 760, 60
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    cr = cairo.Context(surface)
    cr.set_source_rgb(1, 1, 1)
    cr.paint()
    panels = [
        ("win rate", [r["win_rate"] for r in rows], 1.0, (0.15, 0.5, 0.2)),
        ("HP left (share of full HP, victories)",
         [r["hp_left"] / r["max_hp"] if r["max_hp"] else 0 for r in rows], 1.0, (0.2, 0.35, 0.75)),
        ("seconds per battle (boss part darker)", [r["seconds"] for r in rows],
         max([r["seconds"] for r in rows] + [1]), (0.8, 0.45, 0.1)),
    ]
    panel_h = (height - 2 * margin) / len(panels)
    step = (width - 2 * margin) / max(len(rows), 1)
    cr.select_font_face("sans")
    for p, (title, values, top, colour) in enumerate(panels):
        y0 = margin + p * panel_h
        cr.set_source_rgb(0, 0, 0)
        cr.set_font_size(14)
        cr.move_to(margin, y0 - 8)
        cr.show_text("%s (max %.4g)" % (title, top))
        cr.set_line_width(1)
        cr.rectangle(margin, y0, width - 2 * margin, panel_h - 24)
        cr.stroke()
        for i, value in enumerate(values):
            bar = (panel_h - 24) * (value / top if top else 0)
            cr.set_source_rgb(*colour)
            cr.rectangle(margin + i * step + 2, y0 + panel_h - 24 - bar, step - 4, bar)
            cr.fill()
            if p == 2 and rows[i]["boss_seconds"]:
                boss = (panel_h - 24) * rows[i]["boss_seconds"] / top
                cr.set_source_rgb(0.45, 0.2, 0.0)
                cr.rectangle(margin + i * step + 2, y0 + panel_h - 24 - boss, step - 4, boss)
                cr.fill()
    cr.set_source_rgb(0, 0, 0)
    cr.set_font_size(11)
    for i, r in enumerate(rows):
        cr.move_to(margin + i * step + 4, height - margin + 14)
        cr.show_text("%d-%d" % (r["campaign"], r["level"]))
    surface.write_to_png(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--quick", action="store_true", help="few seeds; a few minutes")
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "balance"))
    parser.add_argument("--window", default="960x640")
    parser.add_argument("--seeds", type=int, default=0, help="seeds per level (default 3 quick, 10 full)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--flak", default=os.path.join(ROOT, "build", "flak"))
    parser.add_argument("--only", metavar="C-L",
                        help="play only level L of campaign C, as a player who has bought every "
                             "upgrade and keeps %d bombs (to compare window shapes)" % BOMB_STOCK_AT_THE_TOP)
    args = parser.parse_args()
    if not re.fullmatch(r"[1-9][0-9]{1,4}x[1-9][0-9]{1,4}", args.window):
        sys.exit("balance: --window must look like 960x640")
    if not os.access(args.flak, os.X_OK):
        sys.exit("balance: no game at %s (build it first: scripts/balance builds it)" % args.flak)
    seeds = args.seeds or (3 if args.quick else 10)
    tables = Tables(os.path.join(ROOT, "assets-src", "config"))
    os.makedirs(args.out, exist_ok=True)

    state = PlayerState()
    levels = [FIRST_PLAY] + [(c, p) for c, count in tables.campaigns for p in range(1, count + 1)]
    if args.only:
        match = re.fullmatch(r"([0-9]+)-([0-9]+)", args.only)
        if not match or (int(match.group(1)), int(match.group(2))) not in levels:
            sys.exit("balance: --only takes a campaign and a level that exist, like 3-8")
        levels = [(int(match.group(1)), int(match.group(2)))]
        state.levels.update({e: 3 for e in UPGRADED})
        state.bombs = BOMB_STOCK_AT_THE_TOP
    rows = []
    print("purchase rule: " + PURCHASE_RULE)
    print("window %s, %d seeds a level" % (args.window, seeds))
    print(" ".join("%-12s" % c if c == "upgrades" else "%7s" % c for c in COLUMNS[:10]))
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for campaign, level in levels:
            if (campaign, level) != FIRST_PLAY:
                state.shop(tables)
            profile = state.profile(campaign, level)
            jobs = [(args.flak, args.window, campaign, level, 1000 * campaign + 37 * level + s, profile)
                    for s in range(seeds)]
            results = list(pool.map(play, jobs))
            for r in results:
                if "error" in r:
                    print("  run error at %d-%d: %s" % (campaign, level, r["error"]), file=sys.stderr)
            row = summarise(campaign, level, state, results)
            rows.append(row)
            print(" ".join("%-12s" % row[c] if c == "upgrades" else "%7s" % row[c] for c in COLUMNS[:10]))
            sys.stdout.flush()
            # On to the next level as a player who won this one: the battle's gold and a card.
            won = [r for r in results if "error" not in r and r["won"]]
            if won:
                state.gold += round(statistics.median(r["gold"] for r in won) + EXPECTED_CARD_GOLD)
                state.bombs = round(statistics.median(r["bombs_left"] for r in won))

    with open(os.path.join(args.out, "balance.csv"), "w", newline="") as f:
        writer = csv.DictWriter(f, fieldnames=COLUMNS)
        writer.writeheader()
        writer.writerows(rows)
    plot(rows, os.path.join(args.out, "balance.png"))
    victories = [r for r in rows if r["wins"]]
    per_victory = statistics.mean(r["gold"] + EXPECTED_CARD_GOLD for r in victories) if victories else 0
    total = tables.full_upgrade_cost()
    print("gold per victory (battle + expected card): %.0f" % per_victory)
    print("every upgrade of tank %d, armour and missile: %d gold = %.1f victories"
          % (FIGHTING_TANK, total, total / per_victory if per_victory else math.inf))
    print("wrote %s and %s" % (os.path.join(args.out, "balance.csv"), os.path.join(args.out, "balance.png")))
    return 0 if all(r["errors"] == 0 for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
