#!/usr/bin/env bash
# Whole-process figures of the real programs, measured from outside:
#
#   bash bench/process_figures.sh [options] BIN [BIN_B]
#
# BIN is a build's bin/ folder (deliverables, zephyron-run and the data files
# beside them). Given a second folder, every figure is measured for both,
# runs taken in turn (A B A B ...), so that a busy machine slows both alike;
# the memory figure plays both games at once, each on its own X server.
#
# Figures, each over -n runs (median, min, max):
#   startup   exec to the first frame on screen (the title), game-window-480
#             and game-full-600, real window under Xvfb. present_clock.so is
#             preloaded: it notes the first SDL_RenderPresent or
#             SDL_UpdateWindowSurface; exec_clock notes the clock right
#             before it execs the game. The game is then ended (SIGTERM).
#             Also the processor time (all threads) used by then, and that
#             of the frame thread alone: the rest of the wall time is the
#             other threads' share and waiting for a processor.
#   runner    wall and processor time of `zephyron-run --deliverable D
#             --frames 1` (exec_clock --wait), which must end with status 0
#             after one title frame.
#   idle      a paced build on its title: utime+stime (all threads) over
#             10 s, as a share of one core, read from /proc/PID/stat two
#             seconds after the first frame. A run counts once the screen
#             is then seen standing still and drawn (the title).
#   memory    peak resident memory (VmHWM) of game-window-480 played
#             through: O (no hit), Enter, the volley held, for -t seconds
#             (the ending runs out into the title 220 to 250 s after Enter).
#             Every key is held 0.3 s, as a player presses it. A run counts
#             only when it is seen played: its window leaves the title for a
#             moving stage within a minute of Enter (captured as
#             memory-A|B-runR-stage1.png), and a look every two seconds
#             finds it moving, never standing still (a game over: the no-hit
#             key missed) and not back on the title before 150 s; its last
#             moving picture and its last look are kept as
#             memory-A|B-runR-moving.png and -end.png. The captures go to -o.
#
# A run that is not the figure it claims is left out and named on stderr
# (FAIL: figure, build, run, why), and the script then exits with status 1.
#
# Options: -n RUNS (default 7), -t SECONDS for the memory play (default 270),
# -f FIGURES a comma-separated subset of startup,runner,idle,memory,
# -s WxH the Xvfb screen (default 1024x768), -o DIR for the captures
# (default build/bench-shots/ of this tree).
# Needs Xvfb, xdotool, ImageMagick and a C compiler. Prints one line per
# figure and build, and the load average before and after, since the machine
# may be shared.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/support/figures.bash"

runs=7
play=270
figures=startup,runner,idle,memory
screen=1024x768
shots=""
while getopts "n:t:f:s:o:" opt; do
  case "$opt" in
    n) runs="$OPTARG" ;;
    t) play="$OPTARG" ;;
    f) figures="$OPTARG" ;;
    s) screen="$OPTARG" ;;
    o) shots="$OPTARG" ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
