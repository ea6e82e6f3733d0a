#!/usr/bin/env bash
# A run played in a real window (SDL on Xvfb) with the X server's pointer (xdotool): start pressed,
# drags to the right and back to the left as a finger would; its frames are timed by the clock, so
# no two such runs are alike. Recorded, it plays again headless, and shown in a window, to the same
# report and the same garment photo, byte for byte.   window_record.sh HUEWAVE     (skipped without Xvfb or xdotool)
set -euo pipefail
source "$(dirname "$0")/xvfb_lib.sh"
huewave="$1"
here="$(dirname "$0")"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; tail -5 "$data/out.log" >&2 2>/dev/null || true; exit 1; }
require_xvfb "the windowed recording needs an X server"
command -v xdotool >/dev/null || { echo "SKIP: xdotool is not installed"; exit 77; }
mkdir -p "$data/shots"
on_xvfb bash -c '
  huewave="$1" data="$2"
  # The run ends a second after the level does; the frame limit only stops a run gone wrong.
  "$huewave" play --levels 1 --frames 9000 --seed 99 --record "$data/rec.jsonl" --data-dir "$data/save" \
    --screenshots "$data/shots" --report "$data/r.json" > "$data/out.log" 2>&1 &
  game=$!
  wait_for() { for _ in $(seq 1200); do [ -f "$data/shots/$1" ] && return 0; sleep 0.05; done; return 1; }
  # Window pixels, top-left origin, of the 540 x 960 window.
  drag() {  # FROM_X TO_X STEP
    xdotool mousemove --window "$win" "$1" 480 mousedown 1
    for x in $(seq "$1" "$3" "$2"); do xdotool mousemove --window "$win" "$x" 480; sleep 0.02; done
    xdotool mouseup 1
    sleep 0.3
  }
  wait_for 001_Level_1_GamePrepare.png || { kill $game; exit 1; }
  win=$(xdotool search --sync --name "^Huewave$" | head -1)
  sleep 1  # the prepare panel fades in
  xdotool mousemove --window "$win" 270 812 click 1  # Start
  wait_for 002_Level_1_GamePlaying.png || { kill $game; exit 1; }
  sleep 1.5  # steering comes on after the intro
  drag 270 330 6; drag 270 330 6; drag 330 250 -8; drag 270 300 5
  wait $game' _ "$huewave" "$data" || fail "the windowed run failed ($?)"
grep -q "no window" "$data/out.log" && fail "no window opened"
python3 - "$data/r.json" "$data/rec.jsonl" <<'PY' || fail "the windowed run is not what the test needs"
import json, sys
r = json.load(open(sys.argv[1]))
assert r["levels"] and r["levels"][0]["result"] == "Win", r["levels"]
lines = [json.loads(l) for l in open(sys.argv[2])]
steps = {l["dt"] for l in lines if "dt" in l and "frame" in l}
assert len(steps) > 10, f"frames timed by the clock should vary: {sorted(steps)[:5]}"
moves = sum("move" in l for l in lines)
assert moves > 20, f"only {moves} pointer moves recorded"
PY
"$huewave" play --replay "$data/rec.jsonl" --screenshots "$data/replay" --report "$data/replay.json" \
  > "$data/replay.log" 2>&1 || fail "replay: $(tail -3 "$data/replay.log")"
python3 "$here/same_run.py" "$data/r.json" "$data/replay.json" "$data/shots" "$data/replay" _garment ||
  fail "the headless replay differs from the windowed run"
# Shown in a window again, the replay takes no input from it and comes out the same.
on_xvfb "$huewave" play --replay "$data/rec.jsonl" --window --screenshots "$data/shown" --report "$data/shown.json" \
  > "$data/shown.log" 2>&1 || fail "windowed replay: $(tail -3 "$data/shown.log")"
grep -q "no window" "$data/shown.log" && fail "the replay opened no window"
python3 "$here/same_run.py" "$data/r.json" "$data/shown.json" "$data/shots" "$data/shown" _garment ||
  fail "the replay shown in a window differs from the windowed run"
echo "window recording replays"
