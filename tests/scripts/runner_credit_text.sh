#!/usr/bin/env bash
# The runner draws text with the real fonts, as the game's window does: a PNG
# of the ending's credits shows each credit line as glyphs in its box, not as
# the test backend's placeholder bars (one solid bar per character, every
# inked column covering the same rows).
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/runner_script.bash"

# The credits run from ending time 501 to 700 (18 a second); frame 2100 at
# 16 ms lies in the middle. Seven lines of 12-pixel text, white on a navy box,
# from (OX + 60, 180) every 20 pixels; OX is 0 in the 360-wide layout.
"$run" --deliverable game-window-480 --start 4 --dt-ms 16 --frames 2100 --every 2100 \
  --png "$work" --png-frames 2100 > "$work/digest.txt" || fail "ending run exited $?"
grep -q '^frame=2100 state=4 ' "$work/digest.txt" || fail "frame 2100 is not the ending: $(cat "$work/digest.txt")"
png="$work/frame-002100.png"

for line in 0 1 2 3 4 5 6; do
  y=$((180 + 20 * line))
  /usr/bin/convert "$png" -crop "300x12+60+$y" +repage txt:- 2> /dev/null > "$work/line.txt" \
    || { fail "cannot read line $line of $png"; continue; }
  # Per column: which of the 12 rows are ink (white); per line: box pixels
  # (navy or white), ink pixels and how many different column patterns.
  verdict="$(awk -F'[,: ()]+' '
    NR > 1 {
      x = $1; y = $2; r = $3; g = $4; b = $5
      if (r == 0 && g == 0 && b == 128) box++
      else if (r == 255 && g == 255 && b == 255) { box++; ink++; col[x] = col[x] "r" y }
    }
    END {
      for (x in col) if (!(col[x] in seen)) { seen[col[x]] = 1; patterns++ }
      printf "%d %d %d\n", box, ink, patterns
    }' "$work/line.txt")"
  read -r box ink patterns <<< "$verdict"
  [ "$box" -ge $((12 * 30)) ] || { fail "line $line: no text box ($box box pixels)"; continue; }
  # Glyphs leave most of the box clear and their columns differ: strokes,
  # bowls, dots and descenders. Bars give two patterns (clear and solid).
  [ "$ink" -ge $((box / 12)) ] && [ "$ink" -le $((box / 2)) ] \
    || fail "line $line: $ink ink pixels in a box of $box"
  [ "$patterns" -ge 12 ] || fail "line $line: only $patterns different ink columns, not glyphs"
done

[ $failures -eq 0 ] && echo "runner credit text: all checks passed"
exit $((failures > 0))
