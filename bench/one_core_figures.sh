#!/usr/bin/env bash
# Frames a second of the real game held to one core while stage 1 plays
# tunes too costly to render, one or two builds:
#
#   bash bench/one_core_figures.sh [-n RUNS] [-s SECONDS] BIN [BIN_B]
#
# BIN is a build's bin/ folder. The tunes, each put in place of the stage's
# MIDI/BGM1.MID: the shipped one; NOTES.MID, 1 048 512 note-ons on its
# first tick over the 16 channels; RESETS.MID, 500 000 messages on its first
# tick that each reset every channel; both looping every half second
# (bench/process/dense_tunes.cpp writes them with the tests' own builders).
# Each start is game-window-480 copied beside links to the build's data,
# run under `taskset -c 0` on an X server of its own (not held to that
# core), ZEPHYRON_DIALOGS=stderr, SDL_AUDIODRIVER=disk into /dev/null (the
# mixer asks for its audio at the device's pace). From the still title, O
# and Enter start a no-hit game; once stage 1 is seen moving, the frames
# shown over the next SECONDS (default 10) are counted (present_clock.so's
# frame file), the stage must still be moving, and Esc ends the game. Given
# two folders, RUNS starts (default 3) of each are taken in turn (A B A B)
# for each tune, so that a busy machine slows both alike.
#
# One line per tune and build: frames a second, median (min-max); the
# longest gap between two frames, ms, median (min-max); the exits counted;
# and FAIL where a start was not seen moving in stage 1 all along.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/support/figures.bash"

runs=3
seconds=10
while getopts "n:s:" opt; do
  case "$opt" in
    n) runs="$OPTARG" ;;
    s) seconds="$OPTARG" ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
take_builds "$0" 24 "$@"
src="$here/.."
work="$(mktemp -d)"
source "$here/support/real_game.bash"
source "$src/tests/scripts/support/xserver.bash"
source "$src/tests/scripts/support/data_files.bash"

xvfb="" game_pid=""
trap end_figures EXIT

build_clocks "$work" || exit 1
g++ -O2 -std=c++17 -I"$src" -o "$work/dense_tunes" "$here/process/dense_tunes.cpp" &&
  "$work/dense_tunes" "$work" || exit 1
tunes=(shipped NOTES RESETS)

# The game of build I with TUNE as the stage's, in a folder of its own.
prepare() {  # tune i
  local dir="$work/$1.$2"
  data_folder "${bins[$2]}" "$dir"
  cp "${bins[$2]}/game-window-480" "$dir/"
  [ "$1" = shipped ] || cp -f --remove-destination "$work/$1.MID" "$dir/MIDI/BGM1.MID"
}

# One start of TUNE for build I: appends "exit fps gap seen" to OUT.
start_one() {  # tune i out
  local dir="$work/$1.$2" status fps=- gap=- seen=yes id from to
  rm -f "$work"/run.*
  start_xvfb 1024x768x24
  (
    cd "$work" || exit 1
    exec taskset -c 0 env ZEPHYRON_DIALOGS=stderr SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
      ZEPHYRON_BENCH_FRAMES_FILE="$work/run.frames" LD_PRELOAD="$work/present_clock.so" \
      "$dir/game-window-480"
  ) 2> "$work/run.err" &
  game_pid=$!
  if ! id="$(game_window)" || ! take_title "$id" "$work/run" || ! start_no_hit_game "$id" ||
    ! in_play "$id" "$work/run" > /dev/null; then
    seen=no
  else
    from=$EPOCHREALTIME
    sleep "$seconds"
    to=$EPOCHREALTIME
    [ "$(look "$id" "$work/run")" = moving ] || seen=no
  fi
  hold_keys Escape 2> /dev/null
  if wait_for 60 ended "$game_pid"; then
    wait "$game_pid"
    status=$?
  else
    kill -KILL "$game_pid" 2> /dev/null
    wait "$game_pid" 2> /dev/null
    status=hung
  fi
  game_pid=""
  kill "$xvfb" && wait "$xvfb"
  # The frame file is written out as the game ends.
  if [ "$seen" = yes ]; then
    read -r fps gap < <(awk -v a="$from" -v b="$to" '$1 >= a && $1 <= b {
        if (n++) { g = $1 - p; if (g > m) m = g } else f = $1; p = $1 }
      END { if (n > 1) printf "%.1f %.0f\n", (n - 1) / (p - f), m * 1000; else print "- -" }' \
      "$work/run.frames")
  fi
  echo "$status $fps $gap $seen" >> "$3"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"
for ((i = 0; i < ${#bins[@]}; ++i)); do echo "$(letter $i) = ${bins[$i]}"; done
echo "runs: $runs a tune and build, frames counted over $seconds s of stage 1, the game on core 0"
for tune in "${tunes[@]}"; do
  for ((i = 0; i < ${#bins[@]}; ++i)); do
    prepare "$tune" "$i"
    : > "$work/out.$tune.$i"
  done
  for ((r = 1; r <= runs; ++r)); do
    for ((i = 0; i < ${#bins[@]}; ++i)); do start_one "$tune" "$i" "$work/out.$tune.$i"; done
  done
  echo "$tune"
  for ((i = 0; i < ${#bins[@]}; ++i)); do
    out="$work/out.$tune.$i"
    spread() {  # column unit
      local n m lo hi
      read -r n m lo hi < <(awk -v c="$1" '$c != "-" { print $c }' "$out" | median_min_max)
      [ "$n" = 0 ] && { echo "-"; return; }
      echo "$m$2 ($lo-$hi)"
    }
    exits="$(awk '{ ++n[$1] } END { for (s in n) printf "%s%sx%d", (k++ ? " " : ""), s, n[s] }' "$out")"
    line="  $(letter "$i")  frames/s $(spread 2 "")  longest gap $(spread 3 " ms")  exit $exits"
    grep -q ' no$' "$out" && line+="  FAIL: $(grep -c ' no$' "$out") not seen moving in stage 1"
    echo "$line"
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
