#!/usr/bin/env bash
# Stage 2 played by the headless runner from its own start: hits ignored, the
# volley held; the waves, the boss window, the boss worn down by the volley,
# its seven-second defeat and the switch into stage 3 from a reset world.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/runner_script.bash"

printf '5 down N\n' > "$work/in.txt"
frames=4000  # far short of the time-out (11000 progress is over 38000 frames)
every=8      # hashing every frame would cost more than playing it in the sanitised build
"$run" --deliverable game-window-480 --seed 7 --dt-ms 16 --frames $frames --every $every \
  --start 3 --no-death 1 --input "$work/in.txt" > "$work/digest.txt" || fail "runner exited $?"

# One line every $every frames: frame state progress hp2 bullets, as bare numbers.
digest_columns "$work/digest.txt" frame state progress hp2 bullets > "$work/f.txt"

awk -v frames=$frames '
  BEGIN { windowOpen = 0; lastHp = 1000; deadAt = 0; switchAt = 0; busy = 0; waves = 0 }
  NR == 1 && $2 != 3 { print "FAIL: the run did not start in stage 2"; bad = 1 }
  $2 == 3 {
    if ($3 <= 350 && $4 != 1000) { print "FAIL: boss hp " $4 " before its window at frame " $1; bad = 1 }
    if ($3 <= 350 && $5 > 0) waves = 1
    if ($3 > 350) windowOpen = 1
    if ($4 > lastHp + 0) { print "FAIL: boss hp rose to " $4 " at frame " $1; bad = 1 }
    lastHp = $4
    if ($4 <= 0 && deadAt == 0) deadAt = $1
    if ($5 > 0 && windowOpen) busy = 1
  }
  $2 == 6 && switchAt == 0 { switchAt = $1; if (lastHp > 0) { print "FAIL: switched with hp " lastHp; bad = 1 } }
  $2 != 3 && $2 != 6 { print "FAIL: state " $2 " at frame " $1; bad = 1 }
  END {
    if (!waves) { print "FAIL: no enemy shot before the boss window"; bad = 1 }
    if (!windowOpen) { print "FAIL: the boss window never opened"; bad = 1 }
    if (!busy) { print "FAIL: no enemy bullet flew during the boss fight"; bad = 1 }
    if (deadAt == 0) { print "FAIL: the volley never destroyed the boss"; bad = 1 }
    if (switchAt == 0) { print "FAIL: no switch to stage 3 within " frames " frames"; bad = 1 }
    # The defeat runs 7 s at 16 ms a frame: 70 / 0.16 steps, each end seen
    # up to 7 frames late in the sampled lines.
    else if (switchAt - deadAt < 430 || switchAt - deadAt > 446) {
      print "FAIL: defeat took " switchAt - deadAt " frames, not about 438"; bad = 1 }
    if (!bad) print "stage 2: boss destroyed by frame " deadAt ", stage 3 by frame " switchAt
    exit bad
  }' "$work/f.txt" || failures=$((failures + 1))

# The switch resets the stage: stage 3 starts from progress 0 (the first line
# sampled may be up to 7 frames of 0.256 into it) with every boss at full hp.
grep -m1 ' state=6 ' "$work/digest.txt" \
  | awk '{ for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] } }
         END { exit !(NR == 1 && v["progress"] < 1.8 && v["hp1"] == 1020 && v["hp2"] == 1000 && v["hp3"] == 1000) }' \
  || fail "stage 3 did not start from a reset world: $(grep -m1 ' state=6 ' "$work/digest.txt")"

[ $failures -eq 0 ] && echo "stage2 play: all checks passed"
exit $((failures > 0))
