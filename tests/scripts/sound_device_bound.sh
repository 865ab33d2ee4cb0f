#!/usr/bin/env bash
# A replaced gun report the device cannot hold: 300 KiB of 100 Hz 8-bit mono
# would become 541 MB in the device's format. The real game (under its own
# Xvfb, SDL's disk audio driver) and the headless runner each give the buffer
# report once and play on: the game shows its title and Esc ends it with 0,
# the runner goes from the title into stage 1. Every wait is for an event,
# with a deadline of a minute.
set -u
bin="$1"
src="$2"
source "$(dirname "${BASH_SOURCE[0]}")/support/runner_script.bash"
source "$(dirname "${BASH_SOURCE[0]}")/support/xserver.bash"
source "$(dirname "${BASH_SOURCE[0]}")/support/data_files.bash"
xvfb="" pid=""
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; [ -n "$xvfb" ] && kill "$xvfb"; rm -rf "$work"' EXIT
refused="エラー発生: elSound::LoadObject : サウンドバッファが生成できません"

# The game reads its data beside itself: a copy of it beside links to the
# generated files, the shot replaced.
game="$work/game"
data_folder "$bin" "$game"
cp "$bin/game-window-480" "$game/"
rm "$game/SOUND/SHOT.WAV"
cp "$src/fuzz/seeds/wav/mono-8-bit-at-100-hz-307200-bytes.wav" "$game/SOUND/SHOT.WAV"

reports() { grep -c '^エラー発生: ' "$1"; }
refusals() { grep -cF -- "$refused" "$1"; }

# --- the real game ---
start_xvfb 1024x768x24
export ZEPHYRON_DIALOGS=stderr SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw"
window_shown() { [ -n "$(xdotool search --onlyvisible --pid "$pid" 2> /dev/null)" ]; }
screen_drawn() { import -window root "$work/shot.png" 2> /dev/null &&
  [ "$(/usr/bin/convert "$work/shot.png" -format '%[fx:int(mean*1000)]' info:)" -gt 5 ]; }
ended() { ! kill -0 "$1" 2> /dev/null; }

"$game/game-window-480" 2> "$work/game.log" &
pid=$!
if ! wait_for 60 window_shown || ! wait_for 60 screen_drawn; then
  if ended "$pid"; then
    wait "$pid"
    fail "the game ended with $? before its title"
  else
    fail "the game showed no title within a minute"
  fi
else
  id="$(xdotool search --onlyvisible --pid "$pid" | tail -1)"
  xdotool mousemove --window "$id" 20 20 && xdotool key Escape
  if wait_for 60 ended "$pid"; then
    wait "$pid"
    status=$?
    [ $status -eq 0 ] || fail "Esc ended the game with $status"
  else
    fail "Esc did not end the game"
  fi
fi
[ "$(refusals "$work/game.log")" = 1 ] && [ "$(reports "$work/game.log")" = 1 ] ||
  fail "the game's reports: $(grep '^エラー発生: ' "$work/game.log" | head -n 3)"

# --- the headless runner ---
printf '2 down Enter\n3 up Enter\n' > "$work/enter.txt"
"$run" --data "$game" --frames 40 --input "$work/enter.txt" > "$work/run.out" \
  2> "$work/run.log"
status=$?
[ $status -eq 0 ] || fail "the runner exited $status"
states="$(digest_columns "$work/run.out" state | uniq | tr '\n' ' ')"
[ "$states" = "1 2 " ] || fail "the runner's states '$states', not the title then stage 1"
[ "$(refusals "$work/run.log")" = 1 ] && [ "$(reports "$work/run.log")" = 1 ] ||
  fail "the runner's reports: $(grep '^エラー発生: ' "$work/run.log" | head -n 3)"

if grep -l 'ERROR: \(Address\|Leak\)Sanitizer\|runtime error' "$work"/*.log; then
  fail "sanitizer reports"
  cat "$work"/*.log >&2
fi
[ $failures -eq 0 ] && echo "device bound: the game and the runner refuse the shot and play on"
exit $((failures > 0))
