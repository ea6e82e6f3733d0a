#!/usr/bin/env bash
# The whole app loop driven through the UI by an input script, from a fresh data folder:
# prepare -> shop -> prepare -> start -> add coins -> win (the counter finishes its 2 s animation) ->
# next (Level_2) -> start -> lose -> restart.
# The screenshots name every state change in order, the report and the save show where the player
# ended, and the coin counter animated to the new count.
#   ui_flow.sh HUEWAVE headless | window   (window: a real SDL window on Xvfb; skipped without it)
set -euo pipefail
huewave="$1"
mode="${2:-headless}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL ($mode): $*" >&2; cat "$data/r.json" >&2 2>/dev/null || true; exit 1; }

cat > "$data/input.jsonl" <<'SCRIPT'
{"frame": 30, "click": "Button_Shop"}
{"frame": 40, "click": "Button_CloseShop"}
{"frame": 50, "click": "Button_Start"}
{"frame": 60, "click": "Button_AddCoin"}
{"frame": 70, "click": "Button_Win"}
{"frame": 200, "click": "Button_Next"}
{"frame": 250, "click": "Button_Start"}
{"frame": 260, "click": "Button_Lose"}
{"frame": 270, "click": "Button_Restart"}
SCRIPT
args=(play --frames 330 --fixed-dt 0.0166667 --data-dir "$data/save" --input "$data/input.jsonl"
      --screenshots "$data/shots" --report "$data/r.json")
if [ "$mode" = window ]; then
  if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed; the windowed flow needs an X server"
    exit 77
  fi
  xvfb-run -a -s "-screen 0 800x1100x24" "$huewave" "${args[@]}" > "$data/out.log" 2>&1 || fail "run failed: $(tail -5 "$data/out.log")"
  grep -q "no window" "$data/out.log" && fail "no window opened: $(grep 'no window' "$data/out.log")"
else
  "$huewave" "${args[@]}" --headless > "$data/out.log" 2>&1 || fail "run failed: $(tail -5 "$data/out.log")"
fi

expected="001_Level_1_GamePrepare.png
002_Level_1_Shop.png
003_Level_1_GamePrepare.png
004_Level_1_GamePlaying.png
005_Level_1_GameWin.png
006_Level_2_GamePrepare.png
007_Level_2_GamePlaying.png
008_Level_2_GameLose.png
009_Level_2_GamePrepare.png"
shots="$(ls "$data/shots")"
[ "$shots" = "$expected" ] || fail "screenshots: got
$shots"
for f in "$data"/shots/*.png; do
  [ "$(head -c 8 "$f" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$f is not a PNG"
done

tr -d ' \n' < "$data/r.json" > "$data/flat.json"
grep -q '"scenes":\["Level_2","GameUI"\]' "$data/flat.json" || fail "scenes"
grep -q '"gameState":"GamePrepare"' "$data/flat.json" || fail "game state"
grep -q '"currentLevelID":3010102' "$data/flat.json" || fail "current level"

# Before `save show`, which starts a new log.
grep -q 'aaaaaaaa 2100$' "$data/save/Debug.log" || fail "the coin counter did not animate to 2100"
"$huewave" save show --data-dir "$data/save" 2>/dev/null | tr -d ' \n' > "$data/save.json"
grep -q '{"levelID":3010101,"score":0,"bestScore":0,"levelState":2}' "$data/save.json" || fail "level 1 not passed"
grep -q '{"levelID":3010102,"score":0,"bestScore":0,"levelState":1}' "$data/save.json" || fail "level 2 not unlocked"
grep -q '{"itemID":2010101,"count":2100}' "$data/save.json" || fail "the added coins were not saved"
echo "ui flow ok ($mode)"