take_builds "$0" 48 "$@"
work="$(mktemp -d)"
source "$here/support/real_game.bash"
cleanup() {
  for p in $(jobs -p); do kill "$p" 2> /dev/null; done
  # The X servers were started from command substitutions, not this shell.
  for f in "$work"/xpid*; do [ -s "$f" ] && kill "$(cat "$f")" 2> /dev/null; done
  wait 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

build_clocks "$work" || exit 1

# Starts an X server of our own; prints its display.
start_x() {
  local n="$1"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3> "$work/display$n" > /dev/null 2>&1 &
  echo $! > "$work/xpid$n"
  for _ in $(seq 100); do [ -s "$work/display$n" ] && break; sleep 0.1; done
  [ -s "$work/display$n" ] || { echo "Xvfb did not start" >&2; exit 1; }
  echo ":$(cat "$work/display$n")"
}

# Median, min and max of the first column on stdin; of the second (the
# processor time) and third (the frame thread's alone) too when there are.
stats() {
  : > "$work/col1"
  awk -v dir="$work" '{ for (c = 1; c <= NF && c <= 3; ++c) print $c > (dir "/col" c) }'
  one() { median_min_max < "$1" | awk -v what="$2" '$1 == 0 { printf "%sno runs", what; exit }
    { printf "%smedian %.1f  min %.1f  max %.1f  (%d runs)", what, $2, $3, $4, $1 }'; }
  one "$work/col1" ""
  [ -s "$work/col2" ] && one "$work/col2" "; processor time "
  [ -s "$work/col3" ] && one "$work/col3" "; frame thread "
  rm -f "$work/col1" "$work/col2" "$work/col3"
}

# A run that is not the figure it claims: named on stderr, left out, and the
# script's status made 1.
failures=0
fail() {  # figure build run why
  echo "FAIL: $1 [$(label "$2")] run $3: $4" >&2
  failures=$((failures + 1))
}

# Waits (up to 60 s) for the file the preloaded clock writes.
wait_file() {
  for _ in $(seq 600); do [ -s "$1" ] && return 0; sleep 0.1; done
  return 1
}

stop() { kill -TERM "$1" 2> /dev/null; for _ in $(seq 100); do kill -0 "$1" 2> /dev/null || break; sleep 0.05; done; kill -KILL "$1" 2> /dev/null; wait "$1" 2> /dev/null; }

# Starts a deliverable under the clocks; prints its pid.
start_game() {  # bin deliverable file display
  rm -f "$3"
  DISPLAY="$4" ZEPHYRON_DIALOGS=stderr SDL_AUDIODRIVER=dummy ZEPHYRON_BENCH_PRESENT_FILE="$3" \
    LD_PRELOAD="$work/present_clock.so" "$work/exec_clock" "$1/$2" > /dev/null 2>> "$work/game.log" &
  echo $!
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"
display="$(start_x 0)"

if [[ ",$figures," == *",startup,"* ]]; then
  for d in game-window-480 game-full-600; do
    for ((i = 0; i < ${#bins[@]}; ++i)); do : > "$work/startup.$d.$i"; done
    for ((r = 0; r < runs + 1; ++r)); do  # the first round warms the file cache
      for ((i = 0; i < ${#bins[@]}; ++i)); do
        pid="$(start_game "${bins[$i]}" $d "$work/present" "$display")"
        if wait_file "$work/present"; then
          [ $r -gt 0 ] && cat "$work/present" >> "$work/startup.$d.$i"
        else
          [ $r -gt 0 ] && fail "startup $d" "$i" "$r" "no frame on screen within a minute"
        fi
        stop "$pid"
      done
    done
    for ((i = 0; i < ${#bins[@]}; ++i)); do
      echo "startup $d ms: $(stats < "$work/startup.$d.$i")  [$(label $i)]"
    done
  done
fi

if [[ ",$figures," == *",runner,"* ]]; then
  for d in game-window-480 game-full-600; do
    for ((i = 0; i < ${#bins[@]}; ++i)); do : > "$work/runner.$d.$i"; done
    for ((r = 0; r < runs + 1; ++r)); do
      for ((i = 0; i < ${#bins[@]}; ++i)); do
        "$work/exec_clock" --wait "${bins[$i]}/zephyron-run" --deliverable $d --frames 1 > "$work/one"
        status=$?
        if [ $status -ne 0 ]; then
          [ $r -gt 0 ] && fail "runner $d" "$i" "$r" "exit status $status"
        elif ! grep -q '^frame=1 state=1 ' "$work/one"; then
          [ $r -gt 0 ] && fail "runner $d" "$i" "$r" "no title frame in its digest"
        elif [ $r -gt 0 ]; then
          tail -1 "$work/one" >> "$work/runner.$d.$i"
        fi
      done
    done
    for ((i = 0; i < ${#bins[@]}; ++i)); do
      echo "runner --frames 1 $d ms: $(stats < "$work/runner.$d.$i")  [$(label $i)]"
    done
  done
fi

if [[ ",$figures," == *",idle,"* ]]; then
  ticks="$(getconf CLK_TCK)"
  export DISPLAY="$display"
  for d in game-window-480 game-full-600; do
    for ((i = 0; i < ${#bins[@]}; ++i)); do : > "$work/idle.$d.$i"; done
    for ((r = 1; r <= runs; ++r)); do
      for ((i = 0; i < ${#bins[@]}; ++i)); do
        pid="$(start_game "${bins[$i]}" $d "$work/present" "$display")"
        if wait_file "$work/present"; then
          sleep 2
          a="$(awk '{ print $14 + $15 }' /proc/$pid/stat)"
          sleep 10
          b="$(awk '{ print $14 + $15 }' /proc/$pid/stat 2> /dev/null)"
          # Nothing was pressed, so a still picture is the title.
          capture root "$work/idle1.ppm" && sleep 1 && capture root "$work/idle2.ppm"
          if [ -z "$b" ]; then
            fail "idle $d" "$i" "$r" "the game ended"
          elif ! cmp -s "$work/idle1.ppm" "$work/idle2.ppm" || ! drawn "$work/idle2.ppm"; then
            fail "idle $d" "$i" "$r" "the screen is not a still, drawn title"
          else
            echo "$a $b $ticks" | awk '{ printf "%.1f\n", ($2 - $1) / $3 / 10 * 100 }' >> "$work/idle.$d.$i"
          fi
          rm -f "$work/idle1.ppm" "$work/idle2.ppm"
        else
          fail "idle $d" "$i" "$r" "no first frame"
        fi
        stop "$pid"
      done
    done
    for ((i = 0; i < ${#bins[@]}; ++i)); do
      echo "idle on the title $d % of a core: $(stats < "$work/idle.$d.$i")  [$(label $i)]"
    done
  done
fi

if [[ ",$figures," == *",memory,"* ]]; then
  for ((i = 0; i < ${#bins[@]}; ++i)); do
    disp[$i]="$(start_x "m$i")"
    : > "$work/memory.$i"
  done
  for ((r = 1; r <= runs; ++r)); do
    for ((i = 0; i < ${#bins[@]}; ++i)); do
      pids[$i]="$(start_game "${bins[$i]}" game-window-480 "$work/mpresent$i" "${disp[$i]}")"
      hwm[$i]=0
      ok[$i]=1
    done
    for ((i = 0; i < ${#bins[@]}; ++i)); do
      export DISPLAY="${disp[$i]}"
      shot="$shots/memory-$(letter $i)-run$r"
      rm -f "$shot"-*.png "$work/m$i".*
      if ! wait_file "$work/mpresent$i" || ! win[$i]="$(game_window)"; then
        fail memory "$i" "$r" "no window"; ok[$i]=0; stop "${pids[$i]}"
      elif ! take_title "${win[$i]}" "$work/m$i"; then
        fail memory "$i" "$r" "no still title picture"; ok[$i]=0; stop "${pids[$i]}"
      else
        start_no_hit_game "${win[$i]}" && xdotool keydown n
      fi
    done
    start=$SECONDS
    for ((i = 0; i < ${#bins[@]}; ++i)); do
      [ "${ok[$i]}" = 1 ] || continue
      export DISPLAY="${disp[$i]}"
      if why="$(in_play "${win[$i]}" "$work/m$i")"; then
        to_png "$work/m$i.last.ppm" "$shots/memory-$(letter $i)-run$r-stage1.png"
      else
        fail memory "$i" "$r" "$why"; ok[$i]=0; stop "${pids[$i]}"
      fi
    done
    # VmHWM is read every second, so that a game that ends still leaves its
    # figure; a look every two seconds and one at the very end. A game found
    # not played is ended there.
    next_look=0
    while [[ " ${ok[*]} " == *" 1 "* ]]; do
      now=$((SECONDS - start))
      for ((i = 0; i < ${#bins[@]}; ++i)); do
        [ "${ok[$i]}" = 1 ] || continue
        hwm[$i]="$(awk '/^VmHWM/ { print $2 }' /proc/${pids[$i]}/status 2> /dev/null || echo "${hwm[$i]}")"
        if [ $now -ge $next_look ] || [ $now -ge $play ]; then
          export DISPLAY="${disp[$i]}"
          if ! why="$(play_look "${win[$i]}" "$work/m$i" $now)"; then
            fail memory "$i" "$r" "$why"
            ok[$i]=0
            stop "${pids[$i]}"
          fi
        fi
      done
      [ $now -ge $next_look ] && next_look=$((now + 2))
      [ $now -ge $play ] && break
      sleep 1
    done
    for ((i = 0; i < ${#bins[@]}; ++i)); do
      export DISPLAY="${disp[$i]}"
      shot="$shots/memory-$(letter $i)-run$r"
      [ -e "$work/m$i.moving.ppm" ] && to_png "$work/m$i.moving.ppm" "$shot-moving.png"
      [ -e "$work/m$i.last.ppm" ] && to_png "$work/m$i.last.ppm" "$shot-end.png"
      xdotool keyup n
      if [ "${ok[$i]}" = 1 ]; then
        echo "${hwm[$i]}" >> "$work/memory.$i"
        echo "memory run $r: $(play_seen "$work/m$i"), peak $(awk -v k="${hwm[$i]}" 'BEGIN { printf "%.1f", k / 1024 }') MiB  [$(label $i)]" >&2
      fi
      stop "${pids[$i]}"
    done
  done
  for ((i = 0; i < ${#bins[@]}; ++i)); do
    echo "peak memory game-window-480 played ${play} s MiB: $(awk '{ print $1 / 1024 }' "$work/memory.$i" | stats)  [$(label $i)]"
  done
fi

echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
[ $failures -eq 0 ] || { echo "$failures runs left out: not the figure they claim (FAIL lines above)" >&2; exit 1; }
