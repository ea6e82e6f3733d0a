#!/usr/bin/env bash
# One process owns a data folder: while another holds its lock a second game exits with 3 and touches
# nothing, `save pass` and `save reset` refuse, and `save show` still reads. The save tools leave the
# game's Debug.log alone and `save show` creates nothing. A link at Debug.log is replaced, its target
# (outside the folder) left as it was.
set -uo pipefail
huewave="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
data="$tmp/data"
mkdir "$data"
"$huewave" save pass --data-dir "$data" >/dev/null 2>&1 || fail "a first pass on a free folder"
printf 'the log of the run being looked into\n' > "$data/Debug.log"
cp "$data/Debug.log" "$tmp/log.before"
cp "$data/SaveData_1" "$tmp/save.before"

# flock(1) holds the same advisory lock a running game holds.
held() { flock "$data/huewave.lock" "$@"; }
held "$huewave" play --headless --frames 5 --data-dir "$data" 2>"$tmp/err"
[ $? = 3 ] || fail "a second game did not exit 3"
grep -q "is in use by another game" "$tmp/err" || fail "the second game did not say why: $(cat "$tmp/err")"
for tool in pass reset; do
  held "$huewave" save "$tool" --data-dir "$data" >/dev/null 2>"$tmp/err" && fail "save $tool ran on a held folder"
  grep -q "in use by another game.*nothing changed" "$tmp/err" || fail "save $tool did not say why"
done
held "$huewave" save show --data-dir "$data" >"$tmp/shown" 2>/dev/null || fail "save show refused to read"
grep -q '"currentLevelID": 3010102' "$tmp/shown" || fail "save show did not read the saved record"
cmp -s "$data/SaveData_1" "$tmp/save.before" || fail "the held folder's save changed"
cmp -s "$data/Debug.log" "$tmp/log.before" || fail "a second game or a save tool truncated Debug.log"
"$huewave" save show --data-dir "$data" >/dev/null 2>&1
"$huewave" save pass --data-dir "$data" >/dev/null 2>&1 || fail "a pass on the free folder again"
cmp -s "$data/Debug.log" "$tmp/log.before" || fail "the save tools truncated Debug.log"

"$huewave" save show --data-dir "$tmp/none" >/dev/null 2>&1 || fail "save show of an empty place"
[ -e "$tmp/none" ] && fail "save show created the folder it read"

printf 'outside\n' > "$tmp/outside.txt"
ln -sf "$tmp/outside.txt" "$data/Debug.log"
"$huewave" play --headless --frames 3 --data-dir "$data" >/dev/null 2>&1 || fail "a game after the others ended"
[ "$(cat "$tmp/outside.txt")" = outside ] || fail "the link's target outside the folder was written"
[ -f "$data/Debug.log" ] && [ ! -L "$data/Debug.log" ] && [ -s "$data/Debug.log" ] || fail "no log file of its own"
echo "data folder ok"
