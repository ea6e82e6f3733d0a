#!/usr/bin/env bash
# A save that fails is not a clean run: the headless game exits 1, says so on stderr, and the report's
# saveErrors holds the count and the reason. Here the unreadable main copy cannot be moved aside
# (every slot beside it is a folder that a file cannot replace), so it is not written over.
set -uo pipefail
huewave="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; cat "$data/r.json" >&2 2>/dev/null; exit 1; }
printf 'damaged' > "$data/SaveData_1"
for slot in corrupt corrupt.2 corrupt.3; do mkdir -p "$data/SaveData_1.$slot/kept"; done
"$huewave" play --headless --frames 30 --data-dir "$data" --report "$data/r.json" >/dev/null 2>"$data/err"
rc=$?
[ "$rc" = 1 ] || fail "exit $rc after a failed save"
grep -q "save of the progress failed" "$data/err" || fail "stderr does not say a save failed"
tr -d ' \n' < "$data/r.json" > "$data/flat.json"
grep -q '"saveErrors":{"count":1,"messages":\["themaincopywasnotwritten' "$data/flat.json" ||
  fail "the report's saveErrors"
[ "$(cat "$data/SaveData_1")" = damaged ] || fail "the unreadable copy was written over"

# A clean run reports no failure and exits 0.
rm -rf "$data/clean" && mkdir "$data/clean"
"$huewave" play --headless --frames 30 --data-dir "$data/clean" --report "$data/r.json" >/dev/null 2>&1 ||
  fail "a clean run did not exit 0"
tr -d ' \n' < "$data/r.json" | grep -q '"saveErrors":{"count":0,"messages":\[\]}' || fail "a clean run's saveErrors"
echo "save failure ok"
