#!/usr/bin/env bash
# The bot plays Level 1 from a fresh start with a seed, recording; the recording played again gives
# the same report and the same screenshots, garment photo included, byte for byte. Another seed
# lays other stains: its garment photo differs.   replay_level.sh HUEWAVE
set -euo pipefail
huewave="$1"
here="$(dirname "$0")"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
play() {  # NAME ARGS...
  local name="$1"
  shift
  mkdir -p "$data/$name"
  "$huewave" play --headless --screenshots "$data/$name/shots" --report "$data/$name/r.json" "$@" \
    > "$data/$name/out.log" 2>&1 || { tail -5 "$data/$name/out.log" >&2; fail "$name run failed"; }
}
play rec --autoplay --levels 1 --seed 1234 --data-dir "$data/rec/save" --record "$data/rec.jsonl" &
play seed2 --autoplay --levels 1 --seed 1235 --data-dir "$data/seed2/save" &
wait %1 || fail "recorded run"
wait %2 || fail "second seed's run"
grep -q '"seed": 1234' "$data/rec/r.json" || fail "the report does not name the seed"
play replay --replay "$data/rec.jsonl"
python3 "$here/same_run.py" "$data/rec/r.json" "$data/replay/r.json" "$data/rec/shots" "$data/replay/shots" ||
  fail "the replay differs from the recorded run"
ls "$data/rec/shots" | grep -q _garment.png || fail "no garment photo"
garment="$(cd "$data/rec/shots" && ls *_garment.png | head -1)"
cmp -s "$data/rec/shots/$garment" "$data/seed2/shots/$garment" && fail "two seeds gave the same garment"
echo "replay ok"
