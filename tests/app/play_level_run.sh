#!/usr/bin/env bash
# A level opened on its own, headless: the run goes straight through the intro (its pause marker is
# ignored without the start-up), past the end triggers and into the win. A steering script moves the
# runner's lateral target by finger travel beyond the 15-pixel dead zone, 0.15 road units a pixel.
set -euo pipefail
huewave="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; cat "$1" >&2 || true; exit 1; }
flat() { tr -d ' \n' < "$1"; }

"$huewave" play --headless --scene Level_1 --frames 1500 --data-dir "$data/a" --report "$data/a.json" >/dev/null 2>&1
r="$(flat "$data/a.json")"
grep -q '"gameState":"GameWin"' <<<"$r" || fail "$data/a.json" "no win"
grep -q '"timeline":{"index":2' <<<"$r" || fail "$data/a.json" "the second end timeline was not the last"
# The run's own state stays at the menu: in the shipped flow only the app-level state machine moves on.
grep -q '"run":{"state":"Menu","result":"Unknow"' <<<"$r" || fail "$data/a.json" "run state and result"
python3 - "$data/a.json" <<'PY' || fail "$data/a.json" "runner position"
import json, sys
run = json.load(open(sys.argv[1]))["run"]
z = run["nodeMove"][2]
assert 166 <= z < 184, z  # stopped by the second end trigger (z 168), before the third (185)
# Level 1's one print station stamped once and its one dye bath was taken; the last stains finished.
assert (run["decals"], run["baths"], run["liveStains"]) == (1, 1, 0), run
PY

# Touch at 270, 20 px right (5 px beyond the zone: +0.75), then back to 260 (15 px beyond the
# re-anchored zone's left edge at 275: -2.25): the target is -1.5 and the runner has eased onto it.
cat > "$data/steer.jsonl" <<'JS'
{"frame": 200, "down": [270, 480]}
{"frame": 201, "move": [290, 480]}
{"frame": 205, "move": [280, 480]}
{"frame": 210, "move": [260, 480]}
{"frame": 215, "up": [260, 480]}
JS
"$huewave" play --headless --scene Level_1 --frames 320 --data-dir "$data/b" --input "$data/steer.jsonl" \
  --report "$data/b.json" >/dev/null 2>&1
python3 - "$data/b.json" <<'PY' || fail "$data/b.json" "steering"
import json, sys
run = json.load(open(sys.argv[1]))["run"]
assert abs(run["targetX"] - -1.5) < 1e-4, run
assert abs(run["playerX"] - -1.5) < 1e-3, run
PY
echo "level run ok"
