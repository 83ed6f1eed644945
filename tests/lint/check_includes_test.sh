#!/usr/bin/env bash
# The include check passes on the real tree and fails on a planted upward include.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
check="$here/scripts/check-includes"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$check" "$here" || fail "the tree itself breaks the include order"

make_tree() {
  rm -rf "$work/t"; mkdir -p "$work/t/src/engine" "$work/t/src/board" "$work/t/src/actors"
  printf 'Include order, lowest first: `engine`, `board`, `actors`.\n' >"$work/t/README.md"
  printf '#include "engine/Node.h"\n' >"$work/t/src/board/Grid.cpp"
  printf '#include "board/Grid.h"\n#include "actors/Other.h"\n' >"$work/t/src/actors/Motor.cpp"
}

make_tree
"$check" "$work/t" 2>/dev/null || fail "a tree that follows the order was refused"

make_tree
printf '#include <vector>\n  #include "actors/Motor.h"\n' >"$work/t/src/board/Level.cpp"
if out=$("$check" "$work/t" 2>&1); then fail "an upward include passed"; fi
grep -q 'src/board/Level.cpp:2: includes actors' <<<"$out" || fail "no file and line in: $out"

make_tree
mkdir -p "$work/t/src/extra"
if "$check" "$work/t" 2>/dev/null; then fail "a folder missing from the order passed"; fi

make_tree
printf 'no order here\n' >"$work/t/README.md"
if "$check" "$work/t" 2>/dev/null; then fail "a README without the order passed"; fi
