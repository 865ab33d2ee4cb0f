#!/usr/bin/env bash
# A fullscreen build in play on desktops of several sizes, measured from
# outside:
#
#   bash bench/fullscreen_figures.sh [options] BIN [BIN_B]
#
# BIN is a build's bin/ folder; given a second, every figure is taken for
# both, runs taken in turn (A B A B ...) so that a busy machine slows both
# alike. For each desktop size an Xvfb of that screen is started (24-bit,
# no GPU: the picture is scaled by the processor), and per run the game
# (game-full-600 by default, which keeps the desktop's mode and scales its
# 800x600 picture to it) is played: O (no hit), Enter, the volley (N) held,
# every key held 0.3 s. Once stage 1 is seen moving, for -t seconds:
#   frames/s   frames shown (SDL_UpdateWindowSurface[Rects] or
#              SDL_RenderPresent calls, each timed by the preloaded
#              present_clock.so) per second of wall time;
#   process    processor time (user + system) of every thread of the
#              process, from /proc/PID/stat, as a share of one core;
#   frame      that of the frame thread alone (/proc/PID/task/PID/stat).
# A run counts only when its window is seen moving before and after the
# measured seconds (never standing still: a game over or a pause); its
# first picture in play is kept as fullscreen-WxH-A|B-runR.png in -o.
#
# Options: -n RUNS (default 5), -t SECONDS measured (default 12),
# -s SIZES comma-separated WxH (default 1024x768,3840x2160,7680x4320),
# -d DELIVERABLE (default game-full-600), -o DIR for the captures (default
# build/bench-shots/ of this tree), -x off|both: every build run as on a
# processor without 256-bit vectors (ZEPHYRON_NO_AVX2=1), or each build
# both without them and as the processor is, all taken in turn.
# Needs Xvfb, xdotool, ImageMagick and a C compiler. Prints one line per
# size and build, and the load average before and after.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/support/figures.bash"

runs=5
seconds=12
sizes=1024x768,3840x2160,7680x4320
deliverable=game-full-600
shots=""
avx2=as-is
while getopts "n:t:s:d:o:x:" opt; do
  case "$opt" in
    n) runs="$OPTARG" ;;
    t) seconds="$OPTARG" ;;
    s) sizes="$OPTARG" ;;
    d) deliverable="$OPTARG" ;;
    o) shots="$OPTARG" ;;
    x) avx2="$OPTARG" ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
take_builds "$0" 32 "$@"
# What is measured, in turn: a build's index and the environment it runs in.
case "$avx2" in
  as-is) settings=("") ;;
  off) settings=("ZEPHYRON_NO_AVX2=1") ;;
  both) settings=("ZEPHYRON_NO_AVX2=1" "") ;;
  *) echo "-x takes off or both" >&2; exit 2 ;;
