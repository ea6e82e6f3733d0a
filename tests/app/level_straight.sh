#!/usr/bin/env bash
# One shipped level opened on its own and played headless straight down the middle, no finger: it
# must end in a win through its own end timeline, having stamped at every print station and taken
# every dye bath the scene holds, with no stain left growing. Usage: level_straight.sh HUEWAVE N FRAMES
set -euo pipefail
huewave="$1" level="$2" frames="$3"
scenes="$(dirname "$0")/../../assets/scenes"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

"$huewave" play --headless --scene "Level_$level" --frames "$frames" --data-dir "$data/d" \
  --report "$data/r.json" >"$data/log" 2>&1 || { cat "$data/log" >&2; exit 1; }
python3 - "$scenes/Level_$level.scene.json" "$data/r.json" <<'PY'
import json, re, sys
text = re.sub(r"^\s*//.*$", "", open(sys.argv[1]).read(), flags=re.M)
scene, report = json.loads(text), json.load(open(sys.argv[2]))

def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))

objects = list(walk(scene["objects"]))
def count(kind):
    return sum(c.get("type") == kind for o in objects for c in o.get("components", []))
names = {o["name"] for o in objects}
stations, baths = count("Huewave.RoadItemCode.RoadItemDecal"), count("Huewave.RoadItemCode.RoadItemSink")
droppers = count("Huewave.RoadItemCode.RoadItemDroplet")
# The runner stops at the second end trigger where the level has one, else at the third.
last = 2 if "Trigger_End2" in names else 3

run = report["run"]
failures = []
if report.get("gameState") != "GameWin":
    failures.append("game state %r, not GameWin" % report.get("gameState"))
if run["timeline"]["index"] != last or run["timeline"]["state"] != "Stopped":
    failures.append("last timeline %r, expected end timeline %d played out" % (run["timeline"], last))
if (run["decals"], run["baths"]) != (stations, baths):
    failures.append("stamped %d and bathed %d times; the level has %d stations and %d baths"
                    % (run["decals"], run["baths"], stations, baths))
if run["liveStains"] != 0:
    failures.append("%d stains still growing at the end" % run["liveStains"])
if droppers == 0:
    failures.append("the level has no droppers")
# Where the report lists the levels played, the level's own entry agrees and counts its stains.
for entry in report.get("levels", []):
    if entry.get("scene") == "Level_%s" % sys.argv[1].split("_")[-1].split(".")[0]:
        if (entry.get("decals"), entry.get("baths")) != (stations, baths):
            failures.append("levels entry %r disagrees with the scene" % entry)
        if entry.get("stains", 0) <= 0:
            failures.append("levels entry %r counts no stains" % entry)
if failures:
    sys.exit("Level file %s:\n  " % sys.argv[1] + "\n  ".join(failures))
print("level ok: %d droppers, %d stations, %d baths, won through end timeline %d"
      % (droppers, stations, baths, last))
PY
