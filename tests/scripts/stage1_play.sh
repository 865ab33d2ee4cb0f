#!/usr/bin/env bash
# Stage 1 played from the title by the headless runner: O (no hit ends the
# run), Enter, the volley held; the waves, the boss window, the boss worn down
# by the volley, its seven-second defeat and the switch into stage 2.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/runner_script.bash"

printf '5 down O\n6 up O\n10 down Enter\n11 up Enter\n40 down N\n' > "$work/in.txt"
frames=7504  # far short of the time-out (10000 progress is over 31000 frames)
every=8      # hashing every frame would cost more than playing it in the sanitised build
"$run" --deliverable game-window-480 --seed 7 --dt-ms 16 --frames $frames --every $every --input "$work/in.txt" \
  > "$work/digest.txt" || fail "runner exited $?"

# One line every $every frames: frame state progress hp1 bullets, as bare numbers.
digest_columns "$work/digest.txt" frame state progress hp1 bullets > "$work/f.txt"

awk -v frames=$frames '
  BEGIN { stage = 0; windowOpen = 0; lastHp = 1020; deadAt = 0; switchAt = 0; busy = 0 }
  $2 == 2 && stage == 0 { stage = 2 }
  $2 == 2 {
    if ($3 <= 1460 && $4 != 1020) { print "FAIL: boss hp " $4 " before its window at frame " $1; bad = 1 }
    if ($3 > 1460) windowOpen = 1
    if ($4 > lastHp + 0) { print "FAIL: boss hp rose to " $4 " at frame " $1; bad = 1 }
    lastHp = $4
    if ($4 <= 0 && deadAt == 0) deadAt = $1
    if ($5 > 0 && windowOpen) busy = 1
  }
  $2 == 3 && switchAt == 0 { switchAt = $1; if (lastHp > 0) { print "FAIL: switched with hp " lastHp; bad = 1 } }
  END {
    if (stage != 2) { print "FAIL: Enter did not start stage 1"; bad = 1 }
    if (!windowOpen) { print "FAIL: the boss window never opened"; bad = 1 }
    if (!busy) { print "FAIL: no enemy bullet flew during the boss fight"; bad = 1 }
    if (deadAt == 0) { print "FAIL: the volley never destroyed the boss"; bad = 1 }
    if (switchAt == 0) { print "FAIL: no switch to stage 2 within " frames " frames"; bad = 1 }
    # The defeat runs 7 s at 16 ms a frame: 70 / 0.16 steps, each end seen
    # up to 7 frames late in the sampled lines.
    else if (switchAt - deadAt < 430 || switchAt - deadAt > 446) {
      print "FAIL: defeat took " switchAt - deadAt " frames, not about 438"; bad = 1 }
    if (!bad) print "stage 1: boss destroyed by frame " deadAt ", stage 2 by frame " switchAt
    exit bad
  }' "$work/f.txt" || failures=$((failures + 1))

# The switch resets the stage: stage 2 starts at progress 0 with every boss at full hp.
grep -m1 ' state=3 ' "$work/digest.txt" | grep -q 'progress=0.000 .*hp1=1020.00 hp2=1000.00' \
  || fail "stage 2 did not start from a reset world: $(grep -m1 ' state=3 ' "$work/digest.txt")"

[ $failures -eq 0 ] && echo "stage1 play: all checks passed"
exit $((failures > 0))
