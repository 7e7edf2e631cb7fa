#!/usr/bin/env python3
"""Configures the project afresh in a scratch build folder, as scripts/play does on a new clone,
and fails unless building the target flak alone also builds flak_assets (the asset tree the game
reads). The answer comes from CMake's file API, so it is the build graph itself, not its text.

Usage: GameBuildDependsOnAssets.py SOURCE_DIR SCRATCH_DIR CMAKE
"""
import glob
import json
import os
import shutil
import subprocess
import sys


def targets_by_id(reply):
    index = json.load(open(max(glob.glob(os.path.join(reply, "index-*.json")))))
    codemodel = next(r for r in index["objects"] if r["kind"] == "codemodel")
    model = json.load(open(os.path.join(reply, codemodel["jsonFile"])))
    out = {}
    for ref in model["configurations"][0]["targets"]:
        out[ref["id"]] = json.load(open(os.path.join(reply, ref["jsonFile"])))
    return out


def reachable(targets, start):
    seen, todo = set(), [start]
    while todo:
        for dep in targets[todo.pop()].get("dependencies", []):
            if dep["id"] not in seen:
                seen.add(dep["id"])
                todo.append(dep["id"])
    return {targets[i]["name"] for i in seen}


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, scratch, cmake = sys.argv[1:]
    shutil.rmtree(scratch, ignore_errors=True)
    query = os.path.join(scratch, ".cmake", "api", "v1", "query")
    os.makedirs(query)
    open(os.path.join(query, "codemodel-v2"), "w").close()
    configure = subprocess.run([cmake, "-S", source, "-B", scratch, "-DCMAKE_BUILD_TYPE=RelWithDebInfo"],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if configure.returncode != 0:
        sys.exit("configuring a fresh build failed:\n" + configure.stdout.decode(errors="replace"))
    targets = targets_by_id(os.path.join(scratch, ".cmake", "api", "v1", "reply"))
    game = [i for i, t in targets.items() if t["name"] == "flak"]
    if not game:
        sys.exit("a fresh build has no target flak")
    needs = reachable(targets, game[0])
    if "flak_assets" not in needs:
        sys.exit("building only flak (scripts/play) leaves the asset tree unbuilt: flak depends on "
                 + (", ".join(sorted(needs)) or "nothing") + " but not on flak_assets")
    shutil.rmtree(scratch, ignore_errors=True)
    print("building flak builds flak_assets too")


if __name__ == "__main__":
    main()
