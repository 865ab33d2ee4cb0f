#!/usr/bin/env bash
# The real game under tight resource limits, each case on its own run: a cap
# on its address space (ulimit -v) from 800 MB up, caps on its data (ulimit
# -d) from 96 MB up, and the system refusing it threads (a preloaded
# pthread_create that fails with EAGAIN after the first N calls, N over
# every thread a run asks for, so each thread is refused in turn with all
# those after it). In every such case the game reaches its title, holding
# Enter starts stage 1, Esc ends it with 0, and stderr holds nothing but the
# music's one line (no room or thread for it): no report of a picture or a
# wave it could not load. Under limits too tight for its pictures (ulimit -d
# 32 and 64 MB, -v 96 MB) it does not start: one line of ours says so and
# the status is 1. Between the two, where the pictures, the X libraries and
# the music meet (ulimit -v 100 to 250 MB, -d 80 to 140 MB), every start
# does one or the other. With no limit, the game at play holds no address
# space it cannot use: the allocator's arenas for each thread (64 MiB each,
# untouched) once took hundreds of megabytes that a limit counted, and how
# many depended on the threads' timing. Every wait is for an event, with a
# generous deadline. Prints the table of cases.
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/support/xserver.bash"
begin_x_script 1024x768x24 KILL
export ZEPHYRON_DIALOGS=stderr SDL_AUDIODRIVER=dummy
game="$bin/game-window-480"
shim="$bin/librefuse_threads.so"
[ -f "$shim" ] || { echo "FAIL: no $shim" >&2; exit 1; }

