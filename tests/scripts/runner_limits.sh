#!/usr/bin/env bash
# The headless runner under a limit on its memory: at every step of a sweep
# of the address space (ulimit -v, 60 to 200 MB) and of the data (ulimit -d,
# 30 to 130 MB), 4 MB apart, a run of 60 frames that writes two of them as
# PNG files either gives its digest line and both pictures with nothing on
# stderr and status 0, or one line naming what failed and status 1: never
# a signal, never a report of a picture it went without, never a frame
# missing from its output. Some of each must be seen, or the sweep missed
# the band where the limit bites.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/runner_script.bash"

# The sanitizers map terabytes of writable shadow at start: no limit fits.
if ldd "$run" | grep -q 'lib[at]san'; then
  echo "runner limits: left out (sanitizer build)"
  exit 0
fi

played=0 refused=0
# One run under ulimit FLAG of MB.
limited_run() {  # flag mb
  local status lines
  rm -f "$work"/frame-*.png
  (ulimit "$1" $(($2 * 1024)) && exec "$run" --deliverable game-window-480 --frames 60 --every 60 \
    --png "$work" --png-frames 30,60) > "$work/out.txt" 2> "$work/err.txt"
  status=$?
  lines="$(grep -c . "$work/err.txt")"
  if [ $status = 0 ] && [ "$lines" = 0 ] && grep -q '^frame=60 ' "$work/out.txt" &&
    [ -s "$work/frame-000030.png" ] && [ -s "$work/frame-000060.png" ]; then
    played=$((played + 1))
  elif [ $status = 1 ] && [ "$lines" = 1 ] && [ ! -s "$work/out.txt" ] &&
    grep -q 'memory limits (ulimit -d .*, -v .*)' "$work/err.txt"; then
    refused=$((refused + 1))
  else
    fail "ulimit $1 $2 MB: status $status, $lines lines on stderr: $(head -2 "$work/err.txt" | tr '\n' '|')"
  fi
}

for ((mb = 60; mb <= 200; mb += 4)); do limited_run -v $mb; done
for ((mb = 30; mb <= 130; mb += 4)); do limited_run -d $mb; done
echo "runner limits: $played runs played, $refused ended in one line"
[ $played -gt 0 ] && [ $refused -gt 0 ] || fail "the sweep saw no run of one kind"

[ $failures -eq 0 ] && echo "runner limits: all checks passed"
exit $((failures > 0))
