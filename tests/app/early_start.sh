#!/usr/bin/env bash
# Start pressed as soon as the prepare panel shows, before the intro reaches its pause marker: the
# intro must not then hold for a start that has already come; the run goes on to the win.
set -euo pipefail
huewave="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
printf '{"frame": 30, "click": "Button_Start"}\n' > "$data/start.jsonl"
"$huewave" play --headless --frames 1400 --data-dir "$data/save" --input "$data/start.jsonl" \
  --report "$data/r.json" >/dev/null 2>&1
python3 - "$data/r.json" <<'PY' || { cat "$data/r.json" >&2; exit 1; }
import json, sys
r = json.load(open(sys.argv[1]))
assert r["gameState"] == "GameWin", r["gameState"]
assert r["levels"][0]["result"] == "Win", r["levels"]
PY
echo "early start ok"