/usr/bin/convert "$bin/IMAGE/TITLEC.BMP" "$work/title.png"
differing() { /usr/bin/compare -metric AE "$work/title.png" "$1" null: 2>&1 || true; }
# A window gone while it is captured leaves import waiting for a click on
# another: never for long.
capture() { timeout 30 import -window "$1" "$work/now.png" 2> /dev/null; }
# The game's window holds the title picture's own pixels (its id, read then:
# the renderer may replace the first window it is given, but never after it
# has drawn); then, after Enter, stage 1 has replaced most of them.
title_shown() {
  id="$(game_windows | tail -1)"
  [ -n "$id" ] && capture "$id" && [ "$(differing "$work/now.png")" = 0 ]
}
stage_shown() { capture "$id" && [ "$(differing "$work/now.png")" -gt 60000 ]; }
# The address space the program PID holds but cannot use, in KiB: its
# anonymous mappings without access. A thread's stack guard is a page.
unusable_kib() {
  local range perms rest from to total=0
  while read -r range perms rest; do
    [ "$perms" = ---p ] && [ "$(wc -w <<< "$rest")" = 3 ] || continue
    from="${range%-*}" to="${range#*-}"
    total=$((total + (16#$to - 16#$from) / 1024))
  done < "/proc/$1/maps"
  echo "$total"
}

# Sets status to how the background program PID ended: its status once it
# has ended (up to two minutes), or hung (it is killed then).
status_of() {
  if wait_for 120 ended "$1"; then
    wait "$1"
    status=$?
  else
    kill -9 "$1" 2> /dev/null
    wait "$1" 2> /dev/null
    status=hung
  fi
}

# Plays one case: NAME, then the command's words (run in the background).
# Prints the case's row; counts its failures.
play() {
  local name="$1" pid status="" reached=no played=no
  shift
  "$@" 2> "$work/err" &
  pid=$!
  # A game that dies is not waited for.
  if wait_for 120 ended_or "$pid" title_shown && ! ended "$pid"; then
    reached=yes
    # The pointer over the window gives it the keyboard (no window manager);
    # Enter is held until the stage shows, however long that takes.
    xdotool mousemove --window "$id" 20 20 && xdotool keydown Return
    wait_for 120 ended_or "$pid" stage_shown && ! ended "$pid" && played=yes
    [ "$played" = yes ] && unusable="$(unusable_kib "$pid")"
    xdotool keyup Return
    xdotool key Escape
  fi
  status_of "$pid"
  if [ "$reached" = no ] && [ "${may_refuse:-no}" = yes ] && [ "$status" = 1 ] &&
    [ "$(grep -c . "$work/err")" = 1 ] && grep -q 'leave no room for its pictures$' "$work/err"; then
    printf '  %-34s no room for the pictures, exit=%s\n' "$name" "$status"
    return
  fi
  # Our lines: the music's one line when it has no thread or room to load
  # in (said once, however many loads are declined); a report of the
  # game's is a picture or a wave it went without.
  local foreign music reports
  foreign="$(grep -v -e '^エラー発生: ' -e '^ZEPHYRON: ' "$work/err" | head -3)"
  music="$(grep -c '^ZEPHYRON: ' "$work/err")"
  reports="$(grep -c '^エラー発生: ' "$work/err")"
  printf '  %-34s title=%-3s stage=%-3s exit=%s\n' "$name" "$reached" "$played" "$status"
  [ "$reached" = yes ] || fail "$name: no title"
  [ "$played" = yes ] || fail "$name: Enter did not start the stage"
  [ "$status" = 0 ] || fail "$name: exit $status"
  [ -z "$foreign" ] || fail "$name: stderr: $foreign"
  [ "$music" -le 1 ] || fail "$name: the music's line $music times"
  [ "$reports" = 0 ] || fail "$name: $reports reports: $(grep -m1 '^エラー発生: ' "$work/err")"
}

# Starts a case whose limit leaves no room for the pictures (NAME, then the
# command's words): it must end by itself with status 1 and one line that
# says so, and nothing else.
too_tight() {
  local name="$1" pid status
  shift
  "$@" 2> "$work/err" &
  pid=$!
  status_of "$pid"
  printf '  %-34s no room for the pictures, exit=%s\n' "$name" "$status"
  [ "$status" = 1 ] || fail "$name: exit $status"
  [ "$(grep -c . "$work/err")" = 1 ] && grep -q 'leave no room for its pictures$' "$work/err" ||
    fail "$name: stderr: $(head -3 "$work/err")"
}

# A case that may go either way (NAME, then the command's words): it plays
# as play() judges, or does not start as too_tight() judges.
either() { may_refuse=yes play "$@"; }
# The game under a limit of KB on its address space (-v) or its data (-d).
# Both run in the background subshell play starts, which they become.
limited() { local flag="$1" kb="$2"; shift 2; ulimit "$flag" "$kb" && exec "$@"; }

echo "resource limits:"
# The sanitizers map terabytes of writable shadow at start: no cap on the
# address space or the data fits them, so their build plays the thread cases
# only.
if ldd "$game" | grep -q 'lib[at]san'; then
  echo "  (address-space and data cases left out: sanitizer build)"
else
  for mb in 800 1000 1100 1200 1300 1400 1600; do
    play "ulimit -v $mb MB" limited -v $((mb * 1024)) "$game"
  done
  for mb in 96 128 192 1050; do
    play "ulimit -d $mb MB" limited -d $((mb * 1024)) "$game"
  done
  too_tight "ulimit -d 32 MB" limited -d $((32 * 1024)) "$game"
  too_tight "ulimit -d 64 MB" limited -d $((64 * 1024)) "$game"
  too_tight "ulimit -v 96 MB" limited -v $((96 * 1024)) "$game"
  for ((mb = 100; mb <= 250; mb += 10)); do
    either "ulimit -v $mb MB" limited -v $((mb * 1024)) "$game"
  done
  for ((mb = 80; mb <= 140; mb += 10)); do
    either "ulimit -d $mb MB" limited -d $((mb * 1024)) "$game"
  done
fi

# The sanitizer runtime must come first, and the preloaded library comes
# before it: told not to mind. The leak checker's count of what the
# libraries' known leftovers matched is no report.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
refused() { exec env LD_PRELOAD="$shim" ZEPHYRON_THREADS_ALLOWED="$1" ZEPHYRON_THREADS_LOG="$work/threads" "$game"; }
# How many threads a whole run asks for, none refused.
rm -f "$work/threads"
unusable=""
play "threads: none refused" refused 100000
# 9 threads' guard pages are 36 KiB; one arena alone held 64 MiB.
echo "  address space held unusable at play: ${unusable:-?} KiB"
if ! ldd "$game" | grep -q 'lib[at]san'; then
  [ -n "$unusable" ] && [ "$unusable" -le 1024 ] ||
    fail "the game at play holds ${unusable:-?} KiB of address space it cannot use"
fi
asked="$(grep -c '^started ' "$work/threads" 2> /dev/null)"
asked="${asked:-0}"
[ "$asked" -ge 2 ] || fail "the game asked for $asked threads: is the preload working?"
for ((n = 0; n < asked; ++n)); do
  rm -f "$work/threads"
  play "threads: refused after the first $n" refused "$n"
  grep -q '^refused ' "$work/threads" 2> /dev/null || fail "threads after $n: none was refused"
done

[ $failures -eq 0 ] && echo "resource limits: all checks passed"
exit $((failures > 0))
