#!/usr/bin/env bash
# Recordings as a tester handles them, on a short headless run: the debug panel's "save replay"
# writes the run so far into the data folder and that file plays to the same moment; a recording cut
# short mid-line plays up to its last whole line; one edited into nonsense is refused with its line;
# so are a plain input script and a data folder that already holds something. A run killed leaves a
# recording that plays to within ten frames of the kill.
#   replay_files.sh HUEWAVE
set -euo pipefail
huewave="$1"
here="$(dirname "$0")"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cat > "$data/input.jsonl" <<'SCRIPT'
{"frame": 20, "click": "Button_DebugTools"}
{"frame": 30, "click": "Button_DebugMenu"}
{"frame": 50, "click": "Button_SaveReplay"}
{"frame": 55, "click": "Button_Close"}
{"frame": 60, "click": "Button_DebugTools"}
{"frame": 70, "click": "Button_Start"}
{"frame": 120, "down": [270, 480]}
{"frame": 121, "move": [300, 480]}
{"frame": 122, "move": [340, 480]}
{"frame": 123, "up": [340, 480]}
{"frame": 130, "key": "Q"}
SCRIPT
"$huewave" play --headless --frames 160 --seed 77 --data-dir "$data/save" --input "$data/input.jsonl" \
  --record "$data/rec.jsonl" --report "$data/rec.json" > "$data/out.log" 2>&1 || fail "recorded run: $(tail -3 "$data/out.log")"
saved="$data/save/replay_51.jsonl"
[ -f "$saved" ] || fail "save replay wrote no file: $(ls "$data/save"; grep -i replay "$data/out.log")"

# The whole recording and the saved part each play again to the same report.
"$huewave" play --replay "$data/rec.jsonl" --report "$data/full.json" > "$data/full.log" 2>&1 || fail "replay: $(tail -3 "$data/full.log")"
python3 "$here/same_run.py" "$data/rec.json" "$data/full.json" || fail "the replay differs"
"$huewave" play --headless --frames 51 --seed 77 --data-dir "$data/save51" --input "$data/input.jsonl" \
  --report "$data/rec51.json" > /dev/null 2>&1 || fail "run to the save"
"$huewave" play --replay "$saved" --report "$data/saved.json" > "$data/saved.log" 2>&1 || fail "replay of the saved file"
python3 "$here/same_run.py" "$data/rec51.json" "$data/saved.json" || fail "the saved replay differs from the run up to it"

# Cut short in the middle of the line of the press at frame 120: plays on to frame 70's click only.
cut_at=$(grep -b '"frame": 120, "down"' "$data/rec.jsonl" | cut -d: -f1)
head -c $((cut_at + 12)) "$data/rec.jsonl" > "$data/cut.jsonl"
"$huewave" play --replay "$data/cut.jsonl" --report "$data/cut.json" > "$data/cut.log" 2>&1 || fail "a cut recording was refused: $(cat "$data/cut.log")"
grep -q "cut.jsonl:[0-9]*: cut short; playing up to the line before" "$data/cut.log" || fail "no word of the cut: $(cat "$data/cut.log")"
python3 - "$data/cut.json" <<'PY' || fail "the cut recording did not play up to its end"
import json, sys
r = json.load(open(sys.argv[1]))
assert 71 <= r["frames"] < 120, r["frames"]
assert r["gameState"] == "GamePlaying", r["gameState"]
PY

# A run killed mid-frame leaves a recording that plays to within ten frames of the kill.
bash -c '"$0" "$@" > /dev/null 2>&1' "$huewave" play --headless --frames 400 --seed 77 --data-dir "$data/killed" \
  --input "$data/input.jsonl" --record "$data/killed.jsonl" --kill-at-frame 145 2> /dev/null || true
"$huewave" play --replay "$data/killed.jsonl" --report "$data/killed.json" > /dev/null 2>&1 || fail "replay of a killed run"
python3 -c 'import json, sys; f = json.load(open(sys.argv[1]))["frames"]; sys.exit(0 if 135 <= f < 145 else f"played {f} frames")' \
  "$data/killed.json" || fail "the killed run's recording"

# A line edited into nonsense is refused, with the file and the line.
line=$(grep -n '"frame": 121, "move"' "$data/rec.jsonl" | cut -d: -f1)
sed "${line}s/.*/{\"frame\": 121, \"move\": [300]}/" "$data/rec.jsonl" > "$data/edited.jsonl"
if "$huewave" play --replay "$data/edited.jsonl" > "$data/edited.log" 2>&1; then fail "an edited recording played"; fi
grep -q "edited.jsonl:$line: \"move\" needs \[x, y\] in pixels" "$data/edited.log" || fail "edited: $(cat "$data/edited.log")"
# A frame moved by hand still plays, at its new frame.
sed "s/\"frame\": 130, \"keydown\"/\"frame\": 131, \"keydown\"/" "$data/rec.jsonl" > "$data/moved.jsonl"
"$huewave" play --replay "$data/moved.jsonl" > /dev/null 2>&1 || fail "a hand-moved event was refused"

if "$huewave" play --replay "$data/input.jsonl" > "$data/plain.log" 2>&1; then fail "a plain input script replayed"; fi
grep -q "not a recording" "$data/plain.log" || fail "plain: $(cat "$data/plain.log")"
mkdir -p "$data/full" && touch "$data/full/SaveData_1"
if "$huewave" play --replay "$data/rec.jsonl" --data-dir "$data/full" > "$data/full.log" 2>&1; then fail "replayed over a data folder"; fi
grep -q "is not empty" "$data/full.log" || fail "data folder: $(cat "$data/full.log")"
echo "replay files ok"
