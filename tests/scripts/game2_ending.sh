#!/usr/bin/env bash
# The ending played from state 4 in the headless runner: the ship flies and
# fires in the first phase, the timeline runs out into the title after about
# 61 seconds, Space leaves from the first frame on, and a frame of every phase
# is a real picture of the layout's size.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/runner_script.bash"

printf '20 down Right\n60 up Right\n30 down Shift\n200 up Shift\n' > "$work/fly.txt"
"$run" --deliverable game-full-600 --start 4 --dt-ms 16 --frames 3900 --input "$work/fly.txt" \
  --png "$work" --png-frames 150,1400,2100,2800,3500 > "$work/ending.txt" || fail "ending run exited $?"

# The last ending frame still runs below 1101 units (18 a second); the next
# one reaches it and leaves for the title.
last="$(grep ' state=4 ' "$work/ending.txt" | tail -1)"
first_title="$(grep -m1 ' state=1 ' "$work/ending.txt")"
last_frame="$(echo "$last" | sed -E 's/^frame=([0-9]+) .*/\1/')"
last_progress="$(echo "$last" | sed -E 's/.* progress=([0-9.]+) .*/\1/')"
[ -n "$first_title" ] || fail "the ending never returned to the title"
echo "$first_title" | grep -q "^frame=$((last_frame + 1)) " || fail "title came at '$first_title' after frame $last_frame"
awk -v p="$last_progress" 'BEGIN { exit !(p < 1101 && p + 0.288 >= 1100.99) }' \
  || fail "left the ending at progress $last_progress"
awk -v f="$last_frame" 'BEGIN { s = (f + 1) * 0.016; exit !(s > 61.0 && s < 61.4) }' \
  || fail "the ending lasted $(((last_frame + 1) * 16)) ms"
# The world is reset on the way out: the title starts from progress 0.
echo "$first_title" | grep -q ' progress=0.000 ' || fail "progress not reset: $first_title"

# One picture per phase, all different, of the 800 x 600 layout.
prev=""
for f in 150 1400 2100 2800 3500; do
  png="$work/frame-$(printf '%06d' $f).png"
  size="$(/usr/bin/identify -format '%w %h' "$png" 2>/dev/null)"
  [ "$size" = "800 600" ] || fail "frame $f png is '$size'"
  sum="$(md5sum < "$png")"
  [ "$sum" != "$prev" ] || fail "frame $f shows the same picture as the phase before"
  prev="$sum"
done

# Space on the first frame leaves at once; the frame before it is the ending.
printf '1 down Space\n' > "$work/space.txt"
"$run" --deliverable game-window-480 --start 4 --frames 3 --input "$work/space.txt" > "$work/space-out.txt" \
  || fail "space run exited $?"
grep -q '^frame=1 state=1 ' "$work/space-out.txt" || fail "Space on frame 1 gave: $(head -1 "$work/space-out.txt")"
printf '200 down Space\n' > "$work/space2.txt"
"$run" --deliverable game-window-480 --start 4 --frames 200 --input "$work/space2.txt" > "$work/space2-out.txt"
grep -q '^frame=199 state=4 ' "$work/space2-out.txt" || fail "left before Space"
grep -q '^frame=200 state=1 ' "$work/space2-out.txt" || fail "Space during play did not leave"

[ $failures -eq 0 ] && echo "ending run: all checks passed"
exit $((failures > 0))
