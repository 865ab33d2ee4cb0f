#!/usr/bin/env bash
# Stage 1's boss attack as the headless runner plays it: once the first
# damage brings the boss under the timeline gate, nothing fires for nine
# steps, the two spirals of the first window release their first bullets on
# step 10, and the first five-way fan leaves on step 40 together with the
# spirals' fourth bullets.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/runner_script.bash"

cat >"$work/input" <<'SCRIPT'
# no-hit switch at the title, a new game, then a short burst at the boss
2 down O
4 up O
10 down Enter
12 up Enter
1600 down C
1800 up C
SCRIPT

"$run" --deliverable game-full-480 --seed 7 --dt-ms 50 --frames 1900 --input "$work/input" \
  >"$work/digest" 2>&1 || { echo "runner failed"; cat "$work/digest"; exit 1; }

awk '
  { for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
    frame = v["frame"] + 0; hp[frame] = v["hp1"] + 0; bullets[frame] = v["bullets"] + 0 }
  END {
    for (f = 1; f <= frame; ++f) if (hp[f] < 1010 && hp[f] > 0) { gate = f; break }
    if (!gate) { print "the boss never came under the timeline gate"; exit 1 }
    fail = 0
    # Step n of the timeline runs on frame gate + n.
    for (n = 1; n <= 9; ++n)
      if (bullets[gate + n] != bullets[gate]) { print "a bullet left before step 10 (step " n ")"; fail = 1 }
    d10 = bullets[gate + 10] - bullets[gate + 9]
    if (d10 != 2) { print "step 10: expected the two spirals first bullets, got " d10; fail = 1 }
    d40 = bullets[gate + 40] - bullets[gate + 39]
    if (d40 != 7) { print "step 40: expected a fan of five and two spiral bullets, got " d40; fail = 1 }
    if (!fail) print "boss timeline from frame " gate ": first spiral bullets on step 10, first fan on step 40"
    exit fail
  }' "$work/digest"
