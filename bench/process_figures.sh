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
#             --frames 1` (exec_clock --wait).
#   idle      a paced build on its title: utime+stime (all threads) over
#             10 s, as a share of one core, read from /proc/PID/stat two
#             seconds after the first frame.
#   memory    peak resident memory (VmHWM) of game-window-480 played
#             through: O (no hit), Enter, the volley held, for -t seconds
#             (the game's ending runs out into the title at about 240 s).
#
# Options: -n RUNS (default 7), -t SECONDS for the memory play (default 270),
# -f FIGURES a comma-separated subset of startup,runner,idle,memory,
# -s WxH the Xvfb screen (default 1024x768).
# Needs Xvfb, xdotool and a C compiler. Prints one line per figure and build,
# and the load average before and after, since the machine may be shared.
set -u

runs=7
play=270
figures=startup,runner,idle,memory
screen=1024x768
while getopts "n:t:f:s:" opt; do
  case "$opt" in
    n) runs="$OPTARG" ;;
    t) play="$OPTARG" ;;
    f) figures="$OPTARG" ;;
    s) screen="$OPTARG" ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { sed -n '2,30p' "$0"; exit 2; }
bins=()
for b in "$@"; do bins+=("$(cd "$b" && pwd)") || exit 2; done
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
servers=()
cleanup() {
  for p in $(jobs -p); do kill "$p" 2> /dev/null; done
  # The X servers were started from command substitutions, not this shell.
  for f in "$work"/xpid*; do [ -s "$f" ] && kill "$(cat "$f")" 2> /dev/null; done
  wait 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -shared -fPIC -o "$work/present_clock.so" "$here/process/present_clock.c" -ldl || exit 1
cc -O2 -o "$work/exec_clock" "$here/process/exec_clock.c" || exit 1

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
  awk -v dir="$work" '{ for (c = 1; c <= NF && c <= 3; ++c) print $c > (dir "/col" c) }'
  one() { sort -g "$1" | awk -v what="$2" '{ v[NR] = $1 } END {
    if (NR == 0) exit
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%smedian %.1f  min %.1f  max %.1f  (%d runs)", what, m, v[1], v[NR], NR }'; }
  one "$work/col1" ""
  [ -s "$work/col2" ] && one "$work/col2" "; processor time "
  [ -s "$work/col3" ] && one "$work/col3" "; frame thread "
  rm -f "$work/col1" "$work/col2" "$work/col3"
}

label() { [ ${#bins[@]} -gt 1 ] && echo "$([ "$1" -eq 0 ] && echo A || echo B) ${bins[$1]}" || echo "${bins[$1]}"; }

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
        wait_file "$work/present" && [ $r -gt 0 ] && cat "$work/present" >> "$work/startup.$d.$i"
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
        "$work/exec_clock" --wait "${bins[$i]}/zephyron-run" --deliverable $d --frames 1 |
          tail -1 > "$work/one"
        [ $r -gt 0 ] && cat "$work/one" >> "$work/runner.$d.$i"
      done
    done
    for ((i = 0; i < ${#bins[@]}; ++i)); do
      echo "runner --frames 1 $d ms: $(stats < "$work/runner.$d.$i")  [$(label $i)]"
    done
  done
fi

if [[ ",$figures," == *",idle,"* ]]; then
  ticks="$(getconf CLK_TCK)"
  idle_runs=$(( runs < 3 ? runs : 3 ))
  for d in game-window-480 game-full-600; do
    for ((i = 0; i < ${#bins[@]}; ++i)); do : > "$work/idle.$d.$i"; done
    for ((r = 0; r < idle_runs; ++r)); do
      for ((i = 0; i < ${#bins[@]}; ++i)); do
        pid="$(start_game "${bins[$i]}" $d "$work/present" "$display")"
        if wait_file "$work/present"; then
          sleep 2
          a="$(awk '{ print $14 + $15 }' /proc/$pid/stat)"
          sleep 10
          b="$(awk '{ print $14 + $15 }' /proc/$pid/stat)"
          echo "$a $b $ticks" | awk '{ printf "%.1f\n", ($2 - $1) / $3 / 10 * 100 }' >> "$work/idle.$d.$i"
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
  pids=()
  for ((i = 0; i < ${#bins[@]}; ++i)); do
    disp[$i]="$(start_x "m$i")"
    pids[$i]="$(start_game "${bins[$i]}" game-window-480 "$work/mpresent$i" "${disp[$i]}")"
  done
  for ((i = 0; i < ${#bins[@]}; ++i)); do
    wait_file "$work/mpresent$i" || echo "memory: no first frame [$(label $i)]"
    export DISPLAY="${disp[$i]}"
    # The pointer over the window gives it the keyboard (no window manager).
    id="$(xdotool search --onlyvisible --name '^ZEPHYRON$' | tail -1)"
    xdotool mousemove --window "$id" 20 20
    sleep 0.5
    xdotool key o; sleep 0.3; xdotool key Return; sleep 1; xdotool keydown n
  done
  for ((s = 0; s < play; ++s)); do
    for ((i = 0; i < ${#bins[@]}; ++i)); do
      hwm[$i]="$(awk '/^VmHWM/ { print $2 }' /proc/${pids[$i]}/status 2> /dev/null || echo "${hwm[$i]:-0}")"
    done
    sleep 1
  done
  for ((i = 0; i < ${#bins[@]}; ++i)); do
    kill -0 "${pids[$i]}" 2> /dev/null || echo "memory: the game ended early [$(label $i)]"
    echo "peak memory game-window-480 played ${play} s: $(echo "${hwm[$i]}" | awk '{ printf "%.1f MiB", $1 / 1024 }')  [$(label $i)]"
    stop "${pids[$i]}"
  done
fi

echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
