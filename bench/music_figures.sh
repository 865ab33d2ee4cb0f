#!/usr/bin/env bash
# The music and mix figures, before and after, from one run:
#
#   bash bench/music_figures.sh [--before COMMIT] [--load N] [--no-game]
#
# builds COMMIT (default: the commit the music player was rebuilt on) in
# build/bench-before/, builds this tree in build/release/, and for both
#   - bench/music_figures.cpp's levels and scripted run (start latency of each
#     tune, the stage tune's loop seam, the longest frame-thread time in music
#     and text calls), and its firing run (a shot on every frame under the
#     stage tune and under dense versions of it: the frame thread's longest
#     time in each sound call, how many of them blocked, the longest frame gap),
#     and
#   - a whole scripted game in the real game-window-480 under its own Xvfb,
#     recorded by SDL's disk driver: O (no hit) and Enter on the title, each
#     held 0.3 s, the volley held to the end, Esc 250 s after Enter; the
#     clipped samples (at full scale) of the whole recording. The game must
#     be seen played: in a moving stage 1 after Enter, then moving at a look
#     every two seconds, never standing still (a game over: the no-hit key
#     missed), the title back only after the ending; otherwise its line says
#     FAIL and the script exits with status 1. A frame of stage 1 and the
#     last frame of each game are left in build/bench-shots/.
# Before and after run side by side, so both see the same machine. --load N
# runs N busy loops beside them. Needs Xvfb and xdotool (the setup installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
before=c627d31
load=0
game=1
while [ $# -gt 0 ]; do
  case "$1" in
    --before) before="$2"; shift 2 ;;
    --load) load="$2"; shift 2 ;;
    --no-game) game=0; shift ;;
    *) echo "usage: bash bench/music_figures.sh [--before COMMIT] [--load N] [--no-game]" >&2; exit 2 ;;
  esac
done