esac
builds=() envs=()
for setting in "${settings[@]}"; do
  for ((i = 0; i < ${#bins[@]}; ++i)); do builds+=("$i") envs+=("$setting"); done
done
named() { echo "$(label "${builds[$1]}")${envs[$1]:+, ${envs[$1]}}"; }
work="$(mktemp -d)"
source "$here/support/real_game.bash"
source "$here/../tests/scripts/support/xserver.bash"
cleanup() {
  for p in $(jobs -p); do kill "$p" 2> /dev/null; done
  wait 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
build_clocks "$work" || exit 1

failures=0
fail() {  # size measured run why
  echo "FAIL: $1 [$(named "$2")] run $3: $4" >&2
  failures=$((failures + 1))
}
stop() { kill -TERM "$1" 2> /dev/null; for _ in $(seq 100); do kill -0 "$1" 2> /dev/null || break; sleep 0.05; done; kill -KILL "$1" 2> /dev/null; wait "$1" 2> /dev/null; }

# Processor ticks of a /proc stat file (user + system).
ticks_of() { awk '{ print $14 + $15 }' "$1" 2> /dev/null; }

# One run: prints "FRAMES_PER_S PROCESS_% FRAME_%", or fails with why.
measure() {  # bin size prefix shot [setting]
  local frames="$3.frames" pid win why t0 t1 p0 p1 f0 f1
  rm -f "$frames"
  env ${5:+"$5"} ZEPHYRON_DIALOGS=stderr SDL_AUDIODRIVER=dummy ZEPHYRON_BENCH_FRAMES_FILE="$frames" \
    LD_PRELOAD="$work/present_clock.so" "$1/$deliverable" > /dev/null 2>> "$work/game.log" &
  pid=$!
  if ! win="$(game_window)"; then
    echo "no window"; stop $pid; return 1
  fi
  if ! take_title "$win" "$3"; then
    echo "no still title picture"; stop $pid; return 1
  fi
  start_no_hit_game "$win" && xdotool keydown n
  if ! why="$(in_play "$win" "$3")"; then
    xdotool keyup n; echo "$why"; stop $pid; return 1
  fi
  to_png "$3.last.ppm" "$4"
  p0="$(ticks_of /proc/$pid/stat)"; f0="$(ticks_of /proc/$pid/task/$pid/stat)"; t0="$(date +%s.%N)"
  sleep "$seconds"
  p1="$(ticks_of /proc/$pid/stat)"; f1="$(ticks_of /proc/$pid/task/$pid/stat)"; t1="$(date +%s.%N)"
  why="$(look "$win" "$3")"
  xdotool keyup n
  # The frames' times are written out as the game ends.
  stop $pid
  if [ -z "$p1" ]; then echo "the game ended"; return 1; fi
  [ "$why" = moving ] || { echo "not moving after the measured seconds ($why)"; return 1; }
  [ -s "$frames" ] || { echo "no frame times written"; return 1; }
  awk -v p0="$p0" -v p1="$p1" -v f0="$f0" -v f1="$f1" -v t0="$t0" -v t1="$t1" \
    -v hz="$(getconf CLK_TCK)" '$1 >= t0 && $1 < t1 { ++n } END {
      w = t1 - t0; printf "%.1f %.1f %.1f\n", n / w, (p1 - p0) / hz / w * 100, (f1 - f0) / hz / w * 100 }' "$frames"
}

# Median, min and max of each of the three columns on stdin.
stats() {
  local file="$work/stats" c
  cat > "$file"
  for c in 1 2 3; do
    awk -v c=$c '{ print $c }' "$file" | median_min_max | awk -v what="$(echo "frames/s process% frame-thread%" | cut -d' ' -f$c)" \
      '$1 == 0 { printf "%s no runs", what; exit } { printf "%s %.1f (%.1f-%.1f)", what, $2, $3, $4 }'
    [ $c -lt 3 ] && printf ";  "
  done
  awk 'END { printf "  [%d runs]", NR }' "$file"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors; $deliverable, ${seconds} s a run"
for size in ${sizes//,/ }; do
  start_xvfb "${size}x24"
  for ((i = 0; i < ${#builds[@]}; ++i)); do : > "$work/figures.$i"; done
  for ((r = 1; r <= runs; ++r)); do
    for ((i = 0; i < ${#builds[@]}; ++i)); do
      b="${builds[$i]}"
      shot="$shots/fullscreen-$size-$(letter "$b")${envs[$i]:+-noavx2}-run$r.png"
      if line="$(measure "${bins[$b]}" "$size" "$work/g$i" "$shot" "${envs[$i]}")"; then
        echo "$line" >> "$work/figures.$i"
      else
        fail "$size" "$i" "$r" "$line"
      fi
    done
  done
  for ((i = 0; i < ${#builds[@]}; ++i)); do
    echo "$size: $(stats < "$work/figures.$i")  [$(named $i)]"
  done
  kill "$xvfb"; wait "$xvfb" 2> /dev/null
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
[ $failures -eq 0 ] || { echo "$failures runs left out: not the figure they claim (FAIL lines above)" >&2; exit 1; }
