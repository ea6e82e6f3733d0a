#!/usr/bin/env bash
# The whole game played twice by the bot with one seed, each run from a fresh data folder: every
# screenshot (every garment photo among them) and the reports are the same, byte for byte but for
# the wall-clock figures. A draw outside the seeded source, a wall clock or thread timing that
# reaches the run shows here.   determinism.sh HUEWAVE
set -euo pipefail
huewave="$1"
here="$(dirname "$0")"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for run in a b; do
  mkdir -p "$data/$run"
  "$huewave" play --headless --autoplay --levels 5 --seed 20240607 --data-dir "$data/$run/save" \
    --screenshots "$data/$run/shots" --report "$data/$run/r.json" > "$data/$run/out.log" 2>&1 &
done
wait %1 || fail "first run: $(tail -3 "$data/a/out.log")"
wait %2 || fail "second run: $(tail -3 "$data/b/out.log")"
[ "$(ls "$data/a/shots" | grep -c _garment.png)" -eq 5 ] || fail "not five garment photos: $(ls "$data/a/shots")"
python3 "$here/same_run.py" "$data/a/r.json" "$data/b/r.json" "$data/a/shots" "$data/b/shots" ||
  fail "one seed played twice gave two runs"
echo "deterministic over $(ls "$data/a/shots" | wc -l) screenshots"
