"""Every picture of the game, registered in one place.

Names that the configuration tables choose (tank picture bases, tank names for the screen
titles, campaign pictures, equipment pictures) are read from the plain tables when they are
present, so the art always matches the data; the defaults below are used otherwise."""

import os
import re
import sys
import xml.etree.ElementTree as ET

from . import kit, registry
from . import vehicles, aircraft, projectiles, pickups, scenery, screens, effects  # noqa: F401

DEFAULT_TANK_BASES = {1: "tank/tank1_", 2: "tank/tank2_", 3: "tank/tank3_"}
DEFAULT_COPY_IMAGES = ["copy01.png", "copy02.png", "copy03.png"]

_config = {"tank_names": {}, "tank_bases": dict(DEFAULT_TANK_BASES), "copy_images": list(DEFAULT_COPY_IMAGES),
           "equip_prefixes": {}}


def _records(path, element):
    if not os.path.exists(path):
        return []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        sys.stderr.write(f"art: {path} is not readable XML ({e}); using default picture names\n")
        return []
    out = []
    for rec in root.findall(element):
        out.append({child.tag: (child.text or "").strip() for child in rec})
    return out


def load_config(config_dir):
    """Reads the picture names the tables use; a broken table falls back to the defaults."""
    if not config_dir:
        return
    for rec in _records(os.path.join(config_dir, "Tank.xml"), "Tank"):
        try:
            tank_id = int(rec.get("id", "0"))
        except ValueError:
            continue
        if tank_id in vehicles.TANKS and rec.get("image"):
            _config["tank_bases"][tank_id] = "tank/" + rec["image"]
        if tank_id in vehicles.TANKS and rec.get("name"):
            _config["tank_names"][tank_id] = rec["name"]
    images = [rec.get("image", "") for rec in _records(os.path.join(config_dir, "Copy.xml"), "Copy")]
    images = [i for i in images if i]
    if images:
        _config["copy_images"] = images
    for rec in _records(os.path.join(config_dir, "IntensifyEquip.xml"), "Equip"):
        if rec.get("id") in ("4", "5") and rec.get("image"):
            _config["equip_prefixes"][int(rec["id"])] = rec["image"]


_TANK_PLACEHOLDER = re.compile(r"\{tank:(\d)\|([^}]*)\}")


def register_captions(captions):
    for c in captions:
        try:
            kit.check_caption_style(c.style)
        except ValueError as e:
            raise ValueError(f"captions: {c.path}: {e}") from None
        text = _TANK_PLACEHOLDER.sub(lambda m: _config["tank_names"].get(int(m.group(1)), m.group(2)), c.text)
        registry.add(c.path, c.w, c.h, kit.describe_caption(c.style, text), kit.draw_caption, c.style, text)


def register_all(captions):
    register_captions(captions)
    vehicles.register(registry.add, _config["tank_bases"])
    aircraft.register(registry.add)
    projectiles.register(registry.add, sorted(_config["tank_bases"]))
    pickups.register(registry.add, _config["equip_prefixes"])
    scenery.register(registry.add)
    screens.register(registry.add, _config["copy_images"])
