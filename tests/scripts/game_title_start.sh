#!/usr/bin/env bash
# The title as the headless runner shows it: the title picture sits in the
# playfield column, Enter switches to stage 1 on the frame it is read, and the
# title breaks up over the first frames of the stage before the stage shows.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/runner_script.bash"

printf '5 down Enter\n6 up Enter\n' > "$work/in.txt"
# deliverable, W, H, OX, title top
for row in "game-window-480 360 480 0 0" "game-full-600 800 600 220 60"; do
  set -- $row
  name="$1" w="$2" h="$3" ox="$4" top="$5"
  mkdir -p "$work/$name"
  "$run" --deliverable "$name" --seed 11 --frames 40 --input "$work/in.txt" \
    --png "$work/$name" --png-frames 1,6,40 > "$work/$name.txt" || fail "$name: runner exited $?"
  digest="$work/$name.txt"
  field() { sed -n "${1}p" "$digest" | tr ' ' '\n' | sed -n "s/^$2=//p"; }

  for f in 1 2 3 4; do
    [ "$(field $f state)" = 1 ] || fail "$name: frame $f is not the title"
  done
  [ "$(field 1 hash)" = "$(field 4 hash)" ] || fail "$name: the title picture changes"
  [ "$(field 5 state)" = 2 ] || fail "$name: Enter on frame 5 did not switch to stage 1"
  [ "$(field 6 score)" = 0 ] && [ "$(field 6 lives)" = 1 ] && [ "$(field 6 alive)" = 1 ] \
    && [ "$(field 6 hiscore)" = 500 ] || fail "$name: stage 1 did not start from a new game"
  distinct="$(sed -n '6,31p' "$digest" | tr ' ' '\n' | grep '^hash=' | sort -u | wc -l)"
  [ "$distinct" -ge 20 ] || fail "$name: the transition frames do not move ($distinct pictures)"
  sed -n '6,31p' "$digest" | grep -q "hash=$(field 1 hash)\$" && fail "$name: a transition frame is the bare title"

  png="$work/$name/frame-000001.png"
  size="$(/usr/bin/identify -format '%w %h' "$png" 2>/dev/null)"
  [ "$size" = "$w $h" ] || fail "$name: title frame is '$size'"
  # Nothing outside the title's 360 x 480 rectangle, something inside it.
  inside="$(/usr/bin/convert "$png" -crop "360x480+$ox+$top" +repage -format '%[fx:maxima]' info:)"
  [ "$inside" != 0 ] || fail "$name: the title rectangle is black"
  outside="$(/usr/bin/convert "$png" -fill black -draw "rectangle $ox,$top $((ox + 359)),$((top + 479))" \
    -format '%[fx:maxima]' info:)"
  [ "$outside" = 0 ] || fail "$name: the title spills outside its rectangle"
  # The first stage frame still shows the captured title, barely broken up;
  # once the transition is over the stage has replaced it.
  early="$(/usr/bin/compare -metric AE "$png" "$work/$name/frame-000006.png" null: 2>&1)"
  late="$(/usr/bin/compare -metric AE "$png" "$work/$name/frame-000040.png" null: 2>&1)"
  [ "$((early * 3))" -lt "$late" ] || fail "$name: no title transition ($early vs $late pixels changed)"
done

[ $failures -eq 0 ] && echo "title start: all checks passed"
exit $((failures > 0))
