# Sourced by the scripts that watch real windows. start_xvfb needs work (a
# scratch folder): begin_x_script below sets it up with the EXIT trap, or the
# script sets both itself.

# Runs a check every tenth of a second until it passes (status 0) or the
# given number of seconds is up (status 1). How long a busy machine takes
# must never decide a test: deadlines are generous, checks are events.
wait_for() {
  local seconds="$1"
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# Our own server: it picks a free display number itself and tells us
# (-displayfd), so copies of the suite running side by side never meet, and
# neither do the games' single-instance locks (named per display).
# It never resets: by default it would each time its last client leaves,
# turning away whoever connects meanwhile, and our X tools come and go.
# Sets DISPLAY and xvfb (the server's pid); screen size as the argument,
# then any more arguments for Xvfb. A display file left by an earlier server
# would be read before this one has written its own: it goes first.
start_xvfb() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset "${@:2}" 3> "$work/display" 2> "$work/xvfb.log" &
  xvfb=$!
  wait_for 60 test -s "$work/display" || { echo "FAIL: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -1 "$work/display")"
}

# The opening of a script that watches real windows on a server of its own:
# a scratch folder (work, kept when the script has one already), a failure
# counter (fail, failures), and at exit every background job killed with the
# given signal (TERM by default; KILL where a game may be stuck past
# answering), then the server, then the folder. Starts the server with the
# screen size given.
begin_x_script() {
  work="${work:-$(mktemp -d)}"
  failures="${failures:-0}"
  xvfb=""
  job_signal="${2:-TERM}"
  trap end_x_script EXIT
  start_xvfb "$1"
}
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
end_x_script() {
  for p in $(jobs -p); do [ "$p" != "$xvfb" ] && kill "-$job_signal" "$p" 2> /dev/null; done
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null
  wait 2> /dev/null
  rm -rf "$work"
}

ended() { ! kill -0 "$1" 2> /dev/null; }
# `ended_or PID CHECK...`: the program has ended, or the check passes.
ended_or() { ended "$1" || "${@:2}"; }
# Waits for a background program to end; its exit status, or 124 after a
# minute (it is killed then).
wait_exit() {
  wait_for 60 ended "$1" || { kill "$1"; wait "$1" 2> /dev/null; return 124; }
  wait "$1"
}

# The game's visible windows: those titled ZEPHYRON, or with a PID those of
# that program alone.
game_windows() {
  if [ $# -gt 0 ]; then
    xdotool search --onlyvisible --pid "$1" 2> /dev/null
  else
    xdotool search --onlyvisible --name '^ZEPHYRON$' 2> /dev/null
  fi
}
window_shown() { [ -n "$(game_windows "$@")" ]; }
# The whole screen's mean brightness, 0 to 1000; a game that has drawn its
# picture lights it.
brightness() { import -window root "$work/shot.png" 2> /dev/null &&
  /usr/bin/convert "$work/shot.png" -format '%[fx:int(mean*1000)]' info:; }
screen_drawn() { [ "$(brightness)" -gt 5 ]; }
# Waits for the game's window to be mapped (its PID's, given one) and then
# for a picture on the screen, and prints the window's id. The renderer may
# replace the first window it is given, but never after it has drawn, so the
# id is read then.
window_of() {
  wait_for 60 window_shown "$@" || { echo "no window appeared" >&2; return 1; }
  wait_for 60 screen_drawn || { echo "the window stays black" >&2; return 1; }
  game_windows "$@" | tail -1
}
press_escape() {  # the pointer over the window gives it the keyboard (no window manager)
  xdotool mousemove --window "$1" 20 20 && xdotool key Escape
}

# A sanitizer's report in any log of the scratch folder is a failure; the
# logs are shown then.
sanitizer_reports() {
  if grep -l 'ERROR: \(Address\|Leak\)Sanitizer\|WARNING: ThreadSanitizer\|runtime error' "$work"/*.log; then
    fail "sanitizer reports"
    cat "$work"/*.log >&2
  fi
}
