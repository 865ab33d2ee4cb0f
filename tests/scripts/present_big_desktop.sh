#!/usr/bin/env bash
# A fullscreen build on a 4K desktop (Xvfb, no GPU: the processor scales the
# picture, large frames in bands of rows on worker threads) shows its title,
# and with every thread refused (a preloaded
# pthread_create that always fails with EAGAIN) the title is the same
# picture to the byte; Enter then starts the stage and Esc ends the game
# with 0. Every wait is for an event, with a generous deadline.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/xserver.bash"
begin_x_script 3840x2160x24 KILL
export ZEPHYRON_DIALOGS=stderr SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
game="$bin/game-full-600"
shim="$bin/librefuse_threads.so"
[ -f "$shim" ] || { echo "FAIL: no $shim" >&2; exit 1; }

capture() { timeout 60 import -window root "$1" 2> /dev/null; }
# The title: the first drawn picture that stays the same for half a second.
title_in() {
  capture "$work/now.ppm" && screen_drawn && sleep 0.5 && capture "$work/again.ppm" &&
    cmp -s "$work/now.ppm" "$work/again.ppm" && cp "$work/now.ppm" "$1"
}
# The stage: the screen no longer shows the title.
stage_shown() { capture "$work/now.ppm" && ! cmp -s "$work/now.ppm" "$work/title.ppm"; }

run() {  # NAME TITLE-FILE [env settings...]
  local name="$1" title="$2" pid status
  shift 2
  env "$@" "$game" > "$work/$name.log" 2>&1 &
  pid=$!
  if ! wait_for 120 ended_or $pid title_in "$title" || ended $pid; then
    fail "$name: no still title on the screen"
    kill -9 $pid 2> /dev/null
    wait $pid 2> /dev/null
    return
  fi
  if [ "$name" = refused ]; then
    # The pointer over the window gives it the keyboard (no window manager).
    xdotool mousemove 1920 1080 && xdotool keydown Return
    wait_for 120 ended_or $pid stage_shown && ! ended $pid || fail "$name: Enter did not start the stage"
    xdotool keyup Return
  fi
  xdotool mousemove 1920 1080 key Escape
  if wait_for 120 ended $pid; then
    wait $pid
    status=$?
    [ $status -eq 0 ] || fail "$name: exit $status"
  else
    kill -9 $pid 2> /dev/null
    fail "$name: Esc did not end it"
  fi
}

run threads "$work/title.ppm"
run refused "$work/title-refused.ppm" LD_PRELOAD="$shim" ZEPHYRON_THREADS_ALLOWED=0 \
  ZEPHYRON_THREADS_LOG="$work/threads"
grep -q '^refused ' "$work/threads" 2> /dev/null || fail "no thread was refused: is the preload working?"
if [ -s "$work/title.ppm" ] && [ -s "$work/title-refused.ppm" ]; then
  cmp -s "$work/title.ppm" "$work/title-refused.ppm" || fail "the title differs with the threads refused"
fi
sanitizer_reports
[ $failures -eq 0 ] && echo "present on a 4K desktop: all checks passed"
exit $((failures > 0))
