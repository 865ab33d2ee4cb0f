#!/usr/bin/env bash
# How the game's window shares an X server with the rest of a desktop,
# measured from outside on Xvfb without a window manager:
#
#   bash bench/desktop_figures.sh BIN [BIN_B]
#
# BIN is a build's bin/ folder; given a second, each figure is taken for both
# in turn. Figures (game-window-480):
#   copies   how many copies run on one server when the first is started
#            with DISPLAY=:N and one more each with :N.0 and unix:N
#   focus    who has the keyboard after a second copy knocks, while another
#            window (xmessage) had it
#   stderr   lines on stderr per focus loss on a server started with
#            -extension MIT-SCREEN-SAVER (5 losses, a second apart: SDL
#            reports a focus change only once it has held for a moment)
# Needs Xvfb, xdotool and xmessage.
set -u
source "$(dirname "$0")/support/figures.bash"
take_builds "$0" 16 "$@"
work="$(mktemp -d)"
cleanup() {
  for p in $(jobs -p); do kill "$p" 2> /dev/null; done
  wait 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../tests/scripts/support/xserver.bash"
export ZEPHYRON_DIALOGS=stderr SDL_AUDIODRIVER=dummy

# Xvfb on a display of its own, with any more arguments; sets DISPLAY, xvfb.
server() { start_xvfb 1024x768x24 "$@"; }
stop_server() { kill "$xvfb"; wait "$xvfb" 2> /dev/null; }
stop() { kill "$1" 2> /dev/null; wait "$1" 2> /dev/null; }
# An xmessage at the top left (it names no pid on its window); prints its
# pid, then its window.
xmessage_window() { xdotool search --onlyvisible --class Xmessage 2> /dev/null | head -1; }
xmessage_shown() { [ -n "$(xmessage_window)" ]; }
other_window() {
  xmessage -geometry +0+0 "another program" > /dev/null 2>&1 &
  local pid=$!
  wait_for 60 xmessage_shown || return 1
  echo "$pid $(xmessage_window)"
}

copies() {
  local game="$1/game-window-480" n running=1 pids=()
  server
  n="${DISPLAY#:}"
  DISPLAY=":$n" "$game" 2> /dev/null &
  pids+=($!)
  wait_for 60 window_shown $! || { echo "no window"; stop_server; return; }
  for spelling in ":$n.0" "unix:$n"; do
    DISPLAY="$spelling" "$game" 2> /dev/null &
    pids+=($!)
    wait_for 60 ended_or $! window_shown $!
    window_shown $! && running=$((running + 1))
  done
  for p in "${pids[@]}"; do stop "$p"; done
  stop_server
  echo "$running"
}

focus() {
  local game="$1/game-window-480" first other ids who t0
  server
  "$game" 2> /dev/null &
  first=$!
  wait_for 60 window_shown $first || { echo "no window"; stop_server; return; }
  read -r other ids <<< "$(other_window)"
  xdotool windowfocus --sync "$ids"
  t0=$SECONDS
  timeout 60 "$game" 2> /dev/null
  game_has_it() { game_windows $first | grep -qx "$(xdotool getwindowfocus)"; }
  if wait_for 10 game_has_it; then
    who="the game, within $((SECONDS - t0)) s"
  elif [ "$(xdotool getwindowfocus)" = "$ids" ]; then
    who="still xmessage after 10 s"
  else
    who="window $(xdotool getwindowfocus) after 10 s"
  fi
  stop $first
  stop "$other"
  stop_server
  echo "$who"
}

stderr_lines() {
  local game="$1/game-window-480" first other ids gid losses=5
  server -extension MIT-SCREEN-SAVER
  "$game" 2> "$work/stderr" &
  first=$!
  wait_for 60 window_shown $first || { echo "no window"; stop_server; return; }
  read -r other ids <<< "$(other_window)"
  gid="$(game_windows $first | tail -1)"
  for _ in $(seq $losses); do
    xdotool windowfocus --sync "$gid"
    sleep 1
    xdotool windowfocus --sync "$ids"
    sleep 1
  done
  xdotool windowfocus --sync "$gid" key Escape
  wait_for 60 ended $first || stop $first
  stop "$other"
  stop_server
  awk -v n=$losses 'END { printf "%.2f (%d lines)\n", NR / n, NR }' "$work/stderr"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for figure in copies focus stderr_lines; do
  for b in "${bins[@]}"; do
    printf '%-13s %-40s %s\n' "$figure" "$b" "$($figure "$b")"
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
