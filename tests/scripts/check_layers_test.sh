#!/usr/bin/env bash
# Runs scripts/check-layers on small trees, each breaking the order in one way, and expects it to fail
# naming the fault; a tree that keeps the order passes.
# usage: check_layers_test.sh CHECK_SCRIPT WORK_DIR
set -euo pipefail
check="$1"
work="$2"
failures=0

# A tree of three layers, low < mid < top; each library links the one below it.
base_tree() {
  local t="$1"
  rm -rf "$t"
  mkdir -p "$t/low" "$t/mid" "$t/top"
  printf '# Conventions\n## Layers\n1. `low/`\n2. `mid/`,\n   `top/`: the top\n## Next\n1. `late/`\n' \
    >"$t/CONVENTIONS.md"
  echo 'huewave_library(low)' >"$t/low/CMakeLists.txt"
  echo 'huewave_library(mid DEPS low)' >"$t/mid/CMakeLists.txt"
  printf 'huewave_library(top\n  DEPS mid)\n' >"$t/top/CMakeLists.txt"
  echo '#pragma once' >"$t/low/Low.h"
  printf '#include "low/Low.h"\n#include <vector>\n#include "Mid.h"\n' >"$t/mid/Mid.cpp"
  echo '#pragma once' >"$t/mid/Mid.h"
  printf '#include "mid/Mid.h"\n#include "low/Low.h"\n#include "generated/Table.h"\n' >"$t/top/Top.cpp"
}

# expect NAME STATUS PATTERN: the last tree gives exit STATUS and output matching PATTERN.
expect() {
  local name="$1" want="$2" pattern="$3" out status=0
  out="$(bash "$check" "$work/$name" 2>&1)" || status=$?
  if [ "$status" -ne "$want" ] || ! grep -qE -- "$pattern" <<<"$out"; then
    echo "FAIL $name: exit $status (want $want), output:"
    echo "$out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

base_tree "$work/clean"
expect clean 0 '^$'

base_tree "$work/up"
echo '#include "top/Top.h"' >>"$work/up/low/Low.h"
echo '#pragma once' >"$work/up/top/Top.h"
expect up 1 'low/Low.h:2 includes top/Top.h: low/ must not reach up to top/'

# mid/ and top/ are one item of the list: still ordered as written.
base_tree "$work/up-within-an-item"
echo '#include "top/Top.h"' >>"$work/up-within-an-item/mid/Mid.h"
echo '#pragma once' >"$work/up-within-an-item/top/Top.h"
expect up-within-an-item 1 'mid/ must not reach up to top/'

# Two libraries of one layer that include each other.
base_tree "$work/cycle"
mkdir -p "$work/cycle/top/a" "$work/cycle/top/b"
echo 'huewave_library(top_a DEPS top_b)' >"$work/cycle/top/a/CMakeLists.txt"
echo 'huewave_library(top_b DEPS top_a)' >"$work/cycle/top/b/CMakeLists.txt"
echo '#include "top/b/B.h"' >"$work/cycle/top/a/A.h"
echo '#include "top/a/A.h"' >"$work/cycle/top/b/B.h"
expect cycle 1 'libraries include each other: top/(a|b)/ -> top/(a|b)/ -> top/(a|b)/'

base_tree "$work/undeclared"
echo 'huewave_library(top DEPS low)' >"$work/undeclared/top/CMakeLists.txt"
expect undeclared 1 'top/CMakeLists.txt does not link the library of mid/.*top/Top.cpp:1'

# A dependency declared through another library is enough.
base_tree "$work/through"
echo '#include "low/Low.h"' >"$work/through/top/Low2.cpp"
expect through 0 '^$'

base_tree "$work/unlisted"
mkdir -p "$work/unlisted/extra"
echo '#include "low/Low.h"' >"$work/unlisted/extra/Extra.cpp"
expect unlisted 1 'extra/Extra.cpp lies in no folder of the layer order'

# Only the "## Layers" list counts: late/ is listed under another heading.
base_tree "$work/other-heading"
mkdir -p "$work/other-heading/late"
echo '#pragma once' >"$work/other-heading/late/Late.h"
expect other-heading 1 'late/Late.h lies in no folder'

base_tree "$work/test-code"
echo '#include "tests/Fixture.h"' >>"$work/test-code/mid/Mid.cpp"
expect test-code 1 'Mid.cpp:4 includes tests/Fixture.h: libraries never include test'

base_tree "$work/no-list"
echo '# Conventions' >"$work/no-list/CONVENTIONS.md"
expect no-list 1 'no folders .* under "## Layers"'

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
