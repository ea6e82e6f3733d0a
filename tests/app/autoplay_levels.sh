#!/usr/bin/env bash
# The bot plays every level of the level table headless from a fresh data folder:
#   autoplay_levels.sh HUEWAVE ASSETS [LEVELS]
# Every level ends in a win in table order, the save shows them all passed, and each level's garment
# photo differs from the plain garment and carries the colour of every dropper (or of one of droppers
# side by side) that its last print station and dye bath leave standing, of which every dotted
# dropper (a delay between small stains) shows as separate dots; its win frame shows those dyed
# colours over the scene, clear of the counters and the win card.
set -euo pipefail
huewave="$1"
assets="$2"
here="$(cd "$(dirname "$0")" && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
levels="${3:-$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['rows']))" "$assets/tables/LEVEL.json")}"

started=$(date +%s.%N)
"$huewave" play --headless --autoplay --levels "$levels" --frames $((levels * 4000)) --data-dir "$data/save" \
  --screenshots "$data/shots" --report "$data/r.json" > "$data/out.log" 2>&1 \
  || { tail -20 "$data/out.log" >&2; exit 1; }
wall=$(python3 -c "import sys; print(float(sys.argv[2]) - float(sys.argv[1]))" "$started" "$(date +%s.%N)")
"$huewave" save show --data-dir "$data/save" > "$data/save.json" 2>/dev/null

PYTHONPATH="$here" python3 - "$assets" "$data" "$levels" "$wall" <<'PY'
import collections, glob, json, os, re, sys
from png_colours import read_png, has_colour, spots


def dyed_colours(garment):
    """The garment photo's dyed colours: its saturated pixels, binned, the bins of at least 1 %."""
    counts, total = collections.Counter(), 0
    for row in garment[::2]:
        for p in row[::2]:
            total += 1
            if max(p) - min(p) >= 60:
                counts[tuple(c // 24 * 24 + 12 for c in p)] += 1
    return [c for c, n in counts.items() if n >= total * 0.01]


def shown_pixels(frame, colours):
    """Pixels of the frame near a dyed colour, between the counters' bar and the win card (every
    second pixel each way, counted four times)."""
    scale = min(len(frame[0]) / 1080, len(frame) / 1920)  # the UI canvas's pixels per design unit
    rows = frame[int(160 * scale):len(frame) - int(460 * scale)]
    near = lambda p: any(sum((p[k] - c[k]) ** 2 for k in range(3)) <= 50 * 50 for c in colours)
    return 4 * sum(1 for row in rows[::2] for p in row[::2] if max(p) - min(p) >= 40 and near(p))


assets, data, count, wall = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
report = json.load(open(f"{data}/r.json"))
rows = {r["ID"]: r for r in json.load(open(f"{assets}/tables/LEVEL.json"))["rows"]}
order, level = [], 3010101
while level and len(order) < count:
    order.append(rows[level])
    level = rows[level]["NEXT_ID"]

played = report["levels"]
assert [l["id"] for l in played] == [r["ID"] for r in order], ("levels played", played)
assert [l["scene"] for l in played] == [r["SCENE"] for r in order], ("scenes", played)
for l in played:
    assert l["result"] == "Win", ("did not win", l)
    assert l["stains"] > 0, ("no stain", l)
saved = {l["levelID"]: l["levelState"] for l in json.load(open(f"{data}/save.json"))["levels"]["levels"]}
passed = 2
for r in order:
    assert saved.get(r["ID"]) == passed, ("not passed in the save", r["ID"], saved)

# The dye colours by index, as the level's tunables default them (magenta for pink on 8 bits).
colours = [(251, 56, 48), (79, 178, 33), (16, 101, 191), (255, 187, 40), (255, 0, 255), (128, 128, 128),
           (0, 0, 0), (255, 255, 255)]

def objects(nodes, offset=(0, 0, 0)):
    for n in nodes:
        p = n.get("position", [0, 0, 0])
        at = tuple(offset[i] + p[i] for i in range(3))
        yield n, at
        yield from objects(n.get("children", []), at)

def load_scene(name):
    text = open(f"{assets}/scenes/{name}.scene.json").read()
    return json.loads(re.sub(r"^\s*//.*$", "", text, flags=re.M))

for r in order:
    scene = load_scene(r["SCENE"])
    droppers, resets, stations, baths, dotted = [], [], 0, 0, []
    for node, at in objects(scene["objects"]):
        for c in node.get("components", []):
            t = c.get("type", "")
            if t == "Huewave.RoadItemCode.RoadItemDroplet":
                droppers.append((at[2], c.get("m_BrushColor", 0)))
                if c.get("m_BrushDelay", 0) > 0 and c.get("m_brushSizeEnd", 0.2) <= 0.1:
                    dotted.append((at[2], node["name"], c.get("m_BrushColor", 0)))
            elif t in ("Huewave.RoadItemCode.RoadItemDecal", "Huewave.RoadItemCode.RoadItemSink"):
                resets.append(at[2])
                stations += t.endswith("Decal")
                baths += t.endswith("Sink")
    entry = next(l for l in played if l["scene"] == r["SCENE"])
    assert (entry["decals"], entry["baths"]) == (stations, baths), ("every station stamps, every bath dunks", entry)
    last_reset = max(resets, default=-1e9)
    groups = {}
    for z, colour in droppers:
        if z > last_reset and colour != 7:
            groups.setdefault(round(z), set()).add(colour)
    shots = glob.glob(f"{data}/shots/*_{r['SCENE']}_garment.png")
    assert len(shots) == 1, (r["SCENE"], sorted(os.listdir(f"{data}/shots")))
    _, _, pixels = read_png(shots[0])
    assert not all(p == (255, 255, 255) for row in pixels for p in row), (shots[0], "plain garment")
    for z, group in sorted(groups.items()):
        assert any(has_colour(pixels, colours[c]) for c in group), (shots[0], "no colour of the droppers at z", z, group)
    # A dot is a stain that stayed small: at most a tenth of the texture across, more than a speck.
    dot_area = (0.1 * len(pixels)) ** 2
    for z, name, colour in dotted:
        if z > last_reset:
            dots = [a for a in spots(pixels, colours[colour]) if 20 <= a <= dot_area]
            assert len(dots) >= 3, (shots[0], name, "fewer than 3 dots", dots)
    # The moment of pride: the dyed garment in full view in the level's final frame.
    wins = glob.glob(f"{data}/shots/*_{r['SCENE']}_GameWin.png")
    assert len(wins) == 1, (r["SCENE"], "win frames", wins)
    _, _, frame = read_png(wins[0])
    shown = shown_pixels(frame, dyed_colours(pixels))
    assert shown >= 50, (wins[0], "the dyed garment is hidden in the win frame", shown)
# A figure, not a check: how fast the whole game plays headless with drawing on this machine.
print(f"autoplay: {count} levels won; {report['time']:.1f} s of game time in {wall:.1f} s "
      f"({report['time'] / wall:.2f} game seconds a second); frameMs {report['frameMs']}, drawCalls {report['drawCalls']}")
PY
