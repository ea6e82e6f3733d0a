#!/usr/bin/env bash
# The whole app loop driven through the UI by an input script, from a fresh data folder:
# prepare -> shop -> prepare -> start -> add coins -> win (the counter finishes its 2 s animation) ->
# next (Level_2) -> start -> lose -> restart.
# The screenshots name every state change in order, the report and the save show where the player
# ended, and the coin counter animated to the new count.
#   ui_flow.sh HUEWAVE headless | window | mouse XMOUSE
# window: the script's clicks in a real SDL window on Xvfb; mouse: the X server's pointer clicks the
# buttons (XMOUSE waits for each state's screenshot) and closes the window. Both skip without Xvfb.
set -euo pipefail
source "$(dirname "$0")/xvfb_lib.sh"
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
[ "$mode" = headless ] || require_xvfb "the windowed flow needs an X server"
if [ "$mode" = mouse ]; then
  xmouse="$3"
  # Button centres in window pixels (top-left origin) of the 540 x 960 window, from GameUI's layout.
  start=270,812 shop=270,892 close=270,475 card=270,890 addcoin=333,925 win=81,925 lose=207,925
  steps=(001_Level_1_GamePrepare.png:$shop 002_Level_1_Shop.png:$close 003_Level_1_GamePrepare.png:$start
         "004_Level_1_GamePlaying.png:$addcoin" 004_Level_1_GamePlaying.png:$win 005_Level_1_GameWin.png:$card
         006_Level_2_GamePrepare.png:$start 007_Level_2_GamePlaying.png:$lose 008_Level_2_GameLose.png:$card
         009_Level_2_GamePrepare.png:close)
  xmouse_play "$huewave" "$data" "$xmouse" 60 --frames 3600 --fixed-dt 0.0166667 -- "${steps[@]}" ||
    fail "mouse run failed ($?): $(tail -5 "$data/out.log")"
  grep -q "no window" "$data/out.log" && fail "no window opened"
elif [ "$mode" = window ]; then
  on_xvfb "$huewave" "${args[@]}" > "$data/out.log" 2>&1 || fail "run failed: $(tail -5 "$data/out.log")"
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

# Before `save show`, which starts a new log. The mouse run moves on before the 2 s animation ends.
if [ "$mode" != mouse ]; then
  grep -q 'aaaaaaaa 2100$' "$data/save/Debug.log" || fail "the coin counter did not animate to 2100"
fi
"$huewave" save show --data-dir "$data/save" 2>/dev/null | tr -d ' \n' > "$data/save.json"
grep -q '{"levelID":3010101,"score":0,"bestScore":0,"levelState":2}' "$data/save.json" || fail "level 1 not passed"
grep -q '{"levelID":3010102,"score":0,"bestScore":0,"levelState":1}' "$data/save.json" || fail "level 2 not unlocked"
grep -q '{"itemID":2010101,"count":2100}' "$data/save.json" || fail "the added coins were not saved"
echo "ui flow ok ($mode)"