root="$PWD"
work="$(mktemp -d)"
source bench/support/real_game.bash
busy=()
cleanup() {
  for p in "${busy[@]}"; do kill "$p" 2> /dev/null || true; done
  for p in $(jobs -p); do kill "$p" 2> /dev/null || true; done
  # The games and their X servers, should a run be cut short: a game left
  # behind would write its disk audio without end.
  for f in "$work"/*.pid; do [ -e "$f" ] && kill "$(cat "$f")" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Both trees, release builds of the game, the data files and the libraries:
# the older one as it stands, this one as every command configures it.
source scripts/builds.bash
prepare() {  # tree build
  if [ "$2" = build/release ]; then configure_build release
  else cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEPHYRON_BENCH=OFF > /dev/null; fi
  cmake --build "$2" -j4 --target game-window-480 assets > /dev/null
  # Every layer's library (the layers differ between trees), the real backend's
  # and not the fake one's.
  local libs=()
  for l in "$2"/libzephyron_*.a; do
    case "$l" in *fake*) ;; *) libs+=("$l") ;; esac
  done
  # A tree whose game names its credit lines ahead gets the same call.
  local defs=()
  grep -q PrepareLines "$1/engine/elDraw.h" && defs=(-DZEPHYRON_PREPARED_LINES)
  # shellcheck disable=SC2046
  g++ -O2 -std=c++17 "${defs[@]}" -I"$1" $(pkg-config --cflags sdl2) "$root/bench/music_figures.cpp" \
    -Wl,--start-group "${libs[@]}" -Wl,--end-group \
    $(pkg-config --libs sdl2 SDL2_mixer SDL2_ttf fluidsynth) -lpthread -o "$2/bin/music_figures"
}
# The older tree is unpacked into build/bench-before/ and built in its build/.
if [ "$(cat build/bench-before/.commit 2> /dev/null)" != "$before" ]; then
  rm -rf build/bench-before
  mkdir -p build/bench-before
  git archive "$before" | tar -x -C build/bench-before
  echo "$before" > build/bench-before/.commit
fi
echo "building $before and this tree ($(git rev-parse --short HEAD)$(git diff --quiet || echo ', changed'))" >&2
prepare build/bench-before build/bench-before/build
prepare "$root" build/release
declare -A bin=([before]=build/bench-before/build/bin [after]=build/release/bin)

for _ in $(seq "$load"); do
  (while :; do :; done) &
  busy+=($!)
done

# Whether the last half second of a recording holds sound.
heard() {
  tail -c 88200 "$1" 2> /dev/null | od -An -v -td2 -w2 |
    awk '$1 > 200 || $1 < -200 { found = 1 } END { exit !found }'
}

# The whole game in the real program, recorded.
whole_game() {  # name bin
  local name="$1" dir="$2" display
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3> "$work/$name.display" 2> /dev/null &
  echo $! > "$work/$name-xvfb.pid"
  for _ in $(seq 100); do [ -s "$work/$name.display" ] && break; sleep 0.1; done
  display=":$(cat "$work/$name.display")"
  # The game ends with Esc 250 s after Enter; the timeout only stops one
  # that hangs, so that its disk audio cannot grow without end.
  DISPLAY="$display" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$name.raw" \
    ZEPHYRON_DIALOGS=stderr timeout -s KILL 500 "$dir/game-window-480" 2> "$work/$name.log" &
  local game=$!
  echo "$game" > "$work/$name-game.pid"
  export DISPLAY="$display"
  local id seen started=no
  id="$(game_window)" || true
  if [ -z "$id" ]; then
    echo "FAIL: no window: $(head -c 300 "$work/$name.log")" > "$work/$name.clips"
    kill "$game" "$(cat "$work/$name-xvfb.pid")" 2> /dev/null || true
    return 0
  fi
  # The title takes keys only once it is up, which on a busy machine may be
  # seconds after the window shows: its still picture says it is.
  mkdir -p build/bench-shots
  if ! take_title "$id" "$work/$name"; then
    seen="FAIL: no still title picture"
  else
    start_no_hit_game "$id" || true
    xdotool keydown n
    local start=$SECONDS next=0 t
    if seen="$(in_play "$id" "$work/$name")"; then
      to_png "$work/$name.last.ppm" "build/bench-shots/music-$name-stage1.png"
      # The title is silent; stage 1's tune follows within a few seconds.
      for _ in $(seq 60); do heard "$work/$name.raw" && { started=yes; break; }; sleep 0.5; done
      while t=$((SECONDS - start)); [ $t -lt 250 ]; do
        if [ $t -ge $next ]; then
          next=$((t + 2))
          seen="$(play_look "$id" "$work/$name" $t)" || { seen="FAIL: $seen"; break; }
        fi
        sleep 0.5
      done
      [[ "$seen" == FAIL* ]] || seen="$(play_seen "$work/$name")"
    else
      seen="FAIL: $seen"
    fi
  fi
  import -window root "build/bench-shots/music-$name.png" 2> /dev/null || true
  xdotool keyup n
  hold_keys Escape || true
  wait "$game" || true
  kill "$(cat "$work/$name-xvfb.pid")" 2> /dev/null || true
  # Samples of either channel at full scale.
  od -An -v -td2 -w2 "$work/$name.raw" |
    awk -v started="$started" -v seen="$seen" '{ n++ } $1 >= 32767 || $1 <= -32768 { c++ }
      END { printf "%d of %d (stage 1 heard: %s; %s)\n", c, n, started, seen }' > "$work/$name.clips"
}

for side in before after; do
  ( "${bin[$side]}/music_figures" levels > "$work/$side.levels" 2> /dev/null
    "${bin[$side]}/music_figures" timeline > "$work/$side.timeline" 2> /dev/null
    "${bin[$side]}/music_figures" firing > "$work/$side.firing" 2> /dev/null ) &
  [ "$game" = 1 ] && whole_game "$side" "${bin[$side]}" &
done
wait

for side in before after; do
  echo "== $side"
  cat "$work/$side.levels" "$work/$side.timeline" "$work/$side.firing"
  [ "$game" = 1 ] && echo "whole game: clipped samples $(cat "$work/$side.clips")"
done
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg), $load busy loops of ours"
if grep -qs FAIL "$work"/*.clips; then exit 1; fi
