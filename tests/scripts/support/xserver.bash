# Sourced by the scripts that watch real windows, after they set work (a
# scratch folder) and a cleanup function for the EXIT trap.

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
# Sets DISPLAY and xvfb (the server's pid); screen size as the argument.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb.log" &
  xvfb=$!
  wait_for 60 test -s "$work/display" || { echo "FAIL: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -1 "$work/display")"
}
