#!/usr/bin/env bash
# Play in a real window (SDL on Xvfb): the X server's pointer clicks start, drags right across the
# middle of the screen as a finger would, and closes the window once the level is won. The runner
# went right, and closing the window saved the game.
#   window_drag.sh HUEWAVE XMOUSE      (skipped without Xvfb or the XTEST pointer)
set -euo pipefail
source "$(dirname "$0")/xvfb_lib.sh"
huewave="$1"
xmouse="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; cat "$data/r.json" >&2 2>/dev/null || true; tail -5 "$data/out.log" >&2 || true; exit 1; }
require_xvfb "playing in a window needs an X server"
# Window pixels, top-left origin, of the 540 x 960 window: start, then drags right from the centre
# (steering is on a little after start: the first drags may come before it).
drag="drag:270,480;280,480;290,480;300,480;310,480;320,480"
steps=(001_Level_1_GamePrepare.png:270,700 002_Level_1_GamePlaying.png:pause:1500)
for _ in 1 2 3; do steps+=("002_Level_1_GamePlaying.png:$drag" 002_Level_1_GamePlaying.png:pause:300); done
steps+=(003_Level_1_GameWin.png:close)
xmouse_play "$huewave" "$data" "$xmouse" 90 --frames 7200 -- "${steps[@]}" || fail "windowed run failed ($?)"
grep -q "no window" "$data/out.log" && fail "no window opened"
python3 - "$data/r.json" <<'PY' || fail "the drag did not steer"
import json, sys
r = json.load(open(sys.argv[1]))
assert r["levels"] and r["levels"][0]["result"] == "Win", r["levels"]
assert r["run"]["steerX"] > 1.0, r["run"]
# Frames are paced to 60 a second (a window's clock is real time): never faster.
assert r["time"] / r["frames"] > 1 / 65, (r["time"], r["frames"])
PY
[ -f "$data/save/SaveData_1" ] || fail "closing the window did not save"
echo "window drag ok"
