#!/bin/bash
# A run that ends early (an input script that cannot be read) exits 2 every time, never with a
# signal: the threads started at start-up end before the process's exit handlers run.
set -u
huewave="$1"
runs="${2:-20}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for i in $(seq "$runs"); do
  "$huewave" play --headless --frames 10 --input "$data/missing.jsonl" --data-dir "$data/d" >/dev/null 2>&1
  rc=$?
  if [ "$rc" != 2 ]; then
    echo "run $i of $runs exited $rc, not 2"
    exit 1
  fi
done
echo "$runs runs exited 2"
