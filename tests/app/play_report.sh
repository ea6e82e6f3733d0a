#!/usr/bin/env bash
# A fresh start, headless, 300 frames: the report names the first level and the prepare state, the log
# file and the analytics outboxes exist, and the quit at the end saved both copies.
set -euo pipefail
huewave="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$huewave" play --headless --frames 300 --data-dir "$data" --report "$data/r.json" >/dev/null 2>&1
fail() { echo "FAIL: $*" >&2; cat "$data/r.json" >&2 || true; exit 1; }
tr -d ' \n' < "$data/r.json" > "$data/flat.json"
grep -q '"frames":300' "$data/flat.json" || fail "frames"
grep -q '"scenes":\["Level_1","GameUI"\]' "$data/flat.json" || fail "scenes"
grep -q '"activeScene":"Level_1"' "$data/flat.json" || fail "active scene"
grep -q '"gameState":"GamePrepare"' "$data/flat.json" || fail "game state"
grep -q '"currentLevelID":3010101' "$data/flat.json" || fail "current level"
[ -s "$data/Debug.log" ] || fail "no Debug.log"
for role in regional_stats game_stats attribution social; do
  [ -s "$data/analytics/$role.jsonl" ] || fail "no outbox for $role"
done
[ -f "$data/SaveData_1" ] && [ -f "$data/SaveData_1_BackUp" ] || fail "the quit did not save both copies"

# Presses that reach no button change nothing: the same end state.
printf '{"frame": 200, "down": [270, 480]}\n{"frame": 201, "up": [270, 480]}\n{"frame": 220, "click": "Button_Missing"}\n' > "$data/input.jsonl"
rm -rf "$data/run2"
"$huewave" play --headless --frames 300 --data-dir "$data/run2" --input "$data/input.jsonl" --report "$data/r2.json" >/dev/null 2>&1
tr -d ' \n' < "$data/r2.json" > "$data/flat2.json"
grep -q '"scenes":\["Level_1","GameUI"\]' "$data/flat2.json" || fail "scenes after idle input"
grep -q '"gameState":"GamePrepare"' "$data/flat2.json" || fail "game state after idle input"
echo "play report ok"
