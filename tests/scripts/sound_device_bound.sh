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
begin_x_script 1024x768x24
refused="エラー発生: elSound::LoadObject : サウンドバッファが生成できません"

# The game reads its data beside itself: a copy of it beside links to the
# generated files, the shot replaced.
game="$work/game"
data_folder "$bin" "$game"
cp "$bin/game-window-480" "$game/"
rm "$game/SOUND/SHOT.WAV"
cp "$src/fuzz/seeds/wav/mono-8-bit-at-100-hz-307200-bytes.wav" "$game/SOUND/SHOT.WAV"

refusals() { grep -cF -- "$refused" "$1"; }

# --- the real game ---
export ZEPHYRON_DIALOGS=stderr SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw"
"$game/game-window-480" 2> "$work/game.log" &
pid=$!
if ! id="$(window_of "$pid" 2> /dev/null)"; then
  if ended "$pid"; then
    wait "$pid"
    fail "the game ended with $? before its title"
  else
    fail "the game showed no title within a minute"
  fi
else
  press_escape "$id"
  wait_exit "$pid"
  status=$?
  case $status in
    0) ;;
    124) fail "Esc did not end the game" ;;
    *) fail "Esc ended the game with $status" ;;
  esac
fi
[ "$(refusals "$work/game.log")" = 1 ] && [ "$(report_count "$work/game.log")" = 1 ] ||
  fail "the game's reports: $(grep '^エラー発生: ' "$work/game.log" | head -n 3)"

# --- the headless runner ---
write_enter_input
"$run" --data "$game" --frames 40 --input "$work/enter.txt" > "$work/run.out" \
  2> "$work/run.log"
status=$?
[ $status -eq 0 ] || fail "the runner exited $status"
states="$(digest_columns "$work/run.out" state | uniq | tr '\n' ' ')"
[ "$states" = "1 2 " ] || fail "the runner's states '$states', not the title then stage 1"
[ "$(refusals "$work/run.log")" = 1 ] && [ "$(report_count "$work/run.log")" = 1 ] ||
  fail "the runner's reports: $(grep '^エラー発生: ' "$work/run.log" | head -n 3)"

sanitizer_reports
[ $failures -eq 0 ] && echo "device bound: the game and the runner refuse the shot and play on"
exit $((failures > 0))
