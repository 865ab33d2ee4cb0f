#!/usr/bin/env bash
# Stage 3's boss attack through one whole 4900-step timeline cycle and into
# the next, played by the headless runner from the stage start, no-hit: the
# volley is held only until the boss is under the timeline gate, so it lives
# through the cycle. Nothing fires before the fan-B members' 20th emitter call
# (step 49); the six stepped streams release their first shots together on
# step 1512; in the next cycle their counters resume where the last window
# left them (391 calls: 91 after two wraps), so the first shots come on step
# 1511. Set ZEPHYRON_PNG_DIR to keep a picture of each phase.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/runner_script.bash"

printf '2 down N\n850 up N\n' > "$work/in.txt"
frames=7300
png=()
if [ -n "${ZEPHYRON_PNG_DIR:-}" ]; then
  mkdir -p "$ZEPHYRON_PNG_DIR"
  png=(--png "$ZEPHYRON_PNG_DIR" --png-frames 913,973,1133,1563,1963,2103,2213,2563,3063,4113,5463,5763,5823)
fi
"$run" --deliverable game-window-480 --seed 11 --dt-ms 16 --frames $frames --start 6 \
  --no-death 1 --input "$work/in.txt" "${png[@]}" > "$work/digest" 2>&1 \
  || { echo "runner failed"; tail -3 "$work/digest"; exit 1; }

awk -v frames=$frames '
  { for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
    f = v["frame"] + 0; hp[f] = v["hp3"] + 0; b[f] = v["bullets"] + 0; st[f] = v["state"] + 0
    lives[f] = v["lives"] + 0 }
  END {
    for (f = 1; f <= frames; ++f) if (hp[f] < 780) { gate = f; break }
    if (!gate) { print "the boss never came under the timeline gate"; exit 1 }
    fail = 0
    # Step n of the timeline runs on frame gate + n; the cycle restarts after 4900.
    for (f = gate; f <= frames; ++f) {
      if (st[f] != 6 || hp[f] <= 0 || hp[f] >= 780 || lives[f] != lives[gate]) {
        print "frame " f ": state " st[f] ", hp " hp[f] ", lives " lives[f]; fail = 1; break }
    }
    for (n = 1; n <= 48; ++n)
      if (b[gate + n] != 0) { print "a bullet flew before step 49 (step " n ")"; fail = 1; break }
    if (b[gate + 49] != 6) { print "step 49: expected two 3-way fans, got " b[gate + 49]; fail = 1 }
    s = gate + 1510
    if (b[s + 1] != b[s] || b[s + 2] - b[s + 1] != 6) {
      print "cycle 1: streams " b[s] ", " b[s + 1] ", " b[s + 2] " on steps 1510 to 1512"; fail = 1 }
    s = gate + 4900 + 1509
    if (b[s + 1] != b[s] || b[s + 2] - b[s + 1] != 6) {
      print "cycle 2: streams " b[s] ", " b[s + 1] ", " b[s + 2] " on steps 1509 to 1511"; fail = 1 }
    most = 0
    for (n = 1; n <= 4900; ++n) if (b[gate + n] > most) most = b[gate + n]
    if (most < 100) { print "at most " most " bullets at once in a whole cycle"; fail = 1 }
    if (!fail) print "boss 3 cycle from frame " gate ": first fans on step 49, streams on 1512 then 1511, up to " most " bullets"
    exit fail
  }' "$work/digest"
