#!/usr/bin/env bash
# Stage 3 played by the headless runner from its own start, no-hit, the volley
# held: the boss waits above, comes down, is worn down by the volley, its
# seven-second defeat stops nothing it did not start, and the game switches
# into the ending behind the 60-frame transition.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/runner_script.bash"

printf '2 down N\n' > "$work/in.txt"
frames=3200  # far short of the time-out (11000 progress is over 40000 frames)
every=8
"$run" --deliverable game-window-480 --seed 11 --dt-ms 16 --frames $frames --every $every \
  --start 6 --no-death 1 --input "$work/in.txt" > "$work/digest.txt" || fail "runner exited $?"

# frame state progress hp3 bullets lives, as bare numbers.
digest_columns "$work/digest.txt" frame state progress hp3 bullets lives > "$work/f.txt"

awk -v frames=$frames '
  BEGIN { lastHp = 1000; hitAt = 0; deadAt = 0; endingAt = 0; busy = 0; lives = -1 }
  $2 == 6 {
    if ($4 > lastHp + 0) { print "FAIL: boss hp rose to " $4 " at frame " $1; bad = 1 }
    if ($4 < 1000 && hitAt == 0) hitAt = $1
    lastHp = $4
    if ($4 <= 0 && deadAt == 0) deadAt = $1
    if ($5 > 0) busy = 1
    if (lives < 0) lives = $6
    if ($6 != lives) { print "FAIL: lives changed to " $6 " at frame " $1 " in a no-hit run"; bad = 1 }
  }
  $2 == 4 && endingAt == 0 { endingAt = $1; if (lastHp > 0) { print "FAIL: ending with hp " lastHp; bad = 1 } }
  END {
    # The boss waits above the playfield for 3 s, then needs 4.5 s to come down.
    if (hitAt == 0) { print "FAIL: the volley never reached the boss"; bad = 1 }
    else if (hitAt < 300) { print "FAIL: the boss was hit at frame " hitAt ", before it came down"; bad = 1 }
    if (!busy) { print "FAIL: no enemy bullet flew during the boss fight"; bad = 1 }
    if (deadAt == 0) { print "FAIL: the volley never destroyed the boss"; bad = 1 }
    if (endingAt == 0) { print "FAIL: no switch to the ending within " frames " frames"; bad = 1 }
    # The defeat runs 7 s at 16 ms a frame: 70 / 0.16 steps, each end seen
    # up to 7 frames late in the sampled lines.
    else if (endingAt - deadAt < 430 || endingAt - deadAt > 446) {
      print "FAIL: defeat took " endingAt - deadAt " frames, not about 438"; bad = 1 }
    if (!bad) print "stage 3: first hit at frame " hitAt ", boss destroyed by frame " deadAt ", ending by frame " endingAt
    exit bad
  }' "$work/f.txt" || failures=$((failures + 1))

# The switch resets the stage: the ending starts with every boss at full hp.
grep -m1 ' state=4 ' "$work/digest.txt" | grep -q 'hp1=1020.00 hp2=1000.00 hp3=1000.00' \
  || fail "the ending did not start from a reset world: $(grep -m1 ' state=4 ' "$work/digest.txt")"

[ $failures -eq 0 ] && echo "stage3 play: all checks passed"
exit $((failures > 0))
