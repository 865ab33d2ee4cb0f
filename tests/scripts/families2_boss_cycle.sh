#!/usr/bin/env bash
# Stage 2's boss attack through one whole 2300-step timeline cycle, as the
# headless runner plays it with hits ignored: the volley is held only until
# the boss comes under the timeline gate, so the boss lives through the
# cycle. Step n of the timeline runs on frame gate + n.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/runner_script.bash"

# The boss first drops under 980 on frame 2060 of this run; the shots already
# in flight wear it down a little further, never near 0.
printf '5 down N\n2059 up N\n' >"$work/input"
"$run" --deliverable game-window-480 --seed 7 --dt-ms 16 --frames 4400 --every 1 \
  --start 3 --no-death 1 --input "$work/input" >"$work/digest" 2>&1 \
  || { echo "runner failed"; cat "$work/digest"; exit 1; }

awk '
  { for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
    f = v["frame"] + 0; last = f
    state[f] = v["state"] + 0; hp[f] = v["hp2"] + 0; b[f] = v["bullets"] + 0
    if (!gate && hp[f] < 980 && hp[f] > 0) gate = f }
  END {
    if (!gate) { print "the boss never came under the timeline gate"; exit 1 }
    if (last < gate + 2301) { print "the run ended before a whole cycle"; exit 1 }
    fail = 0
    for (n = 0; n <= 2301; ++n) {
      f = gate + n
      if (state[f] != 3 || !(hp[f] > 0 && hp[f] < 980)) {
        print "step " n ": state " state[f] " hp " hp[f] ", not the boss fight under its gate"; fail = 1; break }
    }
    # The first steps of every cycle: the nine small groups, 25 bullets.
    if (b[gate + 1] - b[gate] != 25) { print "step 1: expected 25 small drops, got " b[gate + 1] - b[gate]; fail = 1 }
    # Nothing else fires before the arcs open at step 200; the small groups
    # called again on steps 2 to 30 are still falling and do not re-arm.
    for (n = 2; n < 200; ++n)
      if (b[gate + n] > b[gate + n - 1]) { print "step " n ": a bullet left before the arcs"; fail = 1; break }
    # Step 300: both whips, seven segments each.
    if (b[gate + 300] - b[gate + 299] != 14) { print "step 300: expected two whips, got " b[gate + 300] - b[gate + 299]; fail = 1 }
    # Step 350: twelve idle volley pools launch five bullets each.
    if (b[gate + 350] - b[gate + 349] != 60) { print "step 350: expected 60 volley bullets, got " b[gate + 350] - b[gate + 349]; fail = 1 }
    # The cycle closes on step 2300; the next step is step 1 again.
    if (b[gate + 2301] - b[gate + 2300] != 25) {
      print "step 2301: expected the next cycle'"'"'s 25 small drops, got " b[gate + 2301] - b[gate + 2300]; fail = 1 }
    if (!fail) print "stage 2 boss cycle from frame " gate ": small drops, whips, volleys, and the wrap after 2300 steps"
    exit fail
  }' "$work/digest"
