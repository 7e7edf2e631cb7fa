#!/usr/bin/env python3
"""Plants include faults one at a time in a scratch copy of the engine's or the game's tree and
checks that scripts/check-layers reports each one where it was planted, and passes the copy
unplanted.

Usage: LayerPlants.py CHECK_LAYERS --engine ENGINE_DIR | --classes CLASSES_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

# (file planted in, the include added at its end (or, after "line:", the line itself), what the
# report must say after "file:line: ", or None for a plant that is allowed).
GAME_PLANTS = [
    ("battle/FightDialog.cpp", "screens/GameMainScene.h",
     "battle includes screens/GameMainScene.h, a peer on its layer (screens)"),
    ("screens/PassSelectCell.cpp", "battle/StartFightLayer.h",
     "screens includes battle/StartFightLayer.h, a peer on its layer (battle)"),
    ("ui/GameLayer.cpp", "combat/GameFighter.h", "ui includes combat/GameFighter.h, a peer on its layer (combat)"),
    ("combat/GameFighter.h", "ui/GameLayer.h", "combat includes ui/GameLayer.h, a peer on its layer (ui)"),
    ("data/GameDataManager.cpp", "animate/GameAnimatePacks.h",
     "data includes animate/GameAnimatePacks.h, a peer on its layer (animate)"),
    ("combat/GameFighter.cpp", "battle/GameFightLayer.h",
     "combat includes battle/GameFightLayer.h, a higher layer (battle)"),
    ("ui/GameLayer.h", "screens/GameMainScene.h", "ui includes screens/GameMainScene.h, a higher layer (screens)"),
    ("screens/GameMainScene.cpp", "app/AppDelegate.h", "screens includes app/AppDelegate.h, a higher layer (app)"),
    ("data/XmlManager.cpp", "ui/GameLayer.h", "data includes ui/GameLayer.h, a higher layer (ui)"),
    ("screens/GameShopLayer.cpp", "combat/CombatCodes.h", None),  # a lower layer: must pass
    ("extra/Helper.cpp", "data/GameDataManager.h", "folder extra is in no layer"),
]

# The engine's layers run one way: the node runtime (core) knows neither what is drawn (scene)
# nor the kinds of action, and a backend's sub-folder is on its folder's layer.
ENGINE_PLANTS = [
    ("core/Director.cpp", "scene/Sprite.h", "core includes scene/Sprite.h, a higher layer (scene)"),
    ("core/Node.cpp", "actions/MoveTo.h", "core includes actions/MoveTo.h, a higher layer (actions)"),
    ("scene/Sprite.cpp", "actions/Animate.h", "scene includes actions/Animate.h, a higher layer (actions)"),
    ("core/Scheduler.h", "shell/Application.h", "core includes shell/Application.h, a higher layer (shell)"),
    ("media/Texture.cpp", "platform/sdl/SdlRenderer.h",
     "media includes platform/sdl/SdlRenderer.h, a higher layer (platform)"),
    ("platform/sdl/SdlPlatform.cpp", "script/Monkey.h", "platform includes script/Monkey.h, a higher layer (script)"),
    ("shell/web/WebPage.h", "shell/Application.h", None),  # a sub-folder of its own layer: must pass
    ("actions/MoveTo.cpp", "scene/Sprite.h", None),  # a lower layer: must pass
    ("extra/Helper.cpp", "base/Log.h", "folder extra is in no layer"),
    # The engine names no product: the game's name in any case, in code or a comment.
    ("platform/Platform.h", 'line:const char* const kTitle = "Flak";',
     "names the product (flak); the game passes its name in (base/AppDescription.h)"),
    ("store/StoragePaths.cpp", 'line:const char* const kVariable = "FLAK_DATA_DIR";',
     "names the product (flak); the game passes its name in (base/AppDescription.h)"),
    ("base/Log.cpp", "line:// every line starts with flak: and the text",
     "names the product (flak); the game passes its name in (base/AppDescription.h)"),
    ("shell/web/WebPage.cpp", "line:// the page's Module.engineProfileHeld", None),  # no name: must pass
]


def run(check_layers, kind, copy):
    command = [sys.executable, check_layers] + (["--classes", copy] if kind == "--classes" else [copy])
    done = subprocess.run(command, capture_output=True, text=True)
    return done.returncode, done.stderr


def main(argv):
    if len(argv) != 3 or argv[1] not in ("--engine", "--classes"):
        print(__doc__.strip().splitlines()[-1])
        return 2
    check_layers, kind, tree = argv
    plants = ENGINE_PLANTS if kind == "--engine" else GAME_PLANTS
    failures = []
    with tempfile.TemporaryDirectory(prefix="layers-") as scratch:
        copy = os.path.join(scratch, os.path.basename(os.path.normpath(tree)))
        shutil.copytree(tree, copy)
        status, report = run(check_layers, kind, copy)
        if status != 0:
            failures.append(f"the unplanted copy fails:\n{report}")
        for relative, included, expected in plants:
            path = os.path.join(copy, relative)
            original = None
            if os.path.exists(path):
                with open(path, encoding="utf-8") as source:
                    original = source.read()
            else:
                os.makedirs(os.path.dirname(path), exist_ok=True)
            text = original or ""
            if text and not text.endswith("\n"):
                text += "\n"
            line = text.count("\n") + 1
            with open(path, "w", encoding="utf-8") as planted:
                added = included[len("line:"):] if included.startswith("line:") else f'#include "{included}"'
                planted.write(text + added + "\n")
            status, report = run(check_layers, kind, copy)
            if expected is None:
                if status != 0:
                    failures.append(f"{relative}: planting {included} is refused:\n{report}")
            else:
                where = f"{relative}:{line}: " if "no layer" not in expected else f"{relative}: "
                if status != 1 or (path[: -len(relative)] + where + expected) not in report:
                    failures.append(f"{relative}: planting {included} is not reported as "
                                    f"'{where}{expected}' (status {status}):\n{report}")
            if original is None:
                os.remove(path)
            else:
                with open(path, "w", encoding="utf-8") as restored:
                    restored.write(original)
    for failure in failures:
        print(failure)
    if not failures:
        print("every planted fault reported")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
