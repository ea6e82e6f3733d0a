#!/usr/bin/env bash
# A short soak: the bot plays LEVELS levels in one headless process that draws, the levels cycling,
# figures every EVERY:   soak.sh HUEWAVE LEVELS EVERY [RSS_MARGIN_KB]
# EVERY is a multiple of the five levels, so every sample is taken at the same level's end. From the
# end of the first cycle on, GPU names by kind, live render resources and live engine objects stay
# exactly where they were; resident memory stays within a margin.
# The frame is small: what is counted does not depend on its size, and the rasteriser's time does.
set -euo pipefail
huewave="$1"
levels="$2"
every="$3"
margin="${4:-16384}"
# Under AddressSanitizer resident memory is the sanitizer's: it holds freed blocks in quarantine.
# There the counts are checked and memory is not.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  echo "AddressSanitizer: resident memory not checked"
  margin=-1
fi
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$huewave" play --headless --autoplay --cycle-levels --levels "$levels" --frames $((levels * 4000)) --soak-every "$every" \
  --size 270x480 --data-dir "$data/save" --report "$data/r.json" > "$data/out.log" 2>&1 || { tail -20 "$data/out.log" >&2; exit 1; }
grep '^soak ' "$data/out.log" || true
python3 - "$data/out.log" "$levels" "$every" "$margin" "$data/r.json" <<'PY'
import json, sys
log, levels, every, margin = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
played = [l["scene"] for l in json.load(open(sys.argv[5]))["levels"]]
assert played == [f"Level_{i % 5 + 1}" for i in range(levels)], ("the levels did not cycle", played)
rows = []
for line in open(log, errors="replace"):
    if line.startswith("soak "):
        rows.append({k: int(v) for k, v in (f.split("=") for f in line.split()[1:])})
assert [r["levels"] for r in rows] == list(range(every, levels + 1, every)), ("samples", rows)
settled = [r for r in rows if r["levels"] >= 5]
assert len(settled) >= 2, ("too few samples past the first cycle", rows)
first = settled[0]
for r in settled[1:]:
    for key in ("textures", "targets", "buffers", "programs", "resources", "objects"):
        assert r[key] == first[key], f"{key} grew from {first[key]} at level {first['levels']} to {r[key]} at {r['levels']}"
    assert margin < 0 or r["rss_kb"] - first["rss_kb"] <= margin, (
        f"resident memory grew by {r['rss_kb'] - first['rss_kb']} kB from level {first['levels']} to {r['levels']}")
print(f"soak flat over levels {first['levels']}..{settled[-1]['levels']}")
PY
