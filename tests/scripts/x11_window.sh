#!/usr/bin/env bash
# The real window under its own Xvfb: a windowed build opens a 360x480 client
# area titled ZEPHYRON and draws; a second copy brings the first back and
# exits 0 without a window; Esc ends the program with 0. A fullscreen build
# covers the screen and draws its first frames (it does not wait forever for
# an activation). Every wait is for an event, with a deadline of a minute.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/xserver.bash"
begin_x_script 1024x768x24
export ZEPHYRON_DIALOGS=stderr SDL_AUDIODRIVER=dummy

info() { xwininfo -id "$1" | sed -n "s/^ *$2: *//p"; }
viewable() { [ "$(info "$1" 'Map State')" = IsViewable ]; }

# --- windowed ---
"$bin/game-window-480" 2> "$work/first.log" &
first=$!
id="$(window_of 2> "$work/why")" || fail "windowed: $(cat "$work/why")"
if [ -n "${id:-}" ]; then
  [ "$(info "$id" Width)x$(info "$id" Height)" = "360x480" ] ||
    fail "client area $(info "$id" Width)x$(info "$id" Height)"

  # Hide it; a second copy must bring it back and leave without a window.
  xdotool windowunmap --sync "$id"
  timeout 60 "$bin/game-window-480" 2> "$work/second.log"
  status=$?
  [ $status -eq 0 ] || fail "second copy exited $status"
  wait_for 60 viewable "$id" || fail "first copy did not come back"
  [ "$(game_windows | wc -l)" -eq 1 ] || fail "the second copy made a window"

  press_escape "$id"
  wait_exit "$first"
  status=$?
  [ $status -eq 0 ] || fail "Esc ended the windowed build with $status"
fi

# --- fullscreen, both variants ---
for d in game-full-480 game-full-600-free; do
  # The last build's picture must be gone before this one can show its own.
  wait_for 60 eval '! screen_drawn' || fail "$d: the screen never cleared"
  "$bin/$d" 2> "$work/$d.log" &
  pid=$!
  id="$(window_of 2> "$work/why")" || { fail "$d: $(cat "$work/why")"; continue; }
  [ "$(info "$id" Width)x$(info "$id" Height)" = "1024x768" ] ||
    fail "$d covers $(info "$id" Width)x$(info "$id" Height)"
  press_escape "$id"
  wait_exit "$pid"
  status=$?
  [ $status -eq 0 ] || fail "Esc ended $d with $status"
done

sanitizer_reports
[ $failures -eq 0 ] && echo "x11 window: all checks passed"
exit $((failures > 0))
