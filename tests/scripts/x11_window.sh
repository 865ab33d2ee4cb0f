#!/usr/bin/env bash
# starts-deliverable
# The real window under its own Xvfb: a windowed build opens a 360x480 client
# area titled ZEPHYRON and draws; a second copy brings the first back and
# exits 0 without a window; Esc ends the program with 0. A fullscreen build
# covers the screen and draws its first frames (it does not wait forever for
# an activation).
set -u
bin="$1"
work="$(mktemp -d)"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Our own server on a free display number, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
cleanup() {
  for p in $(jobs -p); do [ "$p" != "$xvfb" ] && kill "$p" 2> /dev/null; done
  kill "$xvfb" 2> /dev/null
  wait 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export ZEPHYRON_DIALOGS=stderr SDL_AUDIODRIVER=dummy

# Waits for the game's window and prints its id. The renderer may replace the
# first window it is given, so the id counts once it has held for a second.
window_of() {
  local id="" last=""
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name '^ZEPHYRON$' 2> /dev/null | tail -1)"
    if [ -n "$id" ] && [ "$id" = "$last" ]; then echo "$id"; return 0; fi
    last="$id"
    sleep 0.5
  done
  return 1
}
info() { xwininfo -id "$1" | sed -n "s/^ *$2: *//p"; }
brightness() { import -window root "$work/shot.png" 2> /dev/null &&
  /usr/bin/convert "$work/shot.png" -format '%[fx:int(mean*1000)]' info:; }
# Whether the screen shows a picture within 15 s (sanitizer builds start slowly).
drawn() {
  for _ in $(seq 30); do
    [ "$(brightness)" -gt 5 ] && return 0
    sleep 0.5
  done
  return 1
}
# Waits for a background program to end; its exit status, or 124 after 10 s.
wait_exit() {
  for _ in $(seq 100); do
    kill -0 "$1" 2> /dev/null || { wait "$1"; return $?; }
    sleep 0.1
  done
  kill "$1"; wait "$1" 2> /dev/null; return 124
}
press_escape() {  # the pointer over the window gives it the keyboard (no window manager)
  xdotool mousemove --window "$1" 20 20 && xdotool key Escape
}

# --- windowed ---
"$bin/game-window-480" 2> "$work/first.log" &
first=$!
id="$(window_of)" || fail "no window appeared"
if [ -n "${id:-}" ]; then
  [ "$(info "$id" Width)x$(info "$id" Height)" = "360x480" ] ||
    fail "client area $(info "$id" Width)x$(info "$id" Height)"
  drawn || fail "the window stays black"

  # Hide it; a second copy must bring it back and leave without a window.
  xdotool windowunmap --sync "$id"
  timeout 10 "$bin/game-window-480" 2> "$work/second.log"
  status=$?
  [ $status -eq 0 ] || fail "second copy exited $status"
  for _ in $(seq 50); do [ "$(info "$id" 'Map State')" = IsViewable ] && break; sleep 0.1; done
  [ "$(info "$id" 'Map State')" = IsViewable ] || fail "first copy did not come back"
  [ "$(xdotool search --onlyvisible --name '^ZEPHYRON$' | wc -l)" -eq 1 ] || fail "the second copy made a window"

  press_escape "$id"
  wait_exit "$first"
  status=$?
  [ $status -eq 0 ] || fail "Esc ended the windowed build with $status"
fi

# --- fullscreen, both variants ---
for d in game-full-480 game-full-600-free; do
  "$bin/$d" 2> "$work/$d.log" &
  pid=$!
  id="$(window_of)" || fail "$d: no window appeared"
  [ -z "${id:-}" ] && continue
  [ "$(info "$id" Width)x$(info "$id" Height)" = "1024x768" ] ||
    fail "$d covers $(info "$id" Width)x$(info "$id" Height)"
  drawn || fail "$d never drew a frame"
  press_escape "$id"
  wait_exit "$pid"
  status=$?
  [ $status -eq 0 ] || fail "Esc ended $d with $status"
done

if grep -l 'ERROR: \(Address\|Leak\)Sanitizer\|runtime error' "$work"/*.log; then
  fail "sanitizer reports"
  cat "$work"/*.log >&2
fi
[ $failures -eq 0 ] && echo "x11 window: all checks passed"
exit $((failures > 0))
