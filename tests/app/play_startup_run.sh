#!/usr/bin/env bash
# From a fresh start through the start-up: the intro of the first level holds at its pause marker
# while the prepare panel waits, and the start button resumes it; the run then ends in the win.
set -euo pipefail
huewave="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $2" >&2; cat "$1" >&2 || true; exit 1; }

"$huewave" play --headless --frames 600 --data-dir "$data/a" --report "$data/a.json" >/dev/null 2>&1
python3 - "$data/a.json" <<'PY' || fail "$data/a.json" "the intro did not hold at its pause marker"
import json, sys
r = json.load(open(sys.argv[1]))
run = r["run"]
assert r["gameState"] == "GamePrepare", r["gameState"]
assert run["timeline"]["index"] == 0 and run["timeline"]["state"] == "Paused", run
assert abs(run["timeline"]["time"] - 1.5) < 0.05, run
assert run["nodeMove"][2] == 0, run
PY

printf '{"frame": 620, "click": "Button_Start"}\n' > "$data/start.jsonl"
"$huewave" play --headless --frames 1900 --data-dir "$data/b" --input "$data/start.jsonl" \
  --report "$data/b.json" >/dev/null 2>&1
python3 - "$data/b.json" <<'PY' || fail "$data/b.json" "the started run did not end in the win"
import json, sys
r = json.load(open(sys.argv[1]))
run = r["run"]
assert r["gameState"] == "GameWin", r["gameState"]
assert run["timeline"]["index"] == 2, run
assert 166 <= run["nodeMove"][2] < 184, run
PY
echo "start-up run ok"
