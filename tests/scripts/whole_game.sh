#!/usr/bin/env bash
# A whole game played by the headless runner: O (no hit), Enter, the volley
# held from then on; stage 1, stage 2 and stage 3 each end with their boss
# destroyed by the volley, the ending follows and runs out into the title.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/runner_script.bash"

printf '5 down O\n6 up O\n10 down Enter\n11 up Enter\n40 down N\n' > "$work/in.txt"
frames=16000  # the title comes back near frame 14700 with this seed
every=8       # hashing every frame would cost more than playing it in the sanitised build
"$run" --deliverable game-window-480 --seed 7 --dt-ms 16 --frames $frames --every $every \
  --input "$work/in.txt" > "$work/digest.txt" || fail "runner exited $?"

# frame state progress score lives hp1 hp2 hp3, as bare numbers.
digest_columns "$work/digest.txt" frame state progress score lives hp1 hp2 hp3 > "$work/f.txt"

awk '
  # The boss of each stage state: its hp column.
  BEGIN { hpCol[2] = 6; hpCol[3] = 7; hpCol[6] = 8; want = "1 2 3 6 4 1"; seen = ""; lives = -1 }
  $2 != state {
    if (state in hpCol && lastHp > 0) { print "FAIL: state " state " ended with its boss at hp " lastHp; bad = 1 }
    if (seen != "" && $3 + 0 > 5) { print "FAIL: state " $2 " began at progress " $3; bad = 1 }
    state = $2; seen = seen (seen == "" ? "" : " ") state; changes = changes " " state "@" $1
  }
  state in hpCol { lastHp = $(hpCol[state]) }
  state == 2 || state == 3 || state == 6 {
    if (lives < 0) lives = $5
    if ($5 != lives) { print "FAIL: lives changed to " $5 " at frame " $1 " in a no-hit game"; bad = 1; lives = $5 }
  }
  END {
    if (seen != want) { print "FAIL: states went " seen ", not " want; bad = 1 }
    if (!bad) print "whole game: state@frame" changes
    exit bad
  }' "$work/f.txt" || failures=$((failures + 1))

# Back at the title the world is new: progress 0, score 0, the high score kept.
title="$(awk '$2 == 4 { ending = 1 } ending && $2 == 1 { print; exit }' "$work/f.txt")"
[ -n "$title" ] || fail "the ending never returned to the title"
echo "$title" | awk '{ exit !($3 == 0 && $4 == 0) }' || fail "the title after the ending did not start fresh: $title"
grep ' state=1 ' "$work/digest.txt" | tail -1 | grep -Eq 'hiscore=[1-9][0-9]{6,}' \
  || fail "the high score of the game was not kept: $(grep ' state=1 ' "$work/digest.txt" | tail -1)"

[ $failures -eq 0 ] && echo "whole game: all checks passed"
exit $((failures > 0))
