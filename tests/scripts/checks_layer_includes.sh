#!/usr/bin/env bash
# The include check holds every file the build can include to the layers'
# rule, not only the .cpp and .h ones: a fragment (.inc), a .hpp header or a
# file with no usual name that a source includes, each carrying an include
# that runs upward or names a backend library, is named with its line, and a
# tree that keeps the rule passes. The tree is a small one of its own, in a
# git work tree as the project's is, with its files not yet added.
set -u
src="$2"
check="$src/tests/checks/layer_includes.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

tree="$work/tree"
put() { mkdir -p "$tree/$(dirname "$1")" && printf '%s\n' "${@:2}" > "$tree/$1"; }
git init -q "$tree"
put engine/Draw.h '#pragma once'
put stage1/Stage1.h '#pragma once'
put stage2/Stage2.h '#pragma once'
put game/Hud.cpp '#include "engine/Draw.h"' '#include "Looks.inc"' '#include "Rows"'
put game/Looks.inc '#include "engine/Draw.h"'
put game/Rows '#include "../engine/Draw.h"'
put platform/File.cpp '#include "platform/Shared.hpp"'
put platform/Shared.hpp '#include <string.h>'

bash "$check" "$tree" > "$work/clean.txt" 2>&1 ||
  fail "a tree that keeps the rule was refused: $(cat "$work/clean.txt")"

# The same includes, each fragment now reaching where its layer may not.
put game/Looks.inc '#include "engine/Draw.h"' '#include "stage1/Stage1.h"'
put game/Rows '#include "../engine/Draw.h"' '' '  #  include "../stage2/Stage2.h"'
put platform/Shared.hpp '#include <string.h>' '#include <SDL.h>'
bash "$check" "$tree" > "$work/broken.txt" 2>&1 && fail "a tree that breaks the rule passed"
for expected in 'game/Looks.inc:2: game may not include stage1' \
  'game/Rows:3: game may not include stage2' \
  'platform/Shared.hpp:2: platform may not include SDL'; do
  grep -qF "$expected" "$work/broken.txt" || fail "not named: $expected"
done
[ "$(grep -c 'may not include' "$work/broken.txt")" = 3 ] ||
  fail "named other than the three: $(cat "$work/broken.txt")"

[ $failures -eq 0 ] || exit 1
echo "layer includes check: fragments and headers of every name are held to the rule"
