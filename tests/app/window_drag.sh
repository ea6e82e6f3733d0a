#!/usr/bin/env bash
# Level 1 played in a real window (SDL on an X server of its own) with the X server's pointer, as a
# player's mouse plays it: press Start, drag right in the middle of the screen as a finger would
# (under the dropper on the right), let the level run to its win, press Next, and close the window
# on Level 2's prepare screen. The report shows the win with stains taken and Level 2 loaded, the
# screenshots name every state change in order, and closing the window saved the game.
#   window_drag.sh HUEWAVE XMOUSE      (skipped without Xvfb or the XTEST pointer)
set -euo pipefail
source "$(dirname "$0")/xvfb_lib.sh"
huewave="$1"
xmouse="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; cat "$data/r.json" >&2 2>/dev/null || true; tail -5 "$data/out.log" >&2 || true; exit 1; }
require_xvfb "playing in a window needs an X server"
# Window pixels, top-left origin, of the 540 x 960 window (from GameUI's layout): start, then, once
# steering is on, one short drag right from the centre that lines her up with the green dropper
# off the middle of the road (a longer one takes her past it to the edge), and next on the win card.
start=270,812 next=270,890
drag="drag:270,480;276,480;282,480;288,480;294,480"
# The waits count the game's own time (its recording's steps), so a loaded machine's slow frames
# do not move the drag to another place on the road.
steps=(001_Level_1_GamePrepare.png:$start 002_Level_1_GamePlaying.png:play:2.5 "002_Level_1_GamePlaying.png:$drag"
003_Level_1_GameWin.png:play:0.7 003_Level_1_GameWin.png:$next 005_Level_2_GamePrepare.png:close)
HUEWAVE_XMOUSE_RECORDING="$data/rec.jsonl" xmouse_play "$huewave" "$data" "$xmouse" 120 --frames 9000 \
  --record "$data/rec.jsonl" -- "${steps[@]}" || fail "windowed run failed ($?)"
grep -q "no window" "$data/out.log" && fail "no window opened"
expected="001_Level_1_GamePrepare.png
002_Level_1_GamePlaying.png
003_Level_1_GameWin.png
004_Level_1_garment.png
005_Level_2_GamePrepare.png"
[ "$(ls "$data/shots")" = "$expected" ] || fail "screenshots: got $(ls "$data/shots" | tr '\n' ' ')"
python3 - "$data" "$(dirname "$0")" <<'PY' || fail "the mouse did not play the level"
import json, sys
sys.path.insert(0, sys.argv[2])
from png_colours import read_png
data = sys.argv[1]
r = json.load(open(f"{data}/r.json"))
assert r["levels"] and r["levels"][0]["scene"] == "Level_1" and r["levels"][0]["result"] == "Win", r["levels"]
assert r["levels"][0]["stains"] > 0, ("no dropper reached the garment", r["levels"][0])
assert r["scenes"] == ["Level_2", "GameUI"] and r["gameState"] == "GamePrepare", (r["scenes"], r["gameState"])
assert r["currentLevelID"] == 3010102, r["currentLevelID"]
# Frames are paced to 60 a second (a window's clock is real time): never faster.
assert r["time"] / r["frames"] > 1 / 65, (r["time"], r["frames"])
for name in ("001_Level_1_GamePrepare", "003_Level_1_GameWin", "005_Level_2_GamePrepare"):
    w, h, rows = read_png(f"{data}/shots/{name}.png")
    assert (w, h) == (540, 960), (name, w, h)
    assert len({p for row in rows[::40] for p in row[::40]}) > 20, (name, "a blank frame")
_, _, garment = read_png(f"{data}/shots/004_Level_1_garment.png")
assert not all(p == (255, 255, 255) for row in garment for p in row), "the garment stayed plain"
# The drag steered her right, under the green dropper that stands off the middle of the road.
# (Green of any shade: the stains under the print station's decal are paler than the dye.)
assert any(g > r + 40 and g > b + 40 for row in garment for (r, g, b) in row), \
    "no green: the drag did not steer her under the right dropper"
PY
[ -f "$data/save/SaveData_1" ] || fail "closing the window did not save"
echo "window level 1 ok"
