#!/usr/bin/env bash
# A deliverable under Xvfb draws its title picture through the object table
# and shows it: the window holds the picture file's own pixels (exactly at
# 32 bits per pixel; within the 5:6:5 rounding in the 16-bit fullscreen build).
set -u
bin="$1"
work="$(mktemp -d)"
xvfb="" gpid=""
cleanup() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null && wait "$gpid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
source "$(dirname "${BASH_SOURCE[0]}")/support/xserver.bash"
start_xvfb 640x480x24

/usr/bin/convert "$bin/IMAGE/TITLEC.BMP" "$work/title.png"

# deliverable, capture (window or whole screen), crop of the title in the capture, peak error allowed
for row in "game-window-480 window 360x480+0+0 0" "game-full-480 root 360x480+140+0 0.03"; do
  set -- $row
  name="$1" what="$2" crop="$3" peak="$4"
  ZEPHYRON_DIALOGS=stderr "$bin/$name" > "$work/$name.log" 2>&1 &
  gpid=$!
  win=""
  find_window() { win="$(xdotool search --onlyvisible --pid "$gpid" 2>/dev/null | head -1)"; [ -n "$win" ]; }
  if ! wait_for 60 find_window; then
    fail "$name: no window"
  else
    # Loading every picture comes first: look until the title shows, for a
    # minute at most, and judge the last look.
    target="$win"
    [ "$what" = root ] && target=root
    verdict="no screenshot"
    title_shown() {
      /usr/bin/import -window "$target" "$work/$name.png" 2>/dev/null || return 1
      /usr/bin/convert "$work/$name.png" -crop "$crop" +repage "$work/$name-title.png"
      size="$(/usr/bin/identify -format '%w %h' "$work/$name-title.png" 2>/dev/null)"
      if [ "$size" != "360 480" ]; then
        verdict="captured title is '$size'"
        return 1
      fi
      differing="$(/usr/bin/compare -metric AE "$work/$name-title.png" "$work/title.png" null: 2>&1)"
      error="$(/usr/bin/compare -metric PAE "$work/$name-title.png" "$work/title.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')"
      if [ "$peak" = 0 ]; then
        verdict="$differing pixels differ from the picture file"
        [ "$differing" = 0 ] && verdict=""
      else
        verdict="peak error $error above $peak"
        awk -v e="$error" -v p="$peak" 'BEGIN { exit !(e <= p) }' || return 1
        # A 16-bit frame cannot match 8-bit art exactly.
        verdict="matches the 8-bit file exactly: not a 16-bit frame"
        [ "$differing" != 0 ] && verdict=""
        return 0  # the title is up: its verdict stands
      fi
      [ -z "$verdict" ]
    }
    wait_for 60 title_shown
    [ -z "$verdict" ] || fail "$name: $verdict"
  fi
  kill "$gpid" 2>/dev/null
  wait "$gpid" 2>/dev/null
  gpid=""
done
sanitizer_reports

[ $failures -eq 0 ] && echo "deliverable display: all checks passed"
exit $((failures > 0))
