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
# Sets DISPLAY and xvfb (the server's pid); screen size as the argument.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb.log" &
  xvfb=$!
  wait_for 60 test -s "$work/display" || { echo "FAIL: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -1 "$work/display")"
}

# The opening of a script that watches real windows on a server of its own:
# a scratch folder (work), a failure counter (fail, failures), and at exit
# every background job killed with the given signal (TERM by default; KILL
# where a game may be stuck past answering), then the server, then the
# folder. Starts the server with the screen size given.
begin_x_script() {
  work="$(mktemp -d)"
  failures=0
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
